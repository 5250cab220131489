// The autoplay bot: its report lines, the view angles it aims by, and whole runs of the built game
// on the game's own content from a fresh preference store.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>

#include "app/autoplay_aim.h"
#include "app/autoplay_hunt.h"
#include "app/autoplay_report.h"
#include "tests/fixtures/game_process.h"

namespace {

namespace fs = std::filesystem;
using app::MissionReport;
using fixtures::Outcome;
using fixtures::read_file;

TEST(AutoplayReport, LinesHaveTheDocumentedForm) {
  const std::vector<std::pair<MissionReport, std::string>> cases = {
      {{false, 0, true, 3, 1, 350, 6.754, 9.126, 0.151, 3},
       "autoplay: ordinary:0 cleared kills=3 head=1 coins=350 game_s=6.75 play_s=9.13 "
       "real_s=0.15 stars=3"},
      {{true, 10, false, 0, 0, 0, 150, 150, 2, 0},
       "autoplay: elite:10 failed kills=0 head=0 coins=0 game_s=150.00 play_s=150.00 "
       "real_s=2.00 stars=0"},
  };
  for (const auto& [report, line] : cases)
    EXPECT_EQ(app::mission_line(report), line);
}

TEST(AutoplayReport, SummaryCountsEachMissionClearedOnceAndEveryFailedAttempt) {
  const std::vector<MissionReport> reports = {
      {false, 0, true, 3, 0, 250, 7, 9, 0.2, 2},
      {false, 1, false, 2, 0, 100, 30, 31, 1, 0},  // failed, then cleared on the second attempt
      {false, 1, true, 4, 1, 350, 8, 12, 0.3, 3},
      {true, 1, true, 4, 0, 300, 8, 10, 0.3, 1},  // elite 1 is not ordinary 1
  };
  EXPECT_EQ(app::missions_cleared(reports), 3);
  EXPECT_EQ(app::summary_line(reports, 24, 12.5),
            "autoplay: 3 of 24 missions cleared failed_attempts=1 kills=13 head=1 coins=1000 "
            "game_s=53.00 play_s=62.00 real_s=12.50 stars=6");
}

// A person's hand: steadier held still and crouched, shakier just after a flick, never still.
TEST(AutoplayAim, APersonsSwayNeverSettlesToNothing) {
  const app::HumanLimits h;
  struct Case {
    const char* what;
    double held_s;
    bool crouched;
    float snap_deg;
    double since_on_s;
    float reach;
  };
  const float steady = h.sway_deg * h.steady_share;
  const std::vector<Case> cases = {
      {"just on, standing", 0, false, 0, 0, h.sway_deg},
      {"held long, standing", 60, false, 0, 60, steady},
      {"held long, crouched", 60, true, 0, 60, steady * h.crouch_share},
      {"half settled", h.settle_s / 2, false, 0, 1, h.sway_deg * (1 + h.steady_share) / 2},
      {"after a flick of 90 degrees", 0, false, 90, 0, h.sway_deg + h.snap_deg},
      {"a small turn shakes less", 0, false, 15, 0, h.sway_deg + h.snap_deg / 2},
      {"the flick still on its way", 0, false, 90, -1, h.sway_deg + h.snap_deg},
      {"the flick worn off", 0, false, 90, h.snap_settle_s, h.sway_deg},
  };
  for (const Case& c : cases) {
    const float reach = app::sway_reach(h, c.held_s, c.crouched, c.snap_deg, c.since_on_s);
    EXPECT_NEAR(reach, c.reach, 1e-5f) << c.what;
    EXPECT_GT(reach, 0.1f) << c.what;
  }
}

// The line-up before a person's shot: a slip off the target of up to the grace keeps the time
// gathered, a longer one starts it again (a swaying hand on a far deer slips often).
TEST(AutoplayAim, LineUpForgivesAMomentsSlipOnly) {
  constexpr double kGrace = 0.25;
  struct Case {
    const char* what;
    std::vector<std::pair<double, bool>> frames;  // clock, resting on the target
    double held_at_end;
  };
  const std::vector<Case> cases = {
      {"rests throughout", {{0, true}, {0.5, true}, {1, true}}, 1},
      {"a slip of 0.2 s", {{0, true}, {0.4, false}, {0.6, true}, {1, true}}, 1},
      {"slips of 0.2 s again and again",
       {{0, true}, {0.3, false}, {0.5, true}, {0.7, false}, {0.9, true}, {1.2, true}},
       1.2},
      {"a slip of 0.3 s", {{0, true}, {0.4, false}, {0.7, true}, {1, true}}, 0.3},
      {"off the target", {{0, true}, {0.4, false}, {1, false}}, 0},
      {"never on it", {{0, false}, {1, false}}, 0},
  };
  for (const Case& c : cases) {
    app::LineUp line_up;
    for (const auto& [clock, resting] : c.frames)
      line_up.update(resting, clock, kGrace);
    EXPECT_NEAR(line_up.held_s(c.frames.back().first), c.held_at_end, 1e-9) << c.what;
  }
}

TEST(AutoplayAim, ViewAnglesFollowTheGamesAxes) {
  // Left-handed, y up, +z forward: yaw turns clockwise seen from above, pitch looks up.
  struct Case {
    rt::Vec3 direction;
    float yaw, pitch;
  };
  const std::vector<Case> cases = {
      {{0, 0, 1}, 0, 0},  {{1, 0, 0}, 90, 0},      {{-1, 0, 0}, -90, 0},
      {{0, 1, 1}, 0, 45}, {{0, -1, -1}, 180, -45},
  };
  for (const Case& c : cases) {
    const app::ViewAngles a = app::angles_of(c.direction);
    EXPECT_NEAR(std::abs(rt::delta_angle(a.yaw, c.yaw)), 0, 1e-3) << c.yaw;
    EXPECT_NEAR(a.pitch, c.pitch, 1e-3);
    const rt::Vec3 back = app::direction_of(a);
    EXPECT_NEAR(glm::length(back - glm::normalize(c.direction)), 0, 1e-5);
  }
  // The short way round across the back.
  const app::ViewAngles turn = app::turn_between({170, 10}, {-170, -5});
  EXPECT_NEAR(turn.yaw, 20, 1e-4);
  EXPECT_NEAR(turn.pitch, -15, 1e-4);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// The built game on its own content, headless, with state folders and a store of the test's own.
class AutoplayRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.made());
    dir = folder.path();
  }

  Outcome tundra(const std::string& args) const {
    return fixtures::run_game(
        TUNDRA_BIN, dir, "--headless --seed 1 --autoplay --prefs " + prefs().string() + " " + args);
  }
  // The game driven by `script` instead, which may hand a mission to the bot.
  Outcome scripted(const std::string& script, const std::string& args) const {
    fixtures::write_file(dir / "run.txt", script);
    return fixtures::run_game(TUNDRA_BIN, dir,
                              "--headless --seed 1 --prefs " + prefs().string() + " --script " +
                                  (dir / "run.txt").string() + " " + args);
  }
  fs::path prefs() const { return dir / "prefs.json"; }
  nlohmann::json store() const { return nlohmann::json::parse(read_file(prefs())); }

  fixtures::TempFolder folder{"tundra-autoplay"};
  fs::path dir;
};

