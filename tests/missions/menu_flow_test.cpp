// The game's own menu scene driven through its buttons by scripts in the built game, headless, on
// a store of the test's own: the first hunt from an empty store, the locks, buying guns, the
// upgrade offer, the options kept across runs, and the wiring of the menu and the reward screen.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "tests/fixtures/game_process.h"

namespace {

namespace fs = std::filesystem;
using fixtures::read_file;
using fixtures::write_file;
using nlohmann::json;

// The paths of the menu scene's controls the scripts tap.
constexpr const char* kPlay = "Canvas/MainMenu/Play";
constexpr const char* kOrdinary = "Canvas/TrackSelection/Ordinary";
constexpr const char* kHuntButton = "Canvas/GunScreen/Select";

class MenuFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.made());
    dir = folder.path();
  }

  // Runs `script` headless on the game's own content and the test's store and folders; `args`
  // are more flags. Returns the exit code; `err` gets stderr.
  int run(const std::string& script, const std::string& args = "") {
    write_file(dir / "run.txt", script);
    const fixtures::Outcome o =
        fixtures::run_game(TUNDRA_BIN, dir,
                           "--headless --frame-dt 0.02 --prefs " + prefs().string() + " --script " +
                               (dir / "run.txt").string() + " " + args);
    err = o.err;
    return o.exit_code;
  }
  // Runs `script` on the menu scene, the way the launch splash opens it.
  int menu(const std::string& script) { return run(script, "--scene 1"); }
  // Writes the store a player with this progress would have.
  void store(const std::string& values) { write_file(prefs(), values); }
  // The state dump the script line `dump` wrote.
  json dump() const { return json::parse(read_file(dir / "dump.json")); }
  std::string dump_line() const { return "dump " + (dir / "dump.json").string() + "\n"; }
  fs::path prefs() const { return dir / "prefs.json"; }

  fixtures::TempFolder folder{"tundra-menu"};
  fs::path dir;
  std::string err;
};

// The fields of the first component of `type` in a dump, or null.
json component(const json& dump, const std::string& type) {
  for (const auto& object : dump["objects"]) {
    for (const auto& c : object["components"]) {
      if (c["type"] == type) return c;
    }
  }
  return nullptr;
}

std::string tap(const std::string& path) {
  return "tap " + path + "\n";
}

TEST_F(MenuFlow, FirstStartReachesOrdinaryMissionOne) {
  const std::string script =
      "wait 1.1\n"  // the launch splash
      "expect-scene 1\n"
      "expect-active Canvas/MainMenu/Sarah\n"
      "expect-text Canvas/MainMenu/MissionChip/MissionLine \"mission : 1 /13\"\n" +
      tap(kPlay) +
      "expect-active Canvas/TrackSelection/NextMission/Objective1\n"
      "expect-inactive Canvas/TrackSelection/NextMission/Objective2\n" +
      tap(kOrdinary) + tap("Canvas/OrdinaryMissions/Grid/Mission1") +
      "expect-active Canvas/GunScreen/Spec1\n"
      "expect-active GunStage/Turntable/Gun1\n" +
      tap(kHuntButton) +
      "expect-active Canvas/Loading\n"
      "wait 3.1\n"
      "expect-scene 2\n"
      "frames 1\n"
      "expect-text Canvas/HUD/Title \"Alaska chapeter 1\"\n";
  EXPECT_EQ(run(script), 0) << err;
}

struct LockCase {
  const char* name;
  const char* store;
  const char* script;
};

void PrintTo(const LockCase& c, std::ostream* out) {
  *out << c.name;
}

class MenuLocks : public MenuFlow, public ::testing::WithParamInterface<LockCase> {};

TEST_P(MenuLocks, FollowTheClearedMarks) {
  store(GetParam().store);
  EXPECT_EQ(menu(GetParam().script), 0) << err;
}

