// The first ordinary mission played through the touch controls, as a player plays it: each script
// accepts the objective, turns the view with the look pad, fires the fire button and finishes with
// the bullet-camera button (at the last deer's body, at its head, or after a camera shot that
// missed); the reward screen then pays its coins into the saved store.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/fixtures/game_process.h"

namespace {

namespace fs = std::filesystem;

struct ScriptCase {
  const char* name;
  const char* script;  // under tests/missions/scripts/
  int coins;           // in the store at the end
};

void PrintTo(const ScriptCase& c, std::ostream* out) {
  *out << c.name;
}

class FirstMission : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(FirstMission, ClearedThroughTheControlsPaysTheRewardIntoTheSavedStore) {
  const ScriptCase& c = GetParam();
  fixtures::TempFolder dir("tundra-first-mission");
  ASSERT_TRUE(dir.made());
  const fs::path prefs = dir.path() / "prefs.json";
  const fs::path script = fs::path(TUNDRA_SOURCE_DIR) / "tests/missions/scripts" / c.script;
  const fixtures::Outcome run = fixtures::play_first_mission(TUNDRA_BIN, dir.path(), prefs, script);
  ASSERT_EQ(run.exit_code, 0) << run.err;

  const nlohmann::json saved = nlohmann::json::parse(fixtures::read_file(prefs), nullptr, false);
  ASSERT_TRUE(saved.is_object()) << fixtures::read_file(prefs);
  EXPECT_EQ(saved.value("CoinsAded", 0), c.coins) << saved.dump();
}

// Kills pay 50 coins (100 for a head shot) and the reward screen 100.
INSTANTIATE_TEST_SUITE_P(
    Scripts, FirstMission,
    ::testing::Values(ScriptCase{"ThreeBodyKills", "clear_first_mission.txt", 250},
                      // The last deer by a bullet-camera head shot.
                      ScriptCase{"CameraHeadShot", "head_shot_first_mission.txt", 300},
                      // The first camera shot goes over the deer; the hunt comes back and the
                      // second one kills it.
                      ScriptCase{"CameraShotMissedThenTakenAgain",
                                 "camera_shot_missed_first_mission.txt", 250}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
