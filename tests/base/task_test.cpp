/*
 * Tests coroutine tasks tied to an owning object: the order of waits, how the owner's death ends
 * them, and where results and exceptions go. Actor's coroutines write to a shared trace as they
 * pass each stage, so a missing character shows where a task stopped. A task runs from the call to
 * its first unfinished wait, and setting a Completion resumes its awaiter at once.
 */
#include "base/task.h"

#include <gtest/gtest.h>

#include "base/callback.h"
#include "support/sandbox.h"

namespace Velmor {
namespace {

using namespace Testing;

struct Actor : Object {
    explicit Actor(std::string& trace) : Trace(trace) {}

    Task Say(ClockWait wait, std::string word, Callback<> then = {}) {
        co_await wait;
        then();
        Trace += word;
        // The dot marks a task that survived one more frame after its word.
        co_await NextFrame();
        Trace += '.';
    }

    TaskOf<int> Double(Completion<int> input) {
        const int value = co_await input;
        if (value < 0) throw std::runtime_error("negative");
        co_return value * 2;
    }

    Task Report(TaskOf<int> result) {
        Trace += '<';
        try {
            const int value = co_await result;
            Trace += std::to_string(value);
        } catch (const std::exception& error) {
            Trace += error.what();
        }
    }

    std::string& Trace;
};

struct TaskTest : testing::Test {
    std::string Trace;
    std::shared_ptr<Actor> Owner = std::make_shared<Actor>(Trace);
};

TEST_F(TaskTest, WaitsOfOneFrameFireInTheOrderTheyFellDue) {
    Clock::SetTimeScale(0.5f);
    Owner->Say(ScaledDelay(200ms), "d");
    Owner->Say(Delay(300ms), "b");
    Owner->Say(Delay(300ms), "c");
    Owner->Say(NextFrame(), "a");
    // At half speed the scaled delays fall due after 400 ms and 1200 ms of real time, so "d" comes
    // after the 300 ms pair and "late" misses the 1 s advance.
    Owner->Say(ScaledDelay(600ms), "late");
    Clock::Advance(1s);
    EXPECT_EQ(Trace, "abcd");

    Clock::SetTimeScale(0);
    Clock::Advance(1h);
    // The four dots need only a new frame, but at scale 0 scaled time stands still and "late"
    // stays pending even after an hour.
    EXPECT_EQ(Trace, "abcd....");
    EXPECT_EQ(WallClock::Now(), START_TIME + 1h + 1s);
}

TEST_F(TaskTest, AnOwnerThatDiesDuringAWaitEndsItsTasksAndThoseAwaitingThem) {
    Actor other(Trace);
    const Completion<int> input;
    const Task waiting = Owner->Say(Delay(10ms), "never");
    // Report belongs to another actor that stays alive; it ends only because the task it awaits
    // does.
    const Task depending = other.Report(Owner->Double(input));
    Owner.reset();
    EXPECT_FALSE(waiting.Running());
    EXPECT_FALSE(depending.Running());

    input.Set(1);
    StepFrames(3);
    EXPECT_EQ(Trace, "<");
}

TEST_F(TaskTest, ATaskThatEndsWithItsOwnerCannotWakeAnotherOfTheSameOwner) {
    const Completion<int> input;
    // A shared_ptr runs its deleter even for a null pointer. The callback holds the only copy, so
    // input is set just as the owner's death destroys the waiting Say, while Double still awaits
    // it.
    std::shared_ptr<void> setOnRelease(nullptr, [input](void*) { input.Set(1); });
    Owner->Say(Delay(1s), "never", [held = std::move(setOnRelease)] {});
    Owner->Report(Owner->Double(input));
    Owner.reset();
    EXPECT_EQ(Trace, "<");
}

TEST_F(TaskTest, ATaskThatReplacesItselfOrDropsItsOwnerRunsOnToItsNextWait) {
    Task task;
    task = Owner->Say(NextFrame(), "first ", [&] {
        // Cancelling from inside takes effect at the next wait: "first " is still written, but its
        // dot is not.
        task.Cancel();
        task = Owner->Say(NextFrame(), "second", [&] { Owner.reset(); });
    });
    StepFrames(5);
    EXPECT_EQ(Trace, "first second");
}

TEST_F(TaskTest, ResultsAndExceptionsReachTheAwaiterOrElseTheLog) {
    const Completion<int> good, bad, unwatched;
    Owner->Report(Owner->Double(good));
    good.Set(21);
    Owner->Report(Owner->Double(bad));
    bad.Set(-1);
    // A Completion stays set, so a later awaiter gets the same -1 without waiting.
    Owner->Report(Owner->Double(bad));
    EXPECT_EQ(Trace, "<42<negative<negative");
    EXPECT_EQ(Sandbox::Logged("negative"), 0);

    const auto kept = Owner->Double(unwatched);
    unwatched.Set(-1);
    Owner->Double(bad);
    // Both failures had no awaiter: holding the handle in kept doesn't count as one, and neither
    // does discarding it.
    EXPECT_EQ(Sandbox::Logged("runtime_error: negative"), 2);
}

}  // namespace
}  // namespace Velmor
