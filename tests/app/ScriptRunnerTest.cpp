/*
 * Plays short scripts against a real engine and checks the exit code, the messages on stderr, the
 * files written and the number of frames used. The fixture's run() parses the text, hands the
 * commands to a new ScriptRunner that listens to the engine's frames, and steps a manual clock by
 * 1/60 s a frame until the runner has an exit code. The engine, its preferences and its time scale
 * last for a whole test, so later scripts in a test start from what earlier ones left. Runs that
 * are expected to fail are wrapped in stdout and stderr captures, which must be open before the
 * run.
 */
#include "app/automation/ScriptRunner.h"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/automation/ScriptParser.h"
#include "platform/engine/Describable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PreferenceStore.h"
#include "state/ClassWideRegister.h"
#include "state/GPCState.h"
#include "tests/support/TempDir.h"

namespace {

using namespace automation;

// A label that shows its frame count, so scripts can watch it change.
class FrameLabel : public engine::Component, public engine::Describable {
 public:
  void describe(nlohmann::json& entry) const override {
    entry["text"] = "frame " + std::to_string(frames);
    // 0.25 has an exact binary form, so the script's 0.25 equals it in either precision; Gauge
    // covers the inexact case.
    entry["fill"] = 0.25;
  }
  int frames = 0;

 protected:
  // Commands run at the start of a frame, before this update, so a script that has waited three
  // frames reads "frame 3" during the fourth.
  void onUpdate() override { ++frames; }
};

// A gauge as the UI holds it: its fill in single precision.
class Gauge : public engine::Component, public engine::Describable {
 public:
  // Stored in the JSON as a double, 0.1f becomes about 0.1000000015, which differs from the double
  // 0.1 a script's text parses to.
  void describe(nlohmann::json& entry) const override { entry["fill"] = 0.1f; }
};

class ScriptRunnerTest : public ::testing::Test {
 protected:
  ScriptRunnerTest() : engine(clock) {
    // Class-wide fields outlive a test, so a value such as GPCState::isNext set by one would
    // otherwise leak into the next.
    resetClassWideState();
    engine.registerScene(0, "Test", [](engine::Scene& scene) {
      scene.createObject("Label").addComponent<FrameLabel>();
      scene.createObject("Hidden").setActive(false);
    });
    // The scene is loaded before any frame runs, so a test can add objects to engine.scene() ahead
    // of its first script.
    engine.loadSceneNow(0);
  }

  // Runs the script to its end (or a frame limit) and returns the exit code.
  int run(const std::string& text, long maxFrames = 100000) {
    ScriptDevices devices;
    return run(text, devices, maxFrames);
  }
  int run(const std::string& text, ScriptDevices& devices, long maxFrames = 100000) {
    ParseResult parsed = parseScript(text, "t.gds");
    // An ASSERT cannot be used in a function that returns a value, so a parse error is recorded
    // here and the run goes on with whatever commands there are.
    EXPECT_TRUE(parsed.ok()) << (parsed.errors.empty() ? "" : parsed.errors.front());
    ScriptRunner runner(engine, devices, "t.gds");
    runner.append(std::move(parsed.commands));
    runner.closeInput();
    engine.addFrameListener(runner);
    // The exit code is tested before a frame starts, so framesRun includes the frame in which the
    // script ended. The limit stops a script that never finishes from hanging the test.
    for (framesRun = 0; framesRun < maxFrames && !runner.exitCode(); ++framesRun) {
      clock.advance(1.0 / 60.0);
      engine.frame();
    }
    // The runner is local while the engine lives on, so it has to be unregistered before it goes
    // out of scope.
    engine.removeFrameListener(runner);
    // -1 means the frame limit was reached, distinct from the 0 and 1 that the tests expect of a
    // finished script.
    return runner.exitCode().value_or(-1);
  }

