/*
 * Runs short scripts through ScenarioRunner on a real engine with test services, then compares the
 * whole report and, in places, the engine's state. Each test starts on a fresh engine with scene 0
 * loaded and no frame run yet. Two kinds of failure are kept apart: an expectation that does not
 * hold is counted and the script goes on, while a command error is counted and ends the script.
 * Waits are checked by frame count, at 60 frames to the second.
 */
#include "app/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "tests/support/CaseNames.h"

namespace app {
namespace {

// The runner on the small fixture scene (tests/fixtures/runner/scenes/menu.json); there is no
// scene 1 in that folder.
class ScenarioRunnerTest : public ::testing::Test {
 protected:
  ScenarioRunnerTest() : engine_(engine::EngineServices::ForTests(), JETSKI_FIXTURE_DIR "/runner") {
    engine::RegisterEngineComponents(engine_.registry());
    // The second scene is listed although it has no file, so index 1 is known and its load fails
    // only on opening the file. The "load 1" error case depends on that.
    engine_.SetBuildScenes({"scenes/menu.json", "scenes/race.json"});
    // GoogleTest's ASSERT macros cannot be used in a constructor, so a missing fixture is raised
    // as an exception, which fails the test.
    if (!engine_.LoadSceneNow(0)) throw std::runtime_error("fixture scene did not load");
    // Gives scripts a way to raise an analytics event for "expect event" to find. The arguments
    // start after the command word, so args[0] is the event's name. The empty string returned
    // means success; any other text would be the error.
    runner_.RegisterCommand("report", [this](std::span<const ScriptToken> args) {
      engine_.analytics().ReportEvent(args[0].text);
      return std::string();
    });
  }

  // Runs the script and returns the report.
  std::string Run(const std::string& script) {
    std::istringstream in(script);
    // The report stream is not cleared between calls, so a second Run in one test returns the
    // first report with the new one after it.
    passed_ = runner_.Run(in);
    return report_.str();
  }

