// The frame loop on the headless platform, and script lines that look at the game it runs.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/exit_codes.h"
#include "app/run_loop.h"
#include "app/script.h"
#include "runtime/content/content.h"
#include "runtime/core/engine.h"
#include "runtime/prefs/prefs.h"
#include "tests/fixtures/temp_folder.h"

namespace {

using app::LoopEnd;
using app::LoopSettings;
using app::RunLoop;

// Scene 0: Root with Shown and Hidden (inactive) holding Deep; scene 1: Other; no other scene.
bool build_test_scene(int index, rt::Scene& scene) {
  if (index == 1) {
    scene.create_object("Other");
    return true;
  }
  // Any index other than 0 and 1 is refused; the failed-scene test asks for 7 to get here.
  if (index != 0) return false;
  rt::Object* root = scene.create_object("Root");
  scene.create_object("Shown", root);
  rt::Object* hidden = scene.create_object("Hidden", root);
  scene.create_object("Deep", hidden);
  // Only Hidden is switched off. Deep is never touched itself, so the expects that find
  // Root/Hidden/Deep inactive prove that the state of a parent counts.
  hidden->set_active(false);
  return true;
}

// Gives each test its own engine on a headless platform, with preferences stored in a temporary
// folder. The engine and the global preferences pointer refer to objects owned here, so the order
// of setup and teardown matters.
class Loop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp.made());
    folder = temp.path();
    store = std::make_unique<rt::Prefs>((folder / "prefs.json").string());
    rt::set_prefs(store.get());
    platform = rt::make_headless_platform();
    std::string error;
    ASSERT_TRUE(platform->open(rt::PlatformOptions{rt::PlatformKind::kHeadless}, error)) << error;
    engine = std::make_unique<rt::Engine>();
    engine->add_system(platform.get());
    engine->set_scene_builder(build_test_scene);
    // This only asks for the scene. It is there once a frame has run, which is why the scripts
    // below begin with "frames 1" before they look at objects.
    engine->load_scene(0);
  }
  void TearDown() override {
    // The engine goes first, while the platform it was given as a system and the preferences are
    // still alive.
    engine.reset();
    // The global pointer must be cleared before the fixture destroys the store it points to.
    rt::set_prefs(nullptr);
  }
  // A new loop counts its frames from zero, even though loops made in one test share the engine.
  // The default has 0.02 s frames and no frame limit.
  RunLoop make_loop(LoopSettings settings = {0.02, std::nullopt}) {
    return RunLoop(*engine, *platform, settings);
  }
  // Parses and runs `text` on a loop of 0.02 s frames.
  app::ScriptResult run(const std::string& text) {
    app::Script script;
    std::string error;
    EXPECT_TRUE(app::parse_script(text, "s.txt", script, error)) << error;
    // The loop is new on each call but the engine is not, so the scene and a pending load carry
    // over from one script to the next.
    RunLoop loop = make_loop();
    return app::run_script(script, loop);
  }

  fixtures::TempFolder temp{"tundra-loop"};
  std::filesystem::path folder;
  std::unique_ptr<rt::Prefs> store;
  std::unique_ptr<rt::Platform> platform;
  std::unique_ptr<rt::Engine> engine;
};

TEST_F(Loop, WaitRunsWholeFramesCoveringTheSeconds) {
  struct Case {
    double frame_dt;
    double seconds;
    int64_t frames;
  };
  // A part of a frame is rounded up: 0.03 s at 0.02 is 1.5 frames, so 2 run. A whole quotient must
  // not gain a frame through floating-point error: 1 s at 1/60 is 60, not 61.
  const std::vector<Case> cases = {
      {0.02, 1.0, 50}, {1.0 / 60, 1.0, 60}, {0.02, 0.03, 2}, {0.1, 0.25, 3}, {0.02, 0, 0},
  };
  for (const Case& c : cases) {
    RunLoop loop = make_loop({c.frame_dt, std::nullopt});
    EXPECT_TRUE(loop.run_seconds(c.seconds));
    EXPECT_EQ(loop.frames_run(), c.frames) << c.seconds << " s at " << c.frame_dt;
  }
}

TEST_F(Loop, WaitWithoutAFixedFrameTimeCountsRealSeconds) {
  RunLoop loop = make_loop({std::nullopt, std::nullopt});
  const auto begin = std::chrono::steady_clock::now();
  EXPECT_TRUE(loop.run_seconds(0.05));
  // Only a lower bound holds here, because the last frame may end after the requested time.
  EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(), 0.05);
  EXPECT_GE(loop.frames_run(), 1);
}

TEST_F(Loop, MaxFramesEndsTheRun) {
  RunLoop loop = make_loop({0.02, 10});
  EXPECT_FALSE(loop.run_frames(25));
  EXPECT_EQ(loop.frames_run(), 10);
  EXPECT_EQ(loop.end(), LoopEnd::kMaxFrames);
  // Nothing calls quit here, so this returns only because the loop remembers that it has ended.
  loop.run_to_end();
  EXPECT_EQ(loop.frames_run(), 10);
}

