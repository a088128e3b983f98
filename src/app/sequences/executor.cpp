/*
 * Reads a command string in pairs of characters and plays each as motions of one arm or of the
 * whole cube. The only state passed between commands is whether the top arm was left turned for
 * the cube turn that follows.
 */
#include "app/sequences/executor.h"

#include <stdexcept>

namespace app {
namespace {

constexpr size_t kCommandLength = 2;
constexpr char kCubeTurn = 'T';

int ArmOf(char face)
{
    switch (face)
    {
    case 'U':
        return kTopArm;
    case 'R':
        return kRightArm;
    case 'D':
        return kBottomArm;
    // L and every unknown letter end up here.
    default:
        return kLeftArm;
    }
}

int QuarterTurnsOf(char digit)
{
    if (digit < '0' || digit > '9')
        throw std::invalid_argument(std::string("'") + digit + "' is not a number of quarter turns.");
    return digit - '0';
}

std::string ProgressText(size_t number, size_t length)
{
    // Rounded down: move 3 of 8 gives 3 * 2 * 100 / 16 = 37.
    const uint64_t percent = uint64_t(number) * kCommandLength * 100 / length;
    return "Move " + std::to_string(number) + " of " + std::to_string(length / kCommandLength) + " (" +
           std::to_string(percent) + "%)";
}

Task<> TurnFace(Maestro& arms, int arm, int quarterTurns, bool stayTurned)
{
    for (int turn = 1; turn <= quarterTurns; ++turn)
    {
        co_await arms.TurnRight(arm);
        // Between quarter turns the arm always returns; only after the last may it stay.
        if (turn < quarterTurns || !stayTurned)
            co_await ReturnToNeutral(arms, arm);
    }
}

} // namespace

Task<> Execute(Maestro& arms, std::string commands, Progress progress, TopArm topArm)
{
    // An odd last character is ignored.
    const size_t count = commands.size() / kCommandLength;
    bool preTurned = false;
    for (size_t i = 0; i < count; ++i)
    {
        if (progress)
            progress(ProgressText(i + 1, commands.size()));
        const std::string_view rest = std::string_view(commands).substr(i * kCommandLength);
        if (rest[0] != kCubeTurn)
        {
            const int arm = ArmOf(rest[0]);
            const int quarterTurns = QuarterTurnsOf(rest[1]);
            const bool cubeTurnFollows = i + 1 < count && rest[kCommandLength] == kCubeTurn;
            // After U0 the arm has not moved, so the cube turn must be the ordinary one.
            preTurned = topArm == TopArm::StaysTurned && arm == kTopArm && quarterTurns > 0 && cubeTurnFollows;
            co_await TurnFace(arms, arm, quarterTurns, preTurned);
        }
        else if (std::exchange(preTurned, false))
            co_await TurnPreTurnedCube(arms, kVerticalAxis);
        else
            co_await TurnCube(arms, kVerticalAxis);
    }
}

} // namespace app
