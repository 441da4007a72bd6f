/*
 * Plays a level of the race scene with the autopilot, without a player, and turns the outcomes
 * into Markdown tables. A run chooses level and jet ski through the saved progress, loads the
 * scene, lets the intro pass, starts the race and steps fixed frames until it is won, lost or well
 * over time. The formatters work on the finished run records alone and need no engine.
 */
#include "tools/level_checker/LevelChecker.h"

#include <cstdio>

#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/state/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/jetski/Autopilot.h"
#include "game/race/GameController.h"
#include "game/race/LevelManager.h"
#include "game/state/SavedProgress.h"
#include "game/ui/UIController.h"
#include "tools/level_checker/MedalCheck.h"

namespace tools {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kBriefSeconds = 1.6;  // the intro has opened the brief by then
// Grace after the time limit, so that the game can report its own failure before the run is given
// up as stuck.
constexpr double kOvertimeSeconds = 5.0;

}  // namespace

// Each call builds its own engine, so no scene or progress object is shared between runs.
LevelRun LevelChecker::Run(int level, int jetSki) const {
  engine::Engine engine(engine::EngineServices::ForTests(), assetDir_);
  engine::RegisterEngineComponents(engine.registry());
  game::RegisterGameComponents(engine.registry());
  game::SavedProgress progress(engine.prefs());
  // The saved progress is the one way level and jet ski reach the race, so both are set before the
  // scene is loaded.
  progress.SetLevelNo(level);
  progress.SetSelectedBoat(jetSki);
  LevelRun run;
  run.level = level;
  run.jetSki = jetSki;
  if (!engine.LoadSceneFile(assetDir_ / "scenes/race.json", 1)) {
    run.result = "scene did not load";
    return run;
  }
  auto* gc = engine.scene()->FindObjectOfType<game::GameController>();
  // 1.6 s at 60 frames a second is about 96 frames; the cast drops any fraction.
  const int frames = static_cast<int>(kBriefSeconds / kFrame);
  for (int i = 0; i < frames; ++i) engine.RunFrame(kFrame);
  gc->GameStart();
  gc->gameObject().GetComponent<game::Autopilot>()->SetEnabled(true);
  const game::LevelManager& course = *gc->CurrentLevel();
  run.timeLimit = course.TimeToDrop;
  run.recommended = course.RecommendedJetSki;
  // Taken after the intro frames, so the time used does not include them.
  const double start = engine.time().time;
  // The loop ends even if the game reports neither outcome: with a limit of 60 s it gives up once
  // 65 s have passed.
  while (!gc->isCompleted() && !gc->isFailed() &&
         engine.time().time - start < course.TimeToDrop + kOvertimeSeconds) {
    engine.RunFrame(kFrame);
  }
  run.timeUsed = engine.time().time - start;
  run.completed = gc->isCompleted();
  // A lost race reports the text the game shows on its failure screen; "stuck" means that the loop
  // ran out of time.
  run.result =
      run.completed ? "completed" : (gc->isFailed() ? gc->uic->levelFailedText->text : "stuck");
  run.stuntsDone = course.stuntCurrent;
  run.stuntsDemanded = course.stuntTotal;
  run.checkpointsTaken = course.currentCheckPoint;
  run.checkpointsTotal = course.TotalCheckPoint;
  // 0 marks a race that was not won, and MedalProblems reads it that way.
  run.raceTimeMs = run.completed ? course.raceClock().LastLapMs() : 0;
  run.medals = course.medalTimes();
  return run;
}

std::string FormatTable(const std::vector<LevelRun>& runs) {
  std::string table =
      "| level | jet ski | result | time used | limit | margin | stunts | checkpoints |\n"
      "|---|---|---|---|---|---|---|---|\n";
  char line[512];
  for (const LevelRun& run : runs) {
    // The margin is a fraction of the limit: 45 s used out of 60 s gives 0.25, printed as 25%.
    // snprintf cuts a row that does not fit the buffer instead of writing past it.
    std::snprintf(line, sizeof line,
                  "| %d | %d%s | %s | %.1f s | %d s | %.0f%% | %d / %d | %d / %d |\n", run.level,
                  run.jetSki, run.jetSki == run.recommended ? " (rec.)" : "", run.result.c_str(),
                  run.timeUsed, run.timeLimit, run.margin() * 100.0, run.stuntsDone,
                  run.stuntsDemanded, run.checkpointsTaken, run.checkpointsTotal);
    table += line;
  }
  return table;
}

std::string FormatMedalTable(const std::vector<LevelRun>& recommendedRuns) {
  std::string table =
      "| level | autopilot (rec.) | gold | silver | bronze | derived | check |\n"
      "|---|---|---|---|---|---|---|\n";
  auto seconds = [](int ms) { return game::FormatSeconds(ms); };
  for (const LevelRun& run : recommendedRuns) {
    // A run that was not won has race time 0, for which the derived times come out as 0 too under
    // any limit of a second or more.
    const game::MedalTimes derived = DeriveMedals(run.raceTimeMs, run.timeLimit);
    std::string check;
    // Several problems share one cell, separated by semicolons; an empty cell text becomes "ok"
    // below.
    for (const std::string& problem : MedalProblems(run.medals, run.raceTimeMs, run.timeLimit)) {
      check += (check.empty() ? "" : "; ") + problem;
    }
    table += "| " + std::to_string(run.level) + " | " + seconds(run.raceTimeMs) + " s | " +
             seconds(run.medals.gold) + " | " + seconds(run.medals.silver) + " | " +
             seconds(run.medals.bronze) + " | " + seconds(derived.gold) + " / " +
             seconds(derived.silver) + " / " + seconds(derived.bronze) + " | " +
             (check.empty() ? "ok" : check) + " |\n";
  }
  return table;
}

}  // namespace tools
