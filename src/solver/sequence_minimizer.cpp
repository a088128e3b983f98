/*
 * Rewrites a move string so that it needs no F or B, then spells the result out as motions of the
 * arms. The search branches at the first F or B: it recurses with one cube turn put in front and
 * goes on in its own loop with the other, so every complete rewriting ends in the comparison with
 * the shared best result. The encoder is separate and keeps no state: it reads letter and digit
 * pairs, joins their motions and then cuts out needless ones.
 */
#include "solver/sequence_minimizer.h"

#include "solver/tools.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace solver {
namespace {

// The position of a letter is the number of its arm.
constexpr std::string_view kArmLetters = "LURD";
constexpr std::string_view kUnheldFaces = "FB";

/// The leader and the follower turn the cube while the two side arms stand back.
struct CubeTurn
{
    int32_t leader;
    int32_t follower;
    int32_t sideA;
    int32_t sideB;
};

/// T0 and T1.
constexpr std::array<CubeTurn, 2> kCubeTurns{{{3, 1, 0, 2}, {0, 2, 1, 3}}};

/// Inserts `turn` at `place` and renames the faces from there on.
std::string WithCubeTurn(std::string seq, size_t place, std::string_view turn, const std::map<char, char>& newNames)
{
    // Letters sit at every second position, so the digits between them are left alone.
    for (size_t i = place; i < seq.size(); i += 2)
    {
        const auto name = newNames.find(seq[i]);
        if (name == newNames.end())
            throw std::out_of_range(std::string("There is no face '") + seq[i] + "'.");
        seq[i] = name->second;
    }
    // The turn goes in after the renaming, so its own letter is not looked up.
    return seq.insert(place, turn);
}

/// Each of the motions, made by one arm or pair.
std::string Motions(std::string_view motions, char arm)
{
    std::string text;
    for (const char motion : motions)
        text += {motion, arm};
    return text;
}

// The follower first turns right while the others hold the cube. The pair can then turn together,
// the leader to the right and the follower back to neutral, and at last the leader goes back
// alone. T0 gives O1R1I1, o2, rO, i2, O3N3I3.
std::string EncodeCubeTurn(int axis)
{
    if (axis < 0 || axis >= std::ssize(kCubeTurns))
        throw std::invalid_argument("Invalid character after 'T' (" + std::to_string(axis) +
                                    ") in the command sequence.");

    const auto [leader, follower, sideA, sideB] = kCubeTurns[axis];
    const char sides = SequenceMinimizer::EncodeArm(sideA, sideB);
    return Motions("ORI", SequenceMinimizer::EncodeArm(follower)) + Motions("o", sides) +
           Motions("r", SequenceMinimizer::EncodeArm(leader, follower)) + Motions("i", sides) +
           Motions("ONI", SequenceMinimizer::EncodeArm(leader));
}

std::string EncodeCommand(char letter, int number)
{
    if (letter == 'T')
        return EncodeCubeTurn(number);
    if (kArmLetters.find(letter) == std::string_view::npos)
        throw std::invalid_argument(std::string("Invalid sequence command '") + letter + "'.");

    std::string text;
    // A quarter turn is repeated as often as the number says, so U2 gives R1O1N1I1 twice and a
    // number of 0 gives nothing.
    for (int turn = 0; turn < number; ++turn)
        text += Motions("RONI", SequenceMinimizer::EncodeArm(letter));
    return text;
}

/// Removes one place where an arm goes back to neutral only to go right again, if there is any.
bool RemoveDetour(std::string& text)
{
    for (const char face : kArmLetters)
    {
        // In U1T0 the U arm returns to neutral after its move and then goes right as the follower.
        // Without the detour R1 is followed directly by o2, and the arm is in the same place as
        // before.
        const std::string detour = Motions("ONIORI", SequenceMinimizer::EncodeArm(face));
        if (const size_t place = text.find(detour); place != std::string::npos)
        {
            text.erase(place, detour.size());
            return true;
        }
    }
    return false;
}

} // namespace

void SequenceMinimizer::FindShortestSequence(std::string seq)
{
    // The letter at `place` becomes one that an arm holds, so the first F or B moves towards the
    // end each time and the loop ends. F1R1 leads to T0R1T0L1, T0R1T1U1 and T1D1R1, in this order,
    // and the last is the shortest.
    for (size_t place = seq.find_first_of(kUnheldFaces); place != std::string::npos;
         place = seq.find_first_of(kUnheldFaces))
    {
        FindShortestSequence(WithCubeTurn(seq, place, "T0", ReplacementMapVertical));
        seq = WithCubeTurn(std::move(seq), place, "T1", ReplacementMapHorizontal);
    }

    // An empty string stands for no result yet. On a tie the earlier result stays.
    if (m_shortestSeq.empty() || seq.size() < m_shortestSeq.size())
        m_shortestSeq = std::move(seq);
    ++m_count;
}

std::string SequenceMinimizer::EncodeCommands(std::string_view seq)
{
    std::string text;
    // A single character left at the end is ignored. The cast makes the number independent of
    // whether `char` is signed.
    for (; seq.size() >= 2; seq.remove_prefix(2))
        text += EncodeCommand(seq[0], static_cast<uint8_t>(seq[1]) - '0');

    while (RemoveDetour(text))
    {}
    return text;
}

char SequenceMinimizer::EncodeArm(char cmd)
{
    return EncodeArm(std::max(Tools::Index(kArmLetters, cmd), 0));
}

char SequenceMinimizer::EncodeArm(int32_t arm)
{
    return EncodeArm(0, arm);
}

char SequenceMinimizer::EncodeArm(int32_t arm1, int32_t arm2)
{
    // Arms 3 and 1 give 48 + 31 = 79, the letter O. The pair 0 and 2 has the same character as arm
    // 2 alone, so only the small motion letter tells that a pair is meant.
    return static_cast<char>('0' + int64_t{10} * arm1 + arm2);
}

} // namespace solver