  engine::Engine engine_;
  std::ostringstream report_;
  // Declared after the engine and the stream it is built from, so that both exist before it and
  // are destroyed after it.
  ScenarioRunner runner_{engine_, report_};
  bool passed_ = false;
};

TEST_F(ScenarioRunnerTest, APassingScriptReportsOnlyItsSummary) {
  // The raw string needs the delimiter "script" because the colour line contains a closing bracket
  // followed by a quote, which would end a plain raw string.
  const std::string report = Run(R"script(# every built-in command on the fixture scene
pref Coins 25
expect pref Coins 25
load 0
expect scene 0
expect log "Scene loaded: menu.json"
expect text Menu/Title "Runner Fixture"
expect interactable Menu/Hide true
expect interactable Menu/Locked false
click Menu/Hide
expect active Menu/Title false

axis Horizontal -0.5
call Menu/Panel PanelAnimation.Toggle
expect active Menu/Panel true
wait 0.5
call Menu/Panel PanelAnimation.Toggle
wait-until active Menu/Panel false timeout 1
expect field * Image.fillAmount 0.25
expect field Menu/Bar Image.color "(1, 1, 1, 1)"
place Menu/Bar 1 2.5 -3
report "Race Started"
expect event "Race Started"
expect timescale 1
)script");
  // The 13 are the twelve expect lines and the one wait-until. Commands such as click, axis, wait
  // and place add nothing to the count when they succeed.
  EXPECT_EQ(report, "13 passed, 0 failed\n");
  EXPECT_TRUE(passed_);
  // The axis keeps the value the script gave it through the later frames and after the script's
  // end.
  EXPECT_EQ(engine_.input().GetAxis("Horizontal"), -0.5F);
  EXPECT_EQ(engine_.scene()->Find("Menu/Bar")->transform().position(),
            engine::Vec3(1.0F, 2.5F, -3.0F));
  // One frame for the load, 30 for the wait, and the panel's 0.3 s closing tween.
  EXPECT_EQ(engine_.time().frameCount, 1U + 30U + 18U);
}

TEST_F(ScenarioRunnerTest, FailedChecksReportLineExpectedAndFoundAndTheScriptGoesOn) {
  const std::string report = Run(R"(expect text Menu/Title "Runner Fixture"
expect text Menu/Title "Wrong"
expect active Menu/Gone true
  # a comment line
expect pref Missing 1
expect scene 0
)");
  EXPECT_EQ(report,
            "line 2: expect text Menu/Title: expected \"Wrong\", found \"Runner Fixture\"\n"
            "line 3: expect active Menu/Gone: expected true, found no object Menu/Gone\n"
            "line 5: expect pref Missing: expected 1, found not set\n"
            "2 passed, 3 failed\n");
  EXPECT_FALSE(passed_);
}

TEST_F(ScenarioRunnerTest, WaitUntilFailsAtItsTimeout) {
  const std::string report = Run("wait-until text Menu/Title \"Never\" timeout 0.5\n");
  EXPECT_EQ(report,
            "line 1: wait-until text Menu/Title: expected \"Never\" within 0.5 s, found "
            "\"Runner Fixture\"\n0 passed, 1 failed\n");
  // The condition is tried for the full timeout: 0.5 s at 60 frames a second is 30 frames.
  EXPECT_EQ(engine_.time().frameCount, 30U);
}

TEST_F(ScenarioRunnerTest, WaitRealRunsItsFramesAtTheWallClocksPace) {
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Run("wait-real 0.25\nexpect scene 0\n"), "1 passed, 0 failed\n");
  // The last of 15 frames starts 14/60 s after the first.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(230));
  // 0.25 s makes 15 frames, as a plain wait would; only the pace differs.
  EXPECT_EQ(engine_.time().frameCount, 15U);
  // Searched for and not compared whole, because the report still begins with the first run's
  // summary.
  EXPECT_NE(Run("wait-real soon\n").find("error: wait-real: the form is wait-real <seconds>"),
            std::string::npos);
}

TEST_F(ScenarioRunnerTest, StarPathNeedsExactlyOneActiveCarrier) {
  const std::string report = Run(R"(expect field * Button.interactable true
expect field * PanelAnimation.duration 0.3
expect field * Image.fillAmount 0.5
expect field Menu/Bar Image.nothing 1
)");
  EXPECT_EQ(report,
            "line 1: expect field * Button.interactable: expected true, found 2 active objects "
            "carry Button, not one\n"
            "line 2: expect field * PanelAnimation.duration: expected 0.3, found no active object "
            "carries PanelAnimation\n"
            "line 3: expect field * Image.fillAmount: expected 0.5, found 0.25\n"
            "line 4: expect field Menu/Bar Image.nothing: expected 1, found Image has no field "
            "nothing\n"
            "0 passed, 4 failed\n");
}

TEST_F(ScenarioRunnerTest, TiltIsTheAngleOfTheUpAxisFromWorldUpAndMustStayBelowTheLimit) {
  // The 30 degree turn about the vertical leaves the up axis's angle alone, so the tilt is the 70
  // degree roll: below 70.5 passes and below 60 fails. The comparison is strict, so an upright
  // object at 0 degrees is not below 0.
  engine_.scene()->Find("Menu/Bar")->transform().SetEulerAngles({0.0F, 30.0F, 70.0F});
  const std::string report = Run(R"(expect tilt Menu/Title below 1
expect tilt Menu/Title below 0
expect tilt Menu/Bar below 70.5
expect tilt Menu/Bar below 60
expect tilt Menu/Gone below 60
)");
  EXPECT_EQ(report,
            "line 2: expect tilt Menu/Title: expected below 0, found 0 degrees\n"
            "line 4: expect tilt Menu/Bar: expected below 60, found 70 degrees\n"
            "line 5: expect tilt Menu/Gone: expected below 60, found no object Menu/Gone\n"
            "2 passed, 3 failed\n");
}

TEST_F(ScenarioRunnerTest, LogLinesAndEventsCountOnlySinceTheScriptBegan) {
  // Both are recorded before Run starts, and the expectations must ignore them even though the
  // engine already holds them.
  engine::Log::Info("Said before");
  engine_.analytics().ReportEvent("Early");
  const std::string report = Run("expect log \"Said before\"\nexpect event \"Early\"\n");
  EXPECT_EQ(report,
            "line 1: expect log: expected \"Said before\", found no such line since the script "
            "began\n"
            "line 2: expect event: expected \"Early\", found no such event since the script "
            "began\n"
            "0 passed, 2 failed\n");
}

TEST_F(ScenarioRunnerTest, ARegisteredCommandReplacesTheBuiltInOne) {
  std::vector<std::string> calls;
  // Without this the built-in autopilot answers that it is not available yet. The lambda keeps a
  // reference to the local list, so no script may use the command once this test's body has ended.
  runner_.RegisterCommand("autopilot", [&](std::span<const ScriptToken> args) {
    calls.push_back(args[0].text);
    return args[0].text == "on" ? std::string() : std::string("no jet ski to steer");
  });
  const std::string report = Run("autopilot on\nautopilot off\nexpect scene 0\n");
  EXPECT_EQ(calls, (std::vector<std::string>{"on", "off"}));
  EXPECT_EQ(report, "line 2: error: autopilot: no jet ski to steer\n0 passed, 1 failed\n");
}

TEST_F(ScenarioRunnerTest, EventsBeforeTheScriptDoNotCountAndRecentOnesAreFoundPastTheCap) {
  engine_.analytics().ReportEvent("before");
  std::string script;
  for (std::size_t i = 0; i < 3 * engine::LocalAnalyticsService::kKeptEvents; ++i) {
    script += "report e" + std::to_string(i) + "\n";
  }
  script += "expect event \"e2999\"\nexpect event \"before\"\n";
  EXPECT_EQ(Run(script),
            "line 3002: expect event: expected \"before\", found no such event since the "
            "script began\n1 passed, 1 failed\n");
}

TEST_F(ScenarioRunnerTest, AByteOrderMarkBeforeTheFirstCommandIsSkipped) {
  // The mark is a literal of its own because a hex escape takes in all hex digits that follow:
  // joined up, the e of "expect" would become part of \xBF.
  EXPECT_EQ(Run("\xEF\xBB\xBF"
                "expect scene 0\n"),
            "1 passed, 0 failed\n");
}

TEST_F(ScenarioRunnerTest, AFolderGivenAsTheScriptFails) {
  EXPECT_FALSE(runner_.RunFile(JETSKI_FIXTURE_DIR "/runner"));
  // No line was run, so the error has no line number, yet it still counts as one failure.
  EXPECT_EQ(report_.str(), "error: the scenario file " JETSKI_FIXTURE_DIR
                           "/runner is a folder\n0 passed, 1 failed\n");
}

TEST_F(ScenarioRunnerTest, AClosingGameEndsTheScript) {
  int frames = 0;
  std::ostringstream report;
  // The callback is asked once a frame whether to go on. It answers true twice and false the third
  // time, so "wait 1", which would take 60 frames, stops at the third call and the next line is
  // not run. A runner of its own is needed because the fixture's has no callback.
  ScenarioRunner runner(engine_, report, [&frames] { return ++frames < 3; });
  std::istringstream script("wait 1\nexpect scene 0\n");
  EXPECT_FALSE(runner.Run(script));
  EXPECT_EQ(report.str(),
            "line 1: error: wait: the run ended before the script did\n0 passed, 1 failed\n");
  EXPECT_EQ(frames, 3);
}

struct ErrorCase {
  std::string command;
  std::string error;
};

// WithParamInterface adds the parameter to a fixture that is already a Test; TestWithParam would
// bring in a second Test base.
class ScenarioCommandErrorTest : public ScenarioRunnerTest,
                                 public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ScenarioCommandErrorTest, IsReportedCountsAsFailedAndEndsTheScript) {
  const std::string report = Run("expect scene 0\n" + GetParam().command + "\nexpect scene 0\n");
  EXPECT_EQ(report, "line 2: error: " + GetParam().error + "\n1 passed, 1 failed\n");
  EXPECT_FALSE(passed_);
}

