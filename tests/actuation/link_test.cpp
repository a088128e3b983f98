/*
 * Checks the serial protocol, the pairing of replies with requests, and the life of a link from
 * opening to disposal. The Link tests run twice, on the simulated bus and on a pseudo-terminal
 * behind the real one, so both must behave alike. The RealLink tests need the terminal itself, to
 * inject reply bytes or inspect its modes. After a failure the link has to be disposed of and
 * connected again, and several tests prove both halves of that rule.
 */
#include "actuation/link_fixture.h"

#include <fcntl.h>
#include <termios.h>

namespace actuation {
namespace {

using namespace std::chrono_literals;
using sim::Bytes;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Link : public LinkOver, public testing::WithParamInterface<Wire>
{
protected:
    Link() : LinkOver(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(On, Link, testing::Values(Wire::Simulated, Wire::PseudoTerminal),
                         [](const auto& wire) { return wire.param == Wire::Simulated ? "Simulated" : "Terminal"; });

TEST_P(Link, SendsTheExactBytesOfEachCommand)
{
    Await(maestro->SetTarget(5, 1500));
    EXPECT_THAT(TakeCommands(), ElementsAre(Bytes{0x84, 0x05, 0x70, 0x2E}, kGetErrors));
    // Positions come back in quarter units, so a target of 1500 is read as 6000.
    EXPECT_EQ(Await(maestro->GetPosition(5)), 6000);
    EXPECT_FALSE(Await(maestro->AnyServosMoving()));
    // Queries have replies of their own and are not followed by an error query.
    EXPECT_THAT(TakeCommands(), ElementsAre(Bytes{0x90, 0x05}, Bytes{0x93}));
    Await(maestro->SetTarget(127, 4095));
    EXPECT_THAT(TakeCommands(), ElementsAre(Bytes{0x84, 0x7F, 0x7C, 0x7F}, kGetErrors));
    Await(maestro->SetSpeed(3, 200));
    // 200 is 1 * 128 + 72, sent low half first as 0x48 and 0x01.
    EXPECT_THAT(TakeCommands(), ElementsAre(Bytes{0x87, 0x03, 0x48, 0x01}, kGetErrors));
    Await(maestro->SetAcceleration(10, 16383));
    EXPECT_THAT(TakeCommands(), ElementsAre(Bytes{0x89, 0x0A, 0x7F, 0x7F}, kGetErrors));
    Await(maestro->GoHome());
    EXPECT_THAT(TakeCommands(), ElementsAre(Bytes{0xA2}, kGetErrors));
}

TEST_P(Link, KnowsTheChannelsOfTheModelThatWasFound)
{
    EXPECT_EQ(maestro->Channels(), 12);
    // Product 0 stands for an unknown model, which is given the largest count.
    for (const auto& [product, channels] : {std::pair{0x0089, 6}, {0x008A, 12}, {0x008B, 18}, {0x008C, 24}, {0, 24}})
        EXPECT_EQ(Maestro::ChannelsOf(product), channels) << product;
}

TEST_P(Link, SendsAllTargetsOfAMotionBeforeAskingForErrors)
{
    Await(maestro->MoveFar(0, 1, 2, 3));
    // The targets go out back to back so that the arms start together; an error query between them
    // would delay the later arms. Arm 0 goes to 1010, or 4040 quarter units: 31 * 128 + 72, hence
    // 0x48 and 0x1F.
    EXPECT_THAT(TakeCommands(),
                ElementsAre(Bytes{0x84, 0, 0x48, 0x1F}, Bytes{0x84, 2, 0x00, 0x23}, Bytes{0x84, 6, 0x00, 0x41},
                            Bytes{0x84, 10, 0x28, 0x3C}, kGetErrors, kGetErrors, kGetErrors, kGetErrors));
    EXPECT_EQ(clock.Now(), 500ms);
}

TEST_P(Link, KeepsTheErrorWordWithoutJudgingIt)
{
    // Among them are the bytes that a terminal not in raw mode would change or swallow.
    for (const uint16_t errors : {0x0010, 0x0100, 0x0D0A, 0x1311, 0x7F03, 0xFF04, 0x0000})
    {
        robot.controller.RaiseErrors(errors);
        // The command succeeds whatever the controller reports. Each reply replaces the last word,
        // so the final 0 clears it.
        Await(maestro->SetTarget(5, 0));
        EXPECT_EQ(maestro->LastError(), errors);
    }
}

TEST_P(Link, GivesOverlappingRequestsTheirOwnReplies)
{
    Await(maestro->SetTarget(4, 1000));
    Await(maestro->SetTarget(5, 2000));
    // Three requests are under way before the first is awaited, and they are awaited in another
    // order than they were sent. Each must still get its own reply: 4000 for servo 4 and 8000 for
    // servo 5.
    auto first = maestro->GetPosition(4);
    auto second = maestro->AnyServosMoving();
    EXPECT_EQ(Await(maestro->GetPosition(5)), 8000);
    EXPECT_FALSE(Await(std::move(second)));
    EXPECT_EQ(Await(std::move(first)), 4000);
}

TEST_P(Link, SilenceFailsTheCommandAndANewLinkWorksAgain)
{
    robot.controller.Fail(sim::Outage::Silent);
    EXPECT_EQ(Trace(maestro->SetTarget(2, 1200)),
              "std::runtime_error: Failed to set target of servo 2 to 1200.\r\n"
              "caused by std::runtime_error: The serial device did not reply within a second.");

    robot.Mend();
    maestro->Dispose();
    maestro = Await(Connect());
    EXPECT_EQ(Message(maestro->GoHome()), "no failure");
}

TEST_P(Link, ATimeOutFailsEveryLaterRequestUntilTheLinkIsOpenedAgain)
{
    Await(maestro->SetTarget(4, 1000));
    Await(maestro->SetTarget(5, 2000));
    robot.controller.Fail(sim::Outage::Silent);
    EXPECT_EQ(Message(maestro->GetPosition(4)), "Failed to get position of servo 4.");

    // Had the lost reply kept its place, the first of these would be given the second's.
    robot.Mend();
    robot.ClearRecords();
    auto four = maestro->GetPosition(4);
    auto five = maestro->GetPosition(5);
    // The device answers again by now, but the link stays failed and reports the original time-out
    // as the cause, without sending a byte.
    EXPECT_EQ(Message(std::move(four)), "Failed to get position of servo 4.");
    EXPECT_EQ(Message(std::move(five)), "Failed to get position of servo 5.");
    EXPECT_EQ(Trace(maestro->SetTarget(2, 1200)),
              "std::runtime_error: Failed to set target of servo 2 to 1200.\r\n"
              "caused by std::runtime_error: The serial device did not reply within a second.");
    EXPECT_THAT(robot.Commands(), IsEmpty());

    maestro->Dispose();
    maestro = Await(Connect());
    // The controller has kept its targets, so the new link reads the 1000 set through the old one.
    EXPECT_EQ(Await(maestro->GetPosition(4)), 4000);
}

TEST_P(Link, UnpluggingFailsTheMotionAtOnceAndHidesTheController)
{
    robot.controller.FailAfterMotions(sim::Outage::Unplugged, 1);
    Await(maestro->MoveNear(0, 2));
    const std::string trace = Trace(maestro->MoveNear(1, 3));
    // Arm 1 is the first of this motion, so its servo is the one named.
    EXPECT_THAT(trace, HasSubstr("Failed to set target of servo 2 to 2010."));
    EXPECT_THAT(trace, testing::ContainsRegex("unplugged|The serial port failed"));
    // Only the first motion took time; an unplugged port is noticed without waiting for the
    // one-second time-out.
    EXPECT_EQ(clock.Now(), 500ms);
    EXPECT_EQ(Message(maestro->SwitchOff()), "Failed to set target of servo 0 to 0.");

    maestro->Dispose();
    EXPECT_EQ(Message(Connect()), "Cannot find the Usb interface for the Maestro device.");
    robot.Mend();
    // The pseudo-terminal has to be plugged in again separately from the simulated controller.
    if (pty)
        pty->Plug();
    maestro = Await(Connect());
    EXPECT_EQ(Await(maestro->GetPosition(0)), 4 * 1890);
}

TEST_P(Link, EachCommandFailsWithItsOwnMessageWhenThePortIsClosed)
{
    maestro->Dispose();
    EXPECT_EQ(Message(maestro->SetTarget(2, 1200)), "Failed to set target of servo 2 to 1200.");
    EXPECT_EQ(Message(maestro->SetSpeed(3, 200)), "Failed to set speed of servo 3 to 200.");
    EXPECT_EQ(Message(maestro->SetAcceleration(4, 9)), "Failed to set acceleration of servo 4 to 9.");
    EXPECT_EQ(Message(maestro->GetPosition(5)), "Failed to get position of servo 5.");
    EXPECT_EQ(Message(maestro->AnyServosMoving()), "Failed to get moving state of servos.");
    EXPECT_EQ(Message(maestro->GoHome()), "Failed to gp home.");
}

TEST_P(Link, DroppingItFailsWhatIsUnderWay)
{
    auto position = maestro->GetPosition(5);
    auto motion = maestro->MoveFar(0, 1, 2, 3);
    auto switchOff = maestro->SwitchOff();
    // The three tasks outlive the link they were started on. They must not resume inside the
    // destructor, where the link is half gone, but fail with their own messages once awaited.
    maestro.reset();
    EXPECT_FALSE(position.isReady()) << "nobody is resumed from within the destructor";
    EXPECT_EQ(Message(std::move(position)), "Failed to get position of servo 5.");
    EXPECT_EQ(Message(std::move(motion)), "Failed to set target of servo 0 to 1010.");
    EXPECT_EQ(Message(std::move(switchOff)), "Failed to set target of servo 0 to 0.");
}

TEST_P(Link, IsSharedUntilDisposedAndAnOldOneCannotTouchTheNew)
{
    // A second connect returns the open link and sends nothing.
    EXPECT_EQ(Await(Connect()), maestro);
    EXPECT_THAT(robot.Commands(), IsEmpty());

    maestro->m_bStop = true;
    maestro->Dispose();
    const auto fresh = Await(Connect());
    EXPECT_FALSE(fresh->m_bStop);
    EXPECT_EQ(Message(maestro->GoHome()), "Failed to gp home.");
    // Disposing of the old link again, and then dropping it, must not close the port or remove the
    // entry of the link that replaced it.
    maestro->Dispose();
    maestro.reset();
    EXPECT_EQ(Await(Connect()), fresh);
    EXPECT_EQ(Message(fresh->GoHome()), "no failure");
}

TEST_P(Link, APortThatIsInUseCannotBeOpened)
{
    // The link has to let go of the port first, or the next line could not open it. Connecting
    // then fails for as long as the other handle lives.
    maestro->Dispose();
    auto other = Await(bus->Open(Await(bus->Find(Maestro::PololuUsbVid)).back().id));
    EXPECT_EQ(Message(Connect()), "Cannot create a serial device interface for the Maestro device.");
    other.reset();
    EXPECT_EQ(Message(Connect()), "no failure");
}

class RealLink : public LinkOver
{
protected:
    RealLink() : LinkOver(Wire::PseudoTerminal) {}
};

TEST_F(RealLink, ALateReplyIsNotTakenForTheNextOne)
{
    Await(maestro->SetTarget(5, 1500));
    robot.controller.Fail(sim::Outage::Silent);
    EXPECT_EQ(Message(maestro->GetPosition(4)), "Failed to get position of servo 4.");

    robot.Mend();
    // These two bytes have the length of a position and would be taken for one if the link still
    // accepted replies after its time-out.
    pty->Send({0x11, 0x22});
    EXPECT_EQ(Message(maestro->GetPosition(5)), "Failed to get position of servo 5.");
    maestro->Dispose();
    maestro = Await(Connect());
    EXPECT_EQ(Await(maestro->GetPosition(5)), 6000);
}

TEST_F(RealLink, OnlyTheReplyOneMeansMoving)
{
    // Silences the controller so that the byte sent by hand is the only reply.
    robot.controller.Fail(sim::Outage::Silent);
    for (const uint8_t reply : {0, 1, 2, 255})
    {
        auto moving = maestro->AnyServosMoving();
        pty->Send({reply});
        EXPECT_EQ(Await(std::move(moving)), reply == 1);
    }
}

TEST_F(RealLink, OpeningSetsOneStopBitWhateverThePortHad)
{
    maestro->Dispose();
    // A second descriptor for the same terminal sees and changes the modes that the link uses.
    // O_NOCTTY keeps the terminal from becoming the test process's controlling one.
    const platform::linux::FileDescriptor terminal(::open(pty->CommandPort().c_str(), O_RDWR | O_NOCTTY));
    termios mode{};
    ASSERT_EQ(::tcgetattr(terminal.Get(), &mode), 0);
    mode.c_cflag |= CSTOPB;
    ASSERT_EQ(::tcsetattr(terminal.Get(), TCSANOW, &mode), 0);

    maestro = Await(Connect());
    ASSERT_EQ(::tcgetattr(terminal.Get(), &mode), 0);
    // Eight data bits, no parity and one stop bit: the flag set above must be gone.
    EXPECT_EQ(mode.c_cflag & (CSIZE | PARENB | CSTOPB), tcflag_t{CS8});
}

TEST_F(RealLink, WritingMoreThanTheDeviceTakesNeitherBlocksNorLosesBytes)
{
    constexpr size_t kCount = 50'000;
    maestro->Dispose();
    const auto port = Await(bus->Open(pty->CommandPort()));
    Bytes flood;
    // 50,000 commands of four bytes make 200,000 bytes, so the write has to be continued as the
    // device drains it.
    for (size_t i = 0; i < kCount; ++i)
        flood.insert(flood.end(), {0x87, 0x01, 0x02, 0x03});

    Await(port->Write(flood));
    EXPECT_TRUE(clock.RunUntil([&] { return robot.Commands().size() == kCount; }));
    // A clean reply of two zero bytes shows that the stream is still aligned after the flood.
    EXPECT_EQ(Await(port->Ask(kGetErrors, 2)), (Bytes{0, 0}));
}

} // namespace
} // namespace actuation