const std::regex kMissionLine(
    R"(autoplay: (ordinary|elite):(\d+) (cleared|failed) kills=(\d+) head=(\d+) coins=(\d+) )"
    R"(game_s=(\d+\.\d\d) play_s=(\d+\.\d\d) real_s=\d+\.\d\d stars=[123])");

TEST_F(AutoplayRun, ClearsTheFirstMissionAndPrintsItsLineAndTheSummary) {
  const Outcome r = tundra("--mission ordinary:0");
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 2u) << r.out;
  std::smatch m;
  ASSERT_TRUE(std::regex_match(lines[0], m, kMissionLine)) << lines[0];
  EXPECT_EQ(m[1], "ordinary");
  EXPECT_EQ(m[2], "0");
  EXPECT_EQ(m[3], "cleared");
  EXPECT_GT(std::stoi(m[4]), 0);
  EXPECT_GE(std::stoi(m[5]), 1) << "heads in clear sight are taken: the last deer's, 52 m off, "
                                   "by the bullet-camera shot";
  // A fresh store holds exactly what the mission earned: its kills and the clear reward.
  EXPECT_EQ(store()["CoinsAded"], std::stoi(m[6]));
  EXPECT_EQ(lines[1].rfind("autoplay: 1 of 1 missions cleared failed_attempts=0 ", 0), 0u)
      << lines[1];
}

