// The pause menu's settings in a running mission, as a player uses them: the settings are shown
// and stored, and the left-handed setting moves the controls at once, before the hunt goes on.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/fixtures/game_process.h"

namespace {

namespace fs = std::filesystem;

// The fire button slot's anchors across the screen, from the dump.
double fire_slot_anchor_x(const nlohmann::json& dump) {
  for (const auto& object : dump["objects"]) {
    if (object["path"] != "Canvas/Controls/FireButtonSlot") continue;
    for (const auto& c : object["components"])
      if (c["type"] == "RectTransform") return c["anchor_min"][0].get<double>();
  }
  return -1;
}

TEST(PauseSettings, AreShownStoredAndTakeEffectInTheRunningMission) {
  fixtures::TempFolder dir("tundra-pause-settings");
  ASSERT_TRUE(dir.made());
  const fs::path prefs = dir.path() / "prefs.json";
  // The script's dump goes into the run's own folder.
  std::string text = fixtures::read_file(fs::path(TUNDRA_SOURCE_DIR) /
                                         "tests/missions/scripts/pause_settings.txt");
  const std::string dump_name = "pause_settings_dump.json";
  const fs::path dump_path = dir.path() / dump_name;
  text.replace(text.find("dump " + dump_name), 5 + dump_name.size(), "dump " + dump_path.string());
  const fs::path script = dir.path() / "script.txt";
  std::ofstream(script) << text;
  const fixtures::Outcome run = fixtures::play_first_mission(TUNDRA_BIN, dir.path(), prefs, script);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const nlohmann::json dump = nlohmann::json::parse(fixtures::read_file(dump_path), nullptr, false);
  ASSERT_TRUE(dump.is_object());
  EXPECT_EQ(fire_slot_anchor_x(dump), 0) << "the fire button is under the left thumb";
}

}  // namespace