// A locked mission's lock takes the tap; a cleared mission opens the next one. The elite track
// answers with its notice until it is open.
INSTANTIATE_TEST_SUITE_P(
    Menu, MenuLocks,
    ::testing::Values(
        LockCase{"LockedMissionStaysShut", "{}",
                 "frames 2\ntap Canvas/MainMenu/Play\ntap Canvas/TrackSelection/Ordinary\n"
                 "tap Canvas/OrdinaryMissions/Grid/Mission2\nexpect-inactive Canvas/GunScreen\n"
                 "expect-active Canvas/OrdinaryMissions\n"},
        LockCase{"ClearedMissionOpensTheNext", R"({"Unlock0": 1})",
                 "frames 2\ntap Canvas/MainMenu/Play\ntap Canvas/TrackSelection/Ordinary\n"
                 "expect-inactive Canvas/OrdinaryMissions/Grid/Lock2\n"
                 "expect-active Canvas/OrdinaryMissions/Grid/Lock3\n"
                 "tap Canvas/OrdinaryMissions/Grid/Mission2\nexpect-active Canvas/GunScreen\n"},
        LockCase{"LockedEliteShowsItsNotice", "{}",
                 "frames 2\ntap Canvas/MainMenu/Play\ntap Canvas/TrackSelection/Elite\n"
                 "expect-active Canvas/TrackSelection/EliteNotice\n"
                 "expect-inactive Canvas/EliteMissions\n"
                 "tap Canvas/TrackSelection/EliteNotice/Card/Ok\n"
                 "expect-inactive Canvas/TrackSelection/EliteNotice\n"},
        LockCase{"OpenEliteListsItsMissions", R"({"unlock": 1, "Unlockj0": 1})",
                 "frames 2\ntap Canvas/MainMenu/Play\n"
                 "expect-inactive Canvas/TrackSelection/Elite/EliteLock\n"
                 "tap Canvas/TrackSelection/Elite\nexpect-active Canvas/EliteMissions\n"
                 "expect-inactive Canvas/EliteMissions/Grid/Lock2\n"
                 "tap Canvas/EliteMissions/Grid/Mission2\nexpect-active Canvas/GunScreen\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuFlow, GunShopBuysWhatTheBalanceCoversAndOffersBonusCoins) {
  store(R"({"CoinsAded": 700, "lodgebonus": 1})");
  const std::string script =
      "frames 2\n" + tap(kPlay) + tap(kOrdinary) + tap("Canvas/OrdinaryMissions/Grid/Mission1") +
      tap("Canvas/GunScreen/Browse/Next") +
      "expect-active Canvas/GunScreen/Buy\nexpect-inactive Canvas/GunScreen/Select\n"
      "expect-text Canvas/GunScreen/PriceTag/Price 600\n" +
      tap("Canvas/GunScreen/Buy") +
      "expect-pref gunbuy1 1\nexpect-pref CoinsAded 100\nexpect-text Canvas/Coins/Cash 100\n"
      "expect-active Canvas/GunScreen/Select\n" +
      tap("Canvas/GunScreen/Browse/Next") + tap("Canvas/GunScreen/Buy") +
      "expect-active Canvas/GunScreen/BonusCoins\nexpect-inactive GunStage/Turntable/Gun3\n" +
      tap("Canvas/GunScreen/BonusCoins/Card/Ready/Take") +
      "expect-pref CoinsAded 1100\nexpect-pref lodgebonus 0\n"
      "expect-active GunStage/Turntable/Gun3\nexpect-inactive Canvas/GunScreen/BonusCoins\n" +
      // The bonus is used up until the next cleared mission: the panel says how to earn it.
      tap("Canvas/GunScreen/Browse/Next") + tap("Canvas/GunScreen/Buy") +
      "expect-active Canvas/GunScreen/BonusCoins/Card/Waiting\n"
      "expect-inactive Canvas/GunScreen/BonusCoins/Card/Ready\n" +
      tap("Canvas/GunScreen/BonusCoins/Card/Waiting/Ok") +
      "expect-pref CoinsAded 1100\nexpect-inactive Canvas/GunScreen/BonusCoins\n";
  EXPECT_EQ(menu(script), 0) << err;
}

// The shop from the main menu: a refused purchase says what is missing and leads nowhere else, an
// owned upgrade says so and takes nothing, and Back returns to the main menu.
TEST_F(MenuFlow, TheShopFromTheMainMenuSaysWhatIsMissingAndBackGoesHome) {
  store(R"({"CoinsAded": 700, "zoom": 1})");
  const std::string script = "frames 2\n" + tap("Canvas/MainMenu/Shop") +
                             "expect-active Canvas/Shop/ZoomCard/Buy/Owned\n"
                             "expect-inactive Canvas/Shop/ZoomCard/Buy/Price\n"
                             "expect-active Canvas/Shop/PowerCard/Buy/Price\n" +
                             tap("Canvas/Shop/ZoomCard/Buy") + "expect-pref CoinsAded 700\n" +
                             tap("Canvas/Shop/PowerCard/Buy") +
                             "expect-active Canvas/Shop/Refused\n"
                             "expect-text Canvas/Shop/Refused/Text \"You need 1000 coins\"\n"
                             "expect-inactive Canvas/GunScreen\nexpect-pref CoinsAded 700\n" +
                             tap("Canvas/Shop/Back") +
                             "expect-active Canvas/MainMenu\nexpect-inactive Canvas/Shop\n"
                             "expect-inactive Canvas/GunScreen\n";
  EXPECT_EQ(menu(script), 0) << err;
}

TEST_F(MenuFlow, UpgradeOfferComesBeforeMissionFourOnce) {
  store(R"({"Unlock0": 1, "Unlock1": 1, "Unlock2": 1})");
  const std::string script =
      "frames 2\n" + tap(kPlay) + tap(kOrdinary) + tap("Canvas/OrdinaryMissions/Grid/Mission4") +
      tap(kHuntButton) + "expect-active Canvas/UpgradeOffer\nexpect-inactive Canvas/Loading\n" +
      tap("Canvas/UpgradeOffer/Card/NoThanks") +
      "expect-pref updated 1\nexpect-active Canvas/Loading\n"
      "wait 3.1\nframes 1\nexpect-scene 2\nexpect-text Canvas/HUD/Title \"Alaska chapeter 4\"\n";
  EXPECT_EQ(menu(script), 0) << err;
}

// The options card is laid out on the 1280 x 720 screen: the sliders' tracks run from x 550 to
// 890, the sensitivity one at y 220 and the volume one at y 312 (pixels from the top-left).
TEST_F(MenuFlow, OptionsAreStoredAndShownAgainAfterARestart) {
  const std::string set = "frames 2\n" + tap("Canvas/MainMenu/Options") +
                          "expect-text Canvas/Options/Card/Sensitivity/Value 5\n"
                          "expect-text Canvas/Options/Card/Volume/Value 10\n"
                          "tap 822 220\ntap 652 312\n" +
                          tap("Canvas/Options/Card/Mute/Toggle") +
                          tap("Canvas/Options/Card/LeftHanded/Toggle") +
                          "expect-pref sensitivity 8\nexpect-pref volume 3\nexpect-pref mute 1\n"
                          "expect-pref lefthanded 1\n";
  ASSERT_EQ(menu(set), 0) << err;
  const std::string shown = "frames 2\n" + tap("Canvas/MainMenu/Options") +
                            "expect-text Canvas/Options/Card/Sensitivity/Value 8\n"
                            "expect-text Canvas/Options/Card/Volume/Value 3\n"
                            "expect-active Canvas/Options/Card/Mute/Toggle/Tick\n"
                            "expect-active Canvas/Options/Card/LeftHanded/Toggle/Tick\n" +
                            tap("Canvas/Options/Card/Mute/Toggle") + "expect-pref mute 0\n" +
                            tap("Canvas/Options/Back") + "expect-active Canvas/MainMenu\n";
  EXPECT_EQ(menu(shown), 0) << err;
}

// Every reference of the menu is set, its lists cover every index the menu reads, and the
// objective of each ordinary mission is the statement its mission scene shows.
TEST_F(MenuFlow, MenuIsWiredToEveryScreenAndMission) {
  ASSERT_EQ(menu("frames 1\n" + dump_line()), 0) << err;
  const json m = component(dump(), "MainMenu");
  ASSERT_TRUE(m.is_object());
  for (const auto& [field, value] : m.items()) {
    if (field == "type" || field == "enabled") continue;
    EXPECT_FALSE(value.is_null()) << field << " is not set";
    if (!value.is_array()) continue;
    for (const auto& entry : value) {
      EXPECT_FALSE(entry.is_null()) << field << " has an empty entry";
    }
  }
  EXPECT_EQ(m["guns"].size(), 7u);
  EXPECT_EQ(m["Gunspecfic"].size(), 7u);
  EXPECT_EQ(m["GunsPrices"].size(), 7u);
  EXPECT_EQ(m["gunNo"], 6);
  EXPECT_EQ(m["GunsPrices"][0], 0) << "the first gun is free";
  EXPECT_EQ(m["locks"].size(), 20u);
  EXPECT_EQ(m["locks2"].size(), 20u);

  const json ordinary =
      json::parse(read_file(fs::path(TUNDRA_SOURCE_DIR) / "content/scenes/ordinary.json"));
  json gm;
  for (const auto& object : ordinary["objects"]) {
    for (const auto& c : object.value("components", json::array())) {
      if (c["type"] == "GameManager") gm = c;
    }
  }
  ASSERT_TRUE(gm.is_object()) << "no GameManager in the ordinary scene";
  ASSERT_EQ(m["ObjeTexts"].size(), gm["mission_statment"].size());
  const json menu_state = dump();
  const std::string mission_text = ordinary.dump();
  for (size_t i = 0; i < m["ObjeTexts"].size(); ++i) {
    std::string objective;
    for (const auto& object : menu_state["objects"]) {
      if (object["path"] != m["ObjeTexts"][i].get<std::string>() + "/Text") continue;
      for (const auto& c : object["components"]) {
        if (c["type"] == "Text") objective = c["text"];
      }
    }
    const std::string prefix = "Mission " + std::to_string(i + 1) + ":  ";
    ASSERT_EQ(objective.rfind(prefix, 0), 0u) << objective;
    const std::string statement =
        objective.substr(prefix.size(), objective.find('\n') - prefix.size());
    EXPECT_NE(mission_text.find("\"text\":\"" + statement + "\""), std::string::npos)
        << "mission " << i + 1 << ": " << statement;
  }
}

struct RewardCase {
  const char* mission;
  const char* notice_on;   // the notice this track's scene sets
  const char* notice_off;  // one it leaves empty
};

void PrintTo(const RewardCase& c, std::ostream* out) {
  *out << c.mission;
}

class RewardScreen : public MenuFlow, public ::testing::WithParamInterface<RewardCase> {};

// The level-clear panel of each mission scene carries the reward screen with its texts, three
// panels to choose from, the objects it reveals, and the notices of its own track only.
TEST_P(RewardScreen, IsWiredOnTheLevelClearPanel) {
  ASSERT_EQ(run("frames 1\n" + dump_line(), std::string("--mission ") + GetParam().mission), 0)
      << err;
  const json r = component(dump(), "ClearReward");
  ASSERT_TRUE(r.is_object());
  for (const char* text : {"kill", "bodyshot", "headshot", "totalcash", "earncash"})
    EXPECT_TRUE(r[text].is_string()) << text;
  EXPECT_EQ(r["ads"].size(), 3u);
  EXPECT_GE(r["Myobjects"].size(), 5u);
  EXPECT_TRUE(r[GetParam().notice_on].is_string());
  EXPECT_TRUE(r[GetParam().notice_off].is_null());
}

INSTANTIATE_TEST_SUITE_P(Tracks, RewardScreen,
                         ::testing::Values(RewardCase{"ordinary:0", "unlock_new", "Elite_end"},
                                           RewardCase{"elite:0", "Elite_end", "unlock_new"}),
                         [](const auto& info) {
                           return std::string(info.param.mission).substr(0, 5) == "elite"
                                      ? std::string("Elite")
                                      : std::string("Ordinary");
                         });

}  // namespace
