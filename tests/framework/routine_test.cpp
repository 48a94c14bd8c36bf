/*
 * Runs coroutines through the routine controller while the test moves the time of a stage. Writers
 * put letters on one shared page, and completion callbacks add a sign, so the page records which
 * steps ran and in what order. After moves time on and takes the page away, so each expectation
 * starts from an empty one. The tests cover single routines, ids, pausing, queues and groups that
 * are awaited together.
 */
#include <gmock/gmock.h>

#include "engine/scene/scenes.h"
#include "framework/scheduler/routine_controller.h"
#include "support/engine/stage.h"

namespace Velmor::Testing {
namespace {

/// Writes a letter at once and then every second, so many times.
struct Writer : Object {
    explicit Writer(std::string& page) : Page(page) {}

    Routine Write(char letter, int times) {
        for (int i = 0; i < times; ++i) {
            // The wait stands only between letters, so 3 letters come at 0, 1 and 2 seconds and
            // the routine ends with the last.
            if (i > 0) co_await ScaledDelay(1s);
            Page += letter;
        }
    }

    Routine WriteAndRestart(char letter) {
        Page += letter;
        co_await ScaledDelay(1s);
        // Starting under the same id stops this very routine from within its own body. The
        // successor takes its first step inside the call, so its letter comes before the dot:
        // "b.", then "c.".
        RoutineController::StartRoutine(WriteAndRestart(letter + 1), "timer", Mark('!'));
        // Stopped by now, but still running and whole.
        Page += '.';
    }

    Routine Fail() {
        co_await NextFrame();
        throw std::runtime_error("out of ink");
    }

    Callback<> Mark(char sign) {
        return {this, [this, sign] { Page += sign; }};
    }

    std::string& Page;
};

class RoutineTest : public testing::Test {
protected:
    /// What has been written so far and in so many more seconds.
    std::string After(double seconds) {
        World.StepFor(FromSeconds(seconds));
        return std::exchange(Page, {});
    }

    std::vector<Routine> Pair(char first, int firstTimes, char second, int secondTimes) {
        std::vector<Routine> routines;
        // Making a routine writes nothing yet; the first letter comes when the controller starts
        // it.
        routines.push_back(Pen.Write(first, firstTimes));
        routines.push_back(Pen.Write(second, secondTimes));
        return routines;
    }