// Messages start with the command's name except in the first two rows, where the line fails before
// a known command is found. A malformed expectation is an error and ends the script, unlike one
// that is well formed but does not hold. The range rows show that a number can be read correctly
// and still be refused: 86400 seconds is the most, and 86401 is too many. The "load 1" row ends in
// the system's own text for a missing file.
INSTANTIATE_TEST_SUITE_P(
    Commands, ScenarioCommandErrorTest,
    ::testing::Values(
        ErrorCase{"jump 3", "unknown command jump"},
        ErrorCase{"expect log \"open", "a text is missing its closing quote"},
        ErrorCase{"click Menu/Locked", "click: Menu/Locked is not interactable"},
        ErrorCase{"click Menu/Title", "click: Menu/Title has no Button"},
        ErrorCase{"click Menu/Gone", "click: no object Menu/Gone"},
        ErrorCase{"call * PanelAnimation.Toggle", "call: no active object carries PanelAnimation"},
        ErrorCase{"call * Button.Click", "call: 2 active objects carry Button, not one"},
        ErrorCase{"call Menu/Hide Button.Press", "call: Button has no operation Press"},
        ErrorCase{"call Menu/Panel PanelAnimation.Toggle 3",
                  "call: PanelAnimation.Toggle cannot take the argument 3"},
        // The fixture scene is built but has not run a frame.
        ErrorCase{"call Menu/Hide Button.Click",
                  "call: Menu/Hide Button has not started yet; wait a frame after load"},
        ErrorCase{"wait 1e300", "wait: waits are 0 to 86400 seconds, not 1e300"},
        ErrorCase{"wait 1e17", "wait: waits are 0 to 86400 seconds, not 1e17"},
        ErrorCase{"wait-real 1e17", "wait-real: waits are 0 to 86400 seconds, not 1e17"},
        ErrorCase{"wait-until scene 1 timeout 86401",
                  "wait-until: timeouts are 0 to 86400 seconds, not 86401"},
        ErrorCase{"call Menu/Hide Click", "call: expected <Component>.<operation>, not Click"},
        ErrorCase{"load 1",
                  "load: scene 1 did not load: Scene not loaded: " JETSKI_FIXTURE_DIR
                  "/runner/scenes/race.json: cannot open the file: No such file or directory"},
        ErrorCase{"autopilot on", "autopilot: autopilot is not available yet"},
        ErrorCase{"screenshot shot.png", "screenshot: screenshot needs a window"},
        ErrorCase{"wait soon", "wait: the form is wait <seconds>"},
        ErrorCase{"pref Coins", "pref: the form is pref <key> <int>"},
        ErrorCase{"place Menu/Bar 1 2", "place: the form is place <object path> <x> <y> <z>"},
        ErrorCase{"wait-until scene 0",
                  "wait-until: the form is wait-until <expectation> timeout "
                  "<seconds>"},
        ErrorCase{"expect colour Menu/Title red", "expect: unknown expectation colour"},
        ErrorCase{"expect text Menu/Title", "expect: the form is text <object path> \"<text>\""},
        ErrorCase{"expect active Menu/Title yes", "expect: expected true or false, not yes"},
        ErrorCase{"expect tilt Menu/Title above 3",
                  "expect: the form is tilt <object path> below <degrees>"},
        ErrorCase{"expect tilt Menu/Title below flat", "expect: expected degrees, not flat"}),
    ::test::NameFrom<&ErrorCase::command>());

}  // namespace
}  // namespace app