  // Declared before the engine, which is built from it: members are constructed in this order and
  // destroyed in reverse.
  engine::ManualClock clock;
  engine::Engine engine;
  long framesRun = 0;
};

TEST_F(ScriptRunnerTest, ExpectationsReadTheLiveGame) {
  engine.prefs().setInt("TotalXp", 500);
  GPCState::isNext = true;
  // An object that does not exist, Nowhere, counts as inactive instead of failing the script.
  EXPECT_EQ(run("frames 3\n"
                "expect text Label == \"frame 3\"\n"
                "expect fill Label == 0.25\n"
                "expect pref TotalXp == 500\n"
                "expect state GPC.isNext == true\n"
                "expect state GPC.isFail == 0\n"
                "expect active Label == true\n"
                "expect active Hidden == false\n"
                "expect active Nowhere == false\n"
                "expect scene == 0\n"
                "expect timescale == 1\n"
                "expect audiopaused == false\n"
                "quit\n"),
            0);
}

TEST_F(ScriptRunnerTest, AFalseExpectationNamesTheLineAndEndsWithOne) {
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  const int code = run("frames 1\n# a comment\nexpect pref TotalXp == 5\nquit\n");
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 1);
  EXPECT_NE(err.find("t.gds:3: expected pref TotalXp == 5, found no key \"TotalXp\""), std::string::npos) << err;
  EXPECT_NE(out.find("\"prefs\""), std::string::npos) << "a failure dumps the state";
}

TEST_F(ScriptRunnerTest, SinglePrecisionValuesCompareAsFloatsAndNumbersPrintInFull) {
  // 0.001f is not the double 0.001, so equality holds only if the comparison is made in single
  // precision.
  engine.time().setTimeScale(0.001f);
  engine.scene().createObject("Gauge").addComponent<Gauge>();
  EXPECT_EQ(run("expect timescale == 0.001\nexpect timescale < 0.0011\nexpect timescale > 0.0009\n"
                "expect fill Gauge == 0.1\nquit\n"),
            0);
  // The largest 32-bit int shows rounding at once: as a float it would be 2147483648, and with six
  // digits 2.14748e+09.
  engine.prefs().setInt("TotalXp", 2147483647);
  // 1e300 is beyond the range of a float, so that case also checks that a script's number is still
  // printed as itself when the game's value is single precision.
  const struct {
    std::string expectation;
    std::string message;
  } cases[] = {
      {"expect pref TotalXp == 5", "expected pref TotalXp == 5, found 2147483647"},
      {"expect timescale == 0.002", "expected timescale == 0.002, found 0.001"},
      {"expect timescale > 1e300", "expected timescale > 1e+300, found 0.001"},
      {"expect fill Gauge != 0.1", "expected fill Gauge != 0.1, found 0.1"},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(run(c.expectation + "\n"), 1) << c.expectation;
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    // The newline pins the end of the message: "found 0.1" followed by more digits, such as
    // 0.10000000149, would not match.
    EXPECT_NE(err.find("t.gds:1: " + c.message + "\n"), std::string::npos) << err;
  }
}

TEST_F(ScriptRunnerTest, UntilWaitsForItsConditionOrTimesOut) {
  // Frame 30 comes after half a second, well within the timeout of 5, and the expect that follows
  // still sees the same text.
  EXPECT_EQ(run("until text Label == \"frame 30\" timeout 5\nexpect text Label == \"frame 30\"\n"), 0);
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  EXPECT_EQ(run("until scene == 4 timeout 0.5\n"), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("t.gds:1: until scene"), std::string::npos);
  // 0.5 s times 60 is 30 frames, plus the one in which the timeout is noticed; the tolerance
  // covers rounding in the summed clock.
  EXPECT_NEAR(framesRun, 31, 1) << "half a second of 1/60 s frames";
}

TEST_F(ScriptRunnerTest, WaitsCountFramesRealAndGameTime) {
  EXPECT_EQ(run("frames 10\nquit\n"), 0);
  EXPECT_EQ(framesRun, 11) << "ten frames pass, quit runs at the start of the eleventh";

  EXPECT_EQ(run("wait 1\nquit\n"), 0);
  EXPECT_NEAR(framesRun, 61, 1);

  engine.time().setTimeScale(0.5f);
  EXPECT_EQ(run("wait-game 1\nquit\n"), 0);
  // One game second at scale 0.5 takes 2 real seconds, so 120 frames and one more for quit.
  EXPECT_NEAR(framesRun, 121, 1) << "one game second at half speed";

  // At 0.001 a game second would take 1000 real ones: the wait is capped.
  engine.time().setTimeScale(0.001f);
  EXPECT_EQ(run("wait-game 1\nquit\n"), 0);
  EXPECT_NEAR(framesRun, ScriptRunner::kMinGameWaitCap * 60, 2);
  // And the longest game wait ends within the longest wait of all.
  EXPECT_EQ(run("wait-game 3600\nquit\n", 300000), 0);
  // Uncapped, 3600 game seconds at 0.001 would take 3.6 million real ones. The raised limit of
  // 300000 frames allows 5000 seconds, and run() would return -1 if the wait outlasted it.
  EXPECT_NEAR(framesRun, kLongestWait * 60, 2);
}