TEST_F(AutoplayRun, WithAPersonsLimitsItStillClearsTheFirstMissionAndRatesIt) {
  const Outcome r = tundra("--mission ordinary:0 --human");
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 2u) << r.out;
  std::smatch m;
  ASSERT_TRUE(std::regex_match(lines[0], m, kMissionLine)) << lines[0];
  EXPECT_EQ(m[3], "cleared");
  const int stars = store()["Stars0"];
  EXPECT_EQ(lines[0].substr(lines[0].size() - 7), "stars=" + std::to_string(stars));
}

TEST_F(AutoplayRun, StalksAHerdThatRunsAtTheFirstShotToWithinThePistolsReach) {
  // The elite herd grazes some 90 m out and runs for the forest at the first shot; fired on
  // from where the hunter starts, it outran the pistol's reach and two deer got away.
  const Outcome r = tundra("--mission elite:6 --gun 0");
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 2u) << r.out;
  EXPECT_EQ(lines[0].rfind("autoplay: elite:6 cleared ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("autoplay: 1 of 1 missions cleared failed_attempts=0 ", 0), 0u)
      << lines[1];
}

TEST_F(AutoplayRun, PlaysFromTheLaunchSceneThroughTheMenuAndMovesOn) {
  // Splash, guide, track, mission list, gun screen and loading, then the first mission and its
  // "Next mission"; the frame limit ends the run on the way, so not every mission is cleared.
  const Outcome r = tundra("--max-frames 1500");
  EXPECT_EQ(r.exit_code, 4) << r.out << r.err;
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_GE(lines.size(), 2u) << r.out << r.err;
  EXPECT_EQ(lines[0].rfind("autoplay: ordinary:0 cleared ", 0), 0u) << lines[0];
  EXPECT_EQ(store()["Unlock0"], 1) << "Next mission stores the clear";
  EXPECT_NE(lines.back().find(" missions cleared failed_attempts=0 "), std::string::npos)
      << lines.back();
}

TEST_F(AutoplayRun, GameThatEndsBeforeTheMissionDoesExitsFourWithOnlyTheSummary) {
  const Outcome r = tundra("--mission elite:0 --max-frames 20");
  EXPECT_EQ(r.exit_code, 4) << r.err;
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 1u) << r.out;
  EXPECT_EQ(lines[0].rfind("autoplay: 0 of 1 missions cleared failed_attempts=0 kills=0 ", 0), 0u)
      << lines[0];
}

// play-mission hands the loaded mission to the bot and gives the script the game back at the
// reward screen, its stars shown and stored; it prints the bot's line. Outside a mission the
// line fails and names the scene.
TEST_F(AutoplayRun, AScriptHandsAMissionToTheBotAndGetsItBackAtTheReward) {
  const Outcome r = scripted(
      "play-mission human\nexpect-active Canvas/LevelClear/Stars/Best\nwait 1\n"
      "expect-active Canvas/LevelClear\n",
      "--mission ordinary:0");
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 1u) << r.out;
  std::smatch m;
  ASSERT_TRUE(std::regex_match(lines[0], m, kMissionLine)) << lines[0];
  EXPECT_EQ(m[3], "cleared");
  const int stars = store()["Stars0"];
  EXPECT_EQ(lines[0].substr(lines[0].size() - 7), "stars=" + std::to_string(stars));

  const Outcome menu = scripted("frames 2\nplay-mission\n", "--scene 1");
  EXPECT_EQ(menu.exit_code, 3) << menu.err;
  EXPECT_NE(menu.err.find("run.txt:2: play-mission: expected a mission, found scene 1"),
            std::string::npos)
      << menu.err;
}

}  // namespace
