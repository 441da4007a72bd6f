/*
 * Checks when coroutine routines start, resume and end. Small routines report through pointers to
 * the test's locals, are started on the fixture's Probe, and are driven by Frames. The counts rest
 * on two facts: the first step runs inside StartRoutine, and 60 default frames make one second.
 * FrameGuard shows when a coroutine frame is really destroyed, which is a stronger check than the
 * routine merely not resuming.
 */
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

// Raises its flag when the routine's frame is destroyed.
struct FrameGuard {
  // May be null when a test does not watch the destruction.
  bool* destroyed;
  ~FrameGuard() {
    if (destroyed != nullptr) *destroyed = true;
  }
};

// Counts before it waits, so n frames after the start the count is n + 1. It never returns, so its
// guard can fire only when the routine is stopped from outside.
Routine Ticker(int* ticks, bool* destroyed = nullptr) {
  FrameGuard guard{destroyed};
  while (true) {
    ++*ticks;
    co_await WaitFrame();
  }
}

Routine AfterScaled(double seconds, bool* done, bool* destroyed = nullptr) {
  FrameGuard guard{destroyed};
  co_await WaitSeconds(seconds);
  *done = true;
}

Routine AfterReal(double seconds, bool* done) {
  co_await WaitRealSeconds(seconds);
  *done = true;
}

Routine AfterCompletion(const Completion* completion, bool* done) {
  co_await WaitFor(*completion);
  *done = true;
}

// Runs a step, then stops itself in the second one; the rest of that step still runs.
Routine StopsItself(Component* owner, int* steps, bool* destroyed) {
  FrameGuard guard{destroyed};
  ++*steps;
  co_await WaitFrame();
  ++*steps;
  // The frame has to outlive this call: the next lines still use the parameters stored in it. It
  // may be destroyed only once the step has suspended.
  owner->StopRoutine("Self");
  ++*steps;
  co_await WaitFrame();
  // Reached only if the stopped routine is wrongly resumed, which would make the count 4.
  ++*steps;
}

Routine Fails() {
  // Moves the throw into a later frame, so it comes out of the scheduler's pass and not out of
  // StartRoutine.
  co_await WaitFrame();
  throw std::runtime_error("boom");
}

class RoutineTest : public CoreTest {
 protected:
  GameObject& object_ = engine_.CreateEmptyScene().CreateObject("Owner");
  Probe& owner_ = object_.AddComponent<Probe>();
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCallThenOneStepAFrame) {
  int ticks = 0;
  owner_.StartRoutine("Tick", Ticker(&ticks));
  EXPECT_EQ(ticks, 1);
  EXPECT_TRUE(owner_.IsRoutineRunning("Tick"));
  Frames(3);
  EXPECT_EQ(ticks, 4);
}

TEST_F(RoutineTest, ScaledWaitEndsOnTheFrameItsTimeIsReached) {
  bool done = false;
  owner_.StartRoutine("Wait", AfterScaled(1.0, &done));
  Frames(59);
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_FALSE(owner_.IsRoutineRunning("Wait"));
}

TEST_F(RoutineTest, AtTimeScaleZeroScaledWaitsStandStillAndRealWaitsGoOn) {
  engine_.SetTimeScale(0.0);
  bool scaledDone = false;
  bool realDone = false;
  owner_.StartRoutine("Scaled", AfterScaled(0.5, &scaledDone));
  owner_.StartRoutine("Real", AfterReal(0.5, &realDone));
  Frames(29);
  EXPECT_FALSE(realDone);
  Frames(1);
  EXPECT_TRUE(realDone);
  // These two seconds of real time add nothing to the scaled wait, which still needs its full 30
  // frames once the scale is 1 again.
  Frames(120);
  EXPECT_FALSE(scaledDone);
  engine_.SetTimeScale(1.0);
  Frames(30);
  EXPECT_TRUE(scaledDone);
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
  engine_.SetTimeScale(2.0);
  bool scaledDone = false;
  bool realDone = false;
  owner_.StartRoutine("Scaled", AfterScaled(1.0, &scaledDone));
  owner_.StartRoutine("Real", AfterReal(1.0, &realDone));
  // At scale 2, 30 frames are one scaled second but only half a real one.
  Frames(30);
  EXPECT_TRUE(scaledDone);
  EXPECT_FALSE(realDone);
  Frames(30);
  EXPECT_TRUE(realDone);
}