TEST_F(ScriptRunnerTest, DumpWritesEveryKeyAndClassWideField) {
  testing_support::TempDir dir;
  engine.prefs().setInt("StarLevel0", 3);
  // Absolute, so the file can still be opened after the working folder is put back.
  const std::string file = (dir.path() / "state.json").string();
  // The parser keeps dump files relative, so run from the temporary folder.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  EXPECT_EQ(run("frames 2\ndump all state.json\nquit\n"), 0);
  // The working folder belongs to the whole process, so it is restored before the checks and
  // before the temporary folder is removed.
  std::filesystem::current_path(previous);

  std::ifstream in(file);
  const nlohmann::json dump = nlohmann::json::parse(in);
  EXPECT_EQ(dump["scene"], 0);
  // Two frames pass and the dump runs in the third, before the label's update, which is why the
  // text below is still "frame 2".
  EXPECT_EQ(dump["frame"], 3);
  EXPECT_EQ(dump["prefs"]["StarLevel0"], 3);
  EXPECT_EQ(dump["state"]["adInitialize.initializeOnce"], true);
  EXPECT_EQ(dump["state"]["MainMenuController.CurrentLevel"], 0);
  ASSERT_EQ(dump["ui"].size(), 1u);
  EXPECT_EQ(dump["ui"][0]["path"], "Label");
  EXPECT_EQ(dump["ui"][0]["text"], "frame 2");
  EXPECT_EQ(dump["objects"].size(), 1u) << "inactive objects stay out";
}

// Screenshots only counted: what matters is whether one is taken.
class CountingShots : public ScriptDevices {
 public:
  std::string screenshot(const std::string& file) override {
    taken.push_back(file);
    // An empty string lets the script carry on: the accepted screenshot case below ends with 0.
    return {};
  }
  std::vector<std::string> taken;
};

TEST_F(ScriptRunnerTest, WritesThroughALinkOutOfTheWorkingFolderAreRefused) {
  testing_support::TempDir work, elsewhere;
  namespace fs = std::filesystem;
  // "out" leads to another folder, "in" leads back into the working folder, and dangling.json
  // names a target that does not exist, so it cannot be judged by following it to a file.
  fs::create_directory(work.path() / "inside");
  fs::create_directory_symlink(elsewhere.path(), work.path() / "out");
  fs::create_directory_symlink(work.path() / "inside", work.path() / "in");
  fs::create_symlink(elsewhere.path() / "state.json", work.path() / "dangling.json");
  const auto previous = fs::current_path();
  fs::current_path(work.path());
  const struct {
    std::string script;
    std::string problem;  // empty: it is written
  } cases[] = {
      {"dump out/state.json", "t.gds:1: cannot write the dump: out/state.json leads outside the working folder, to " +
                                  (fs::canonical(elsewhere.path()) / "state.json").string()},
      {"dump dangling.json", "t.gds:1: cannot write the dump: dangling.json is a symbolic link"},
      {"screenshot out/shot.png", "t.gds:1: cannot write the screenshot: out/shot.png leads outside the working "
                                  "folder, to " + (fs::canonical(elsewhere.path()) / "shot.png").string()},
      {"dump in/state.json", ""},
      {"screenshot in/shot.png", ""},
  };
  for (const auto& c : cases) {
    // A new counter for each case, so the count below belongs to one script alone.
    CountingShots shots;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int code = run(c.script + "\nquit\n", shots);
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, c.problem.empty() ? 0 : 1) << c.script << ": " << err;
    if (!c.problem.empty()) {
      EXPECT_NE(err.find(c.problem), std::string::npos) << err;
    }
    // A refused screenshot must not reach the device at all, so the refusal has to come before the
    // call.
    EXPECT_EQ(shots.taken.size(), c.script.starts_with("screenshot") && c.problem.empty() ? 1u : 0u) << c.script;
  }
  fs::current_path(previous);
  EXPECT_TRUE(fs::is_empty(elsewhere.path())) << "nothing reached the folder outside";
  EXPECT_TRUE(fs::exists(work.path() / "inside" / "state.json")) << "a link that stays inside is fine";
}

}  // namespace
