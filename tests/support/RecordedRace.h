#pragma once

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/jetski/Autopilot.h"
#include "game/race/GameController.h"
#include "game/race/LevelManager.h"
#include "game/replay/RaceRecorder.h"
#include "tests/support/RaceHarness.h"

namespace test_support {

inline constexpr double kBriefSeconds = 1.6;
inline constexpr double kOvertimeSeconds = 5.0;

// Frame times as a window gives them: never quite the same, now and then a long one.
inline double WindowedFrameTime(int frame) {
  const double jitter = std::fmod(frame * 0.618034, 1.0);
  return frame % 97 == 0 ? 0.09 : 1.0 / 75.0 + jitter * (1.0 / 40.0 - 1.0 / 75.0);
}

inline std::optional<std::string> HashLine(const engine::LogCapture& log) {
  for (const engine::LogCapture::Line& line : log.Lines()) {
    if (line.text.rfind("Race state hash: ", 0) == 0) return line.text;
  }
  return std::nullopt;
}

struct RecordedRace {
  game::RaceReplay replay;
  std::string hashLine;
  bool won = false;
};

// A race of the level on the autopilot, with windowed frame times, after some time in the menu
// so that the clocks and the fixed-step accumulator do not start from zero.
inline RecordedRace Record(int level, int jetSki) {
  test_support::GameHarness h;
  h.progress().SetLevelNo(level);
  h.progress().SetSelectedBoat(jetSki);
  int frame = 0;
  h.engine().LoadSceneNow(0);
  for (; frame < 37; ++frame) h.engine().RunFrame(WindowedFrameTime(frame));
  engine::LogCapture log;
  h.LoadRealRace();
  auto& gc = h.Get<game::GameController>("GameController");
  const double briefAt = h.engine().time().time + kBriefSeconds;
  while (h.engine().time().time < briefAt) h.engine().RunFrame(WindowedFrameTime(frame++));
  h.Get<engine::Button>("UI/BriefPanel/StartButton").Click();
  gc.gameObject().GetComponent<game::Autopilot>()->SetEnabled(true);
  const double limit = h.engine().time().time + gc.CurrentLevel()->TimeToDrop + kOvertimeSeconds;
  while (!gc.isCompleted() && !gc.isFailed() && h.engine().time().time < limit) {
    h.engine().RunFrame(WindowedFrameTime(frame++));
  }
  RecordedRace race;
  if (gc.recorder()->finished()) {
    race.replay = *gc.recorder()->finished();
    race.won = gc.isCompleted();
    race.hashLine = HashLine(log).value_or("");
  }
  return race;
}

}  // namespace test_support
