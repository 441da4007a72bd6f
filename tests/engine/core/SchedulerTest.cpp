/*
 * Checks calls that a component schedules by name, with a delay and optionally a period. Each test
 * schedules on a probe component, runs whole frames through the shared fixture, then compares ping
 * counts or the frame numbers of the pings. The expected numbers rest on sixty frames to a second
 * of scaled time, so 0.5 seconds ends at frame 30.
 */
#include "engine/core/Scheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class DelayedCallTest : public CoreTest {
 protected:
  // The frame numbers at which the probe was pinged, over the next `count` frames.
  std::vector<std::uint64_t> PingFrames(Probe& probe, int count) {
    std::vector<std::uint64_t> frames;
    for (int i = 0; i < count; ++i) {
      const int before = probe.pings;
      Frames(1);
      // The counter is read after the frame has run, so the number belongs to the frame that
      // pinged. Several pings in one frame would give one entry.
      if (probe.pings != before) frames.push_back(engine_.time().frameCount);
    }
    return frames;
  }

  Probe& probe_ = engine_.CreateEmptyScene().CreateObject("P").AddComponent<Probe>();
};

TEST_F(DelayedCallTest, InvokeRunsOnceWhenItsDelayIsOver) {
  probe_.Invoke("Ping", 0.5);
  EXPECT_TRUE(probe_.IsInvoking("Ping"));
  EXPECT_THAT(PingFrames(probe_, 90), ElementsAre(30U));
  EXPECT_FALSE(probe_.IsInvoking("Ping"));
}

TEST_F(DelayedCallTest, InvokeRepeatingRunsAfterTheDelayThenEveryPeriod) {
  probe_.InvokeRepeating("Ping", 0.1, 0.25);
  // 0.1 seconds is 6 frames and 0.25 is 15, giving 6, 21 and 36; the next call, at 51, lies
  // outside the 40 frames.
  EXPECT_THAT(PingFrames(probe_, 40), ElementsAre(6U, 21U, 36U));
}

TEST_F(DelayedCallTest, CancelByNameLeavesOtherNamesAndOtherComponents) {
  Probe& other = scene().CreateObject("Other").AddComponent<Probe>();
  probe_.InvokeRepeating("Ping", 0.0, 0.1);
  probe_.InvokeRepeating("Pong", 0.0, 0.1);
  other.InvokeRepeating("Ping", 0.0, 0.1);
  probe_.CancelInvoke("Ping");
  Frames(30);
  EXPECT_EQ(probe_.pings, 0);
  EXPECT_GT(probe_.pongs, 0);
  EXPECT_GT(other.pings, 0);
}

TEST_F(DelayedCallTest, DelayedCallsKeepRunningWhileTheComponentIsDisabled) {
  probe_.InvokeRepeating("Ping", 0.1, 0.1);
  probe_.SetEnabled(false);
  Frames(30);
  // Due at frames 6, 12, 18, 24 and 30.
  EXPECT_EQ(probe_.pings, 5);
}

TEST_F(DelayedCallTest, DelayedCallsWaitInScaledTime) {
  engine_.SetTimeScale(0.0);
  probe_.Invoke("Ping", 0.1);
  Frames(60);
  EXPECT_EQ(probe_.pings, 0);
  engine_.SetTimeScale(1.0);
  // The 60 frames at scale zero used up none of the delay, so all 6 frames are still to wait.
  Frames(6);
  EXPECT_EQ(probe_.pings, 1);
}

TEST_F(DelayedCallTest, AnUnknownOperationIsLogged) {
  LogCapture log;
  probe_.Invoke("Nope", 0.0);
  Frames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Probe on P has no operation Nope"));
}

}  // namespace
}  // namespace engine::test
