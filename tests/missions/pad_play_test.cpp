// The game played with a game controller, fed to the input as the platform feeds one: the first
// mission to its first kill (and a pause when the controller goes), and the menu's options.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/fixtures/game_process.h"

namespace {

namespace fs = std::filesystem;

struct PadCase {
  const char* name;
  const char* script;  // under tests/missions/scripts/
  const char* start;   // the run's first scene or mission
  const char* store;   // the store the run starts from
};

void PrintTo(const PadCase& c, std::ostream* out) {
  *out << c.name;
}

class PadPlay : public ::testing::TestWithParam<PadCase> {};

TEST_P(PadPlay, ScriptRunsToItsEnd) {
  const PadCase& c = GetParam();
  fixtures::TempFolder dir("tundra-pad-play");
  ASSERT_TRUE(dir.made());
  const fs::path prefs = dir.path() / "prefs.json";
  std::ofstream(prefs) << c.store;
  const fs::path script = fs::path(TUNDRA_SOURCE_DIR) / "tests/missions/scripts" / c.script;
  const fixtures::Outcome run = fixtures::run_game(
      TUNDRA_BIN, dir.path(),
      std::string("--headless --width 1280 --height 720 --frame-dt 0.0166667 --seed 1 --gun 0 ") +
          c.start + " --prefs " + prefs.string() + " --script " + script.string());
  EXPECT_EQ(run.exit_code, 0) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, PadPlay,
    ::testing::Values(PadCase{"FirstKillThenLostPadPauses", "pad_first_kill.txt",
                              "--mission ordinary:0", "{}"},
                      PadCase{"MenuOptionsAndBack", "pad_menu.txt", "--scene 1",
                              R"({"CoinsAded": 1850, "gunbuy0": 1, "gunbuy1": 1, "Unlock0": 1,
                                  "Unlock1": 1, "Unlock2": 1, "unlock": 1, "updated": 1})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
