// The first ordinary mission played through the touch controls, as a player plays it: the script
// accepts the objective, turns the view with the look pad, fires the fire button and finishes with
// the bullet-camera button; the reward screen then pays its coins into the saved store.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/fixtures/game_process.h"

namespace {

namespace fs = std::filesystem;

TEST(FirstMission, ClearedThroughTheControlsPaysTheRewardIntoTheSavedStore) {
  fixtures::TempFolder dir("tundra-first-mission");
  ASSERT_TRUE(dir.made());
  const fs::path prefs = dir.path() / "prefs.json";
  const fs::path script =
      fs::path(TUNDRA_SOURCE_DIR) / "tests/missions/scripts/clear_first_mission.txt";
  const fixtures::Outcome run = fixtures::run_game(
      TUNDRA_BIN, dir.path(),
      "--headless --width 1280 --height 720 --frame-dt 0.0166667 --seed 1 --mission ordinary:0 "
      "--gun 0 --prefs " +
          prefs.string() + " --script " + script.string());
  ASSERT_EQ(run.exit_code, 0) << run.err;

  // Three body kills at 50 coins each, and the reward screen's 100.
  const nlohmann::json saved = nlohmann::json::parse(fixtures::read_file(prefs), nullptr, false);
  ASSERT_TRUE(saved.is_object()) << fixtures::read_file(prefs);
  EXPECT_EQ(saved.value("CoinsAded", 0), 250) << saved.dump();
}

}  // namespace
