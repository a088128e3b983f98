/*
 * Timers, delays, work on other threads and the tracing of nested exceptions are checked here. A
 * virtual clock moves only when a test advances it or awaits something on it, so an hour passes at
 * once, whereas the real clock's test truly waits.
 */
#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/worker.h"
#include "support/await.h"

#include <gmock/gmock.h>

#include <thread>

namespace platform {
namespace {

using namespace std::chrono_literals;
using support::Await;
using testing::ElementsAre;

TEST(VirtualClock, CallsInOrderOfTimeAndSkipsCancelledTimers)
{
    VirtualClock clock;
    std::string calls;
    // The handles are kept in variables because giving one up cancels its call, as the reset below
    // does.
    const Timer late = clock.After(30ms, [&] { calls += 'c'; });
    const Timer first = clock.After(10ms, [&] { calls += 'a'; });
    const Timer second = clock.After(10ms, [&] { calls += 'b'; });
    Timer cancelled = clock.After(20ms, [&] { calls += 'x'; });
    cancelled.reset();

    clock.Advance(29ms);
    EXPECT_EQ(calls, "ab");
    // Starts at 29 ms, so it passes the timer at 30 ms and ends at 1 h + 29 ms.
    Await(clock, clock.Delay(1h));
    EXPECT_EQ(calls, "abc");
    EXPECT_EQ(clock.Now(), 1h + 29ms);
}

TEST(VirtualClock, GivesUpOnWhatNeverHappens)
{
    EXPECT_FALSE(VirtualClock().RunUntil([] { return false; }, 10ms));
}

TEST(RealClock, NeverCallsEarlyAndServesALaterAskedEarlierTimerFirst)
{
    RealClock clock(20);
    std::vector<int> order;
    const Timer timer = clock.After(60s, [&] { order.push_back(1); });
    // Asked for second but due first: it must not wait behind the timer of 60 s, which never gets
    // its turn here.
    const Timer sooner = clock.After(100ms, [&] { order.push_back(0); });

    QCoro::waitFor(clock.Delay(400ms));
    EXPECT_GE(clock.Now(), 400ms);
    EXPECT_THAT(order, ElementsAre(0));
}

TEST(Worker, RunsElsewhereAndKeepsTheTypeAndMessageOfAnException)
{
    VirtualClock clock;
    EXPECT_NE(Await(clock, RunOnWorker([] { return std::this_thread::get_id(); })), std::this_thread::get_id());
    EXPECT_THAT([&] { Await(clock, RunOnWorker([] { throw std::out_of_range("No such cubie."); })); },
                testing::ThrowsMessage<std::out_of_range>("No such cubie."));
}

TEST(Failure, TracesTheChainOfCauses)
{
    const auto fail = [] {
        try
        {
            throw std::invalid_argument("inner");
        }
        catch (...)
        {
            // Keeps the inner exception inside the outer one; Message gives the outer text alone,
            // and Trace follows the chain.
            std::throw_with_nested(std::runtime_error("outer"));
        }
    };
    VirtualClock clock;
    const auto failure = Await(clock, FailureOf(RunOnWorker(fail)));

    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Message(), "outer");
    EXPECT_EQ(failure->Trace(), "std::runtime_error: outer\r\ncaused by std::invalid_argument: inner");
}

} // namespace
} // namespace platform