TEST_F(Loop, NoFrameRunsWithMaxFramesZero) {
  RunLoop loop = make_loop({0.02, 0});
  // The limit is checked before a frame, not after it; otherwise one frame would run.
  EXPECT_FALSE(loop.run_frames(1));
  EXPECT_EQ(loop.frames_run(), 0);
}

TEST_F(Loop, QuitEndsTheRunAfterItsFrame) {
  RunLoop loop = make_loop();
  EXPECT_TRUE(loop.run_frames(3));
  engine->quit();
  // The quit came between two runs, so this call ends without counting a further frame and the
  // total stays 3.
  EXPECT_FALSE(loop.run_frames(1));
  EXPECT_EQ(loop.end(), LoopEnd::kQuit);
  EXPECT_EQ(loop.frames_run(), 3);
}

TEST_F(Loop, SceneThatCannotBeBuiltEndsTheRun) {
  engine->load_scene(7);
  RunLoop loop = make_loop();
  EXPECT_FALSE(loop.run_frames(5));
  EXPECT_EQ(loop.end(), LoopEnd::kSceneFailed);
  // The frame in which the build fails is counted; the other four of the five do not run.
  EXPECT_EQ(loop.frames_run(), 1);
}

TEST_F(Loop, PassingExpectsRunToTheEnd) {
  // SetUp made this store the global one, so the script sees the value without a save. The key
  // Never is not set and reads as 0.
  store->set_int("Coins", 150);
  const auto result =
      run("frames 1\n"
          "expect-scene 0\n"
          "expect-active Root/Shown\n"
          "expect-inactive Root/Hidden\n"
          "expect-inactive Root/Hidden/Deep\n"
          "expect-pref Coins 150\n"
          "expect-pref Never 0\n");
  EXPECT_EQ(result.exit_code, app::kExitOk);
  EXPECT_EQ(result.failure, "");
}

TEST_F(Loop, FailedExpectNamesLineExpectedAndFound) {
  store->set_int("Coins", 5);
  // A missing object fails expect-inactive too, so a mistyped path cannot pass as inactive. An
  // unset preference compares as 0, and the message adds "(not set)" to tell it from a stored 0.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"expect-scene 1", "expected scene 1, found scene 0"},
      {"expect-active Root/Hidden", "expected Root/Hidden active, found it inactive"},
      {"expect-active Root/Hidden/Deep", "expected Root/Hidden/Deep active, found it inactive"},
      {"expect-inactive Root/Shown", "expected Root/Shown inactive, found it active"},
      {"expect-active Root/Gone", "expected Root/Gone active, found no such object"},
      {"expect-inactive Gone", "expected Gone inactive, found no such object"},
      {"expect-pref Coins 6", "expected preference Coins = 6, found 5"},
      {"expect-pref Gems 1", "expected preference Gems = 1, found 0 (not set)"},
  };
  for (const auto& [line, message] : cases) {
    const auto result = run("frames 1\n" + line + "\nframes 1\n");
    EXPECT_EQ(result.exit_code, app::kExitExpectFailed) << line;
    EXPECT_EQ(result.failure, "s.txt:2: " + line + ": " + message);
  }
}

TEST_F(Loop, ExpectSceneSeesALoadOnlyAfterTheNextFrame) {
  const auto result = run("frames 1\nexpect-scene 0\n");
  ASSERT_EQ(result.exit_code, app::kExitOk) << result.failure;
  engine->load_scene(1);
  // Scene 0 is still current when this script starts; its one frame brings in scene 1.
  EXPECT_EQ(run("expect-scene 0\nframes 1\nexpect-scene 1\nexpect-active Other\n").failure, "");
}

TEST_F(Loop, DumpWritesTheStateAndFailsOnAnUnwritablePath) {
  const std::string file = (folder / "out" / "state.json").string();
  ASSERT_EQ(run("frames 2\ndump " + file + "\n").exit_code, app::kExitOk);
  std::ifstream in(file);
  ASSERT_TRUE(in) << file;
  const rt::Json dump = rt::Json::parse(in);
  EXPECT_EQ(dump["scene"], 0);
  const std::string blocked = (folder / "prefs.json").string();  // a file, not a folder
  // Saving puts a real file at the blocked path, so the dump cannot create a folder of that name.
  store->save();
  const auto result = run("dump " + blocked + "/state.json\n");
  EXPECT_EQ(result.exit_code, app::kExitBadInput);
  EXPECT_EQ(result.failure.rfind("s.txt:1: dump ", 0), 0u) << result.failure;
}

TEST_F(Loop, ScreenshotOfAHeadlessRunStopsTheScriptWithTheReason) {
  const auto result = run("frames 1\nscreenshot " + (folder / "shot.png").string() + "\n");
  EXPECT_EQ(result.exit_code, app::kExitBadInput);
  EXPECT_NE(result.failure.find("--offscreen"), std::string::npos) << result.failure;
}

}  // namespace