TEST_F(RoutineTest, CompletionWaitResumesAtTheFirstPassAfterItIsDone) {
  ManualCompletion completion;
  bool done = false;
  owner_.StartRoutine("Fetch", AfterCompletion(&completion, &done));
  Frames(10);
  EXPECT_FALSE(done);
  completion.Finish();
  // Finish resumes nothing by itself; the routine notices at the next pass.
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, StopByNameStopsEveryRoutineOfThatNameOnThatComponentOnly) {
  Probe& other = scene().CreateObject("Other").AddComponent<Probe>();
  int first = 0;
  int second = 0;
  int differentName = 0;
  int otherOwner = 0;
  bool firstDestroyed = false;
  bool secondDestroyed = false;
  owner_.StartRoutine("Tick", Ticker(&first, &firstDestroyed));
  owner_.StartRoutine("Tick", Ticker(&second, &secondDestroyed));
  owner_.StartRoutine("Tock", Ticker(&differentName));
  other.StartRoutine("Tick", Ticker(&otherOwner));

  owner_.StopRoutine("Tick");
  // The frames are destroyed within StopRoutine, before another frame runs.
  EXPECT_TRUE(firstDestroyed);
  EXPECT_TRUE(secondDestroyed);
  EXPECT_FALSE(owner_.IsRoutineRunning("Tick"));
  Frames(2);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  // One step at the start plus one for each of the two frames.
  EXPECT_EQ(differentName, 3);
  EXPECT_EQ(otherOwner, 3);
}

TEST_F(RoutineTest, RoutineStoppingItselfFinishesItsStepAndNeverResumes) {
  int steps = 0;
  bool destroyed = false;
  owner_.StartRoutine("Self", StopsItself(&owner_, &steps, &destroyed));
  Frames(1);
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(owner_.IsRoutineRunning("Self"));
  Frames(2);
  EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, DestroyingTheOwnerMidWaitDestroysItsRoutines) {
  bool done = false;
  bool destroyed = false;
  owner_.StartRoutine("Wait", AfterScaled(0.5, &done, &destroyed));
  Frames(5);
  scene().Destroy(object_);
  Frames(1);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(engine_.scheduler().RoutineCount(), 0U);
  // Runs well past the half second, so a leftover wait would have shown itself.
  Frames(60);
  EXPECT_FALSE(done);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsRoutinesDisablingTheComponentDoesNot) {
  GameObject& second = scene().CreateObject("Second");
  Probe& secondOwner = second.AddComponent<Probe>();
  int whileDisabled = 0;
  int whileInactive = 0;
  owner_.StartRoutine("Tick", Ticker(&whileDisabled));
  secondOwner.StartRoutine("Tick", Ticker(&whileInactive));

  owner_.SetEnabled(false);
  second.SetActive(false);
  Frames(3);
  EXPECT_EQ(whileDisabled, 4);
  EXPECT_EQ(whileInactive, 1);
  // Activating the object again does not revive the routines that were stopped.
  second.SetActive(true);
  Frames(1);
  EXPECT_EQ(whileInactive, 1);
  EXPECT_FALSE(secondOwner.IsRoutineRunning("Tick"));
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineWithALogLine) {
  LogCapture log;
  int ticks = 0;
  owner_.StartRoutine("Boom", Fails());
  owner_.StartRoutine("Tick", Ticker(&ticks));
  Frames(2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Routine Boom ended by an error: boom"));
  EXPECT_FALSE(owner_.IsRoutineRunning("Boom"));
  // One step at the start plus two frames: the failure in the first frame did not hold up the
  // other routine.
  EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace engine::test