    Stage World;
    std::string Page;
    // Keeps a reference to Page, which therefore has to be declared before it.
    Writer Pen{Page};
};

TEST_F(RoutineTest, TakesItsFirstStepAtOnceAndOutlastsTheScene) {
    // With nothing to wait for, the routine has ended and its callback has run before the handle
    // is returned.
    EXPECT_EQ(RoutineController::StartRoutine(Pen.Write('a', 1), "", Pen.Mark('!'))->State(), RoutineState::Finished);
    RoutineController::StartRoutine(Pen.Write('b', 3), "", Pen.Mark('?'));
    EXPECT_EQ(Page, "a!b");

    Scenes::Load(0);
    EXPECT_EQ(After(2.2), "a!bbb?");
    EXPECT_FALSE(RoutineController::StartRoutine({}));
    EXPECT_EQ(Sandbox::Logged("Routine is null"), 1);
}

TEST_F(RoutineTest, ReplacesItselfUnderItsIdWithoutLosingItsSuccessor) {
    // No '!' appears below: a routine that is replaced does not call back, though its state reads
    // Finished.
    const auto first = RoutineController::StartRoutine(Pen.WriteAndRestart('a'), "timer", Pen.Mark('!'));
    EXPECT_EQ(After(2.5), "ab.c.");
    EXPECT_EQ(first->State(), RoutineState::Finished);

    // At 2.5 seconds 'c' is waiting to write 'd' at 3. Taking over the id ends that chain.
    RoutineController::StartRoutine(Pen.Write('z', 1), "timer");
    EXPECT_EQ(After(3), "z");
}

TEST_F(RoutineTest, HoldsWhilePausedAndNeverStepsOnceStoppedOrOrphaned) {
    auto borrowed = std::make_unique<Writer>(Page);
    const auto paused = RoutineController::StartRoutine(Pen.Write('p', 3));
    const auto stopped = RoutineController::StartRoutine(Pen.Write('s', 3), "", Pen.Mark('!'));
    const auto orphan = RoutineController::StartRoutine(borrowed->Write('o', 3), "", Pen.Mark('!'));
    // Each of the three has written its first letter by now, which makes up the whole "pso" below.
    paused->Pause();
    stopped->Stop();
    stopped->Resume();
    borrowed.reset();
    EXPECT_EQ(After(5), "pso");
    EXPECT_EQ(orphan->State(), RoutineState::Finished);

    // The one-second wait ran out during the pause, so the next letter follows almost at once.
    paused->Resume();
    EXPECT_EQ(After(0.1), "p");
}

TEST_F(RoutineTest, AQueuedGroupRunsOneAfterAnotherAlsoPastAFailure) {
    World.AllowExceptions();
    // 'a' writes at 0 and 1 seconds, the failure takes one frame more, and 'b' then writes at
    // about 1 and 2.
    RoutineController::AddRoutineToQueue(Pen.Write('a', 2), "line");
    RoutineController::AddRoutineToQueue(Pen.Fail(), "line");
    RoutineController::AddRoutineToQueue(Pen.Write('b', 2), "line");
    EXPECT_EQ(After(0.5), "a");
    EXPECT_EQ(After(2), "abb");
    EXPECT_EQ(Sandbox::Logged("out of ink"), 1);

    RoutineController::AddRoutineToQueue(Pen.Write('c', 5), "line");
    RoutineController::AddRoutineToQueue(Pen.Write('d', 1), "line");
    // Stops the running 'c' and drops the waiting 'd', after which the same name takes new
    // routines.
    RoutineController::StopQueuedGroup("line");
    RoutineController::AddRoutineToQueue(Pen.Write('e', 1), "line");
    EXPECT_EQ(After(0.5), "c");
    EXPECT_EQ(After(5), "e");
}

TEST_F(RoutineTest, AWaitAllGroupCallsBackAfterItsLastMemberAndKeepsItsName) {
    const auto done = [this](const std::string& group) { Page += "<" + group + ">"; };
    // A group without members calls back at once.
    RoutineController::WhenAll({}, "none", done);
    // 'a' ends at once and 'b' after a second; the callback waits for the later one.
    RoutineController::WhenAll(Pair('a', 1, 'b', 2), "both", done);
    EXPECT_EQ(After(0.5), "<none>ab");
    EXPECT_EQ(After(1), "b<both>");

    // The name stays taken even after its group has finished, so this pair is never started and no
    // x or y shows up below.
    RoutineController::WhenAll(Pair('x', 1, 'y', 1), "both", done);
    RoutineController::WhenAll(Pair('c', 3, 'd', 3), "cut", done);
    RoutineController::StopWhenAllGroup("cut");
    EXPECT_EQ(After(3), "cd");
}

TEST_F(RoutineTest, StoppingAllEndsEverythingAndFreesTheNames) {
    RoutineController::StartRoutine(Pen.Write('a', 2), "", Pen.Mark('!'));
    RoutineController::AddRoutineToQueue(Pen.Write('b', 2), "group");
    RoutineController::WhenAll(Pair('c', 2, 'd', 2), "group");
    RoutineController::StopAllRoutines();
    EXPECT_EQ(After(2), "abcd");
    EXPECT_EQ(Sandbox::Logged("routines are stopped"), 4);

    // Unlike a finished group, a general stop gives the name back, for the queue and for the
    // awaited group alike.
    RoutineController::AddRoutineToQueue(Pen.Write('e', 1), "group");
    RoutineController::WhenAll(Pair('f', 1, 'g', 1), "group");
    EXPECT_EQ(Page, "efg");
}

}  // namespace
}  // namespace Velmor::Testing
