// Small commands for trying out the arms, the link and the solver by hand.

#include "app/legacy/batch_steps.h"
#include "app/pages/main_page.h"
#include "app/sequences/executor.h"
#include "solver/two_phase_cube_solver.h"
#include "vision/pelkos_cube_vision.h"

namespace app {
namespace {

using Pose = std::array<uint16_t, 4>;

// Runs parallel to a Pose: in the first pose channel 1 goes to 1961, channel 3 to 1753, channel 7
// to 1989 and channel 9 to 1952.
constexpr std::array<uint8_t, 4> kPoseChannels{1, 3, 7, 9};
constexpr std::array<Pose, 2> kPoses{{{1961, 1753, 1989, 1952}, {1160, 954, 1281, 1296}}};
constexpr platform::Milliseconds kPosePause{500};

} // namespace

Task<> OlderCommands::StartPosition_Click()
{
    if (!m_page.MayMove())
        co_return;
    const MainPage::ManualMotion motion(m_page);
    // MayMove has found a link, so _maestro is not null here. It has also ruled out a switch-off
    // under way, whose wait for a motion to stop would be upset by clearing this flag.
    m_page._maestro->m_bStop = false;
    co_await Grip(*m_page._maestro);
    m_page.ShowStatus("Ready");
}

Task<> OlderCommands::Test0_Click()
{
    if (m_page.SwitchingOff())
        co_return;
    const MainPage::ManualMotion motion(m_page);
    co_await Execute(m_page.Arms(), "R3");
}

Task<> OlderCommands::Test1_Click()
{
    if (m_page.SwitchingOff())
        co_return;
    const MainPage::ManualMotion motion(m_page);
    Maestro& arms = m_page.Arms();
    // The sequence is rewritten first, and the status line shows what is really executed, not
    // "R1R2".
    const std::string commands = vision::PelkosCubeVision::RemoveFrontAndBackCommands("R1R2");
    AppendStatus(m_page, commands);
    co_await Execute(arms, commands, nullptr, TopArm::Returns);
    co_await MoveAllFar(arms);
    co_await arms.SwitchOff();
}

Task<> OlderCommands::Test2_Click()
{
    if (m_page.SwitchingOff())
        co_return;
    const MainPage::ManualMotion motion(m_page);
    for (const Pose& pose : kPoses)
    {
        for (size_t servo = 0; servo < pose.size(); ++servo)
        {
            // Tested before each servo, not just before each pose, so a motion that has ended
            // sends no further targets. The servos not yet reached keep their former ones.
            if (motion.Ended())
                co_return;
            co_await m_page.Arms().SetTarget(kPoseChannels[servo], pose[servo]);
        }
        co_await m_page.Machine().clock.Delay(kPosePause);
    }
}

void OlderCommands::Timer_Tick()
{
    AppendStatus(m_page, ".");
}

// Blocks the caller until the solution is there. Each call has a solver of its own, so nothing
// carries over between calls.
std::string OlderCommands::SolvePelkosCubeAsync(const std::string& position)
{
    return solver::TwoPhaseCubeSolver().SolvePelkosCube(position);
}

// Overwrites the first three entries of a face with the mean of its squares. The face must already
// hold a value, since value() throws on an empty one.
void OlderCommands::ComputeAverageRGB(vision::CubeColors& allcolors, int FaceIndex, const vision::LegacyReader& rcv0,
                                      const vision::LegacyReader& rcv1)
{
    vision::FaceColors& face = allcolors.at(FaceIndex).value();
    for (size_t channel = 0; channel < 3; ++channel)
    {
        float sum = 0;
        for (int square = 0; square < vision::kSquareCount; ++square)
            sum += MeasuredColor(square, rcv0, rcv1)[channel];
        // The mean is cut, not rounded: a sum of 1150 over nine squares is 127.8 and is stored as
        // 127. Where char is signed, means from 128 up read as negative until cast back to
        // uint8_t.
        face[channel] = char(uint8_t(sum / vision::kSquareCount));
    }
}

} // namespace app
