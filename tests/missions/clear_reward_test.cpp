// The level-clear reward screen: its figures, the reward paid once, the random panel, the notices
// of some missions, the objects revealed one by one, every command of its buttons, and gotonext.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "missions/clear_reward.h"
#include "missions/game_manager.h"
#include "missions/main_menu.h"
#include "missions/scenes.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/asset.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"
#include "runtime/ui/text.h"
#include "targets/receivers.h"
#include "tests/fixtures/mission_fixture.h"

namespace {

using game::ClearReward;
using game::GameManager;
using game::MainMenu;
using game::scenes::kMenu;

// Checks the screen shown after a cleared mission, driving ClearReward through real frames and
// button commands. A test first sets the static mission counters and the coin balance, then calls
// build_reward, then runs at least one frame; the screen reads the counters and pays in that
// frame, so values set later arrive too late. Results are read from the panel's texts, the active
// state of its objects, the stored values, the requested scene and the log. The fixture also swaps
// the content root for a temporary folder holding known store pages, and puts it back after each
// test.
class RewardTest : public fixtures::MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    // The content root outlives a single test, so the old one is kept here and restored in
    // TearDown; otherwise later tests would read this folder's settings.
    old_root_ = rt::content_root();
    const auto dir = std::filesystem::path(prefs_path).parent_path() / "content";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "settings.json") << R"({"store_pages": {
        "game": "https://store.example/own", "other1": "https://store.example/first",
        "other2": "https://store.example/second"}})";
    rt::set_content_root(dir.string());
  }
  void TearDown() override {
    rt::set_content_root(old_root_);
    MissionTest::TearDown();
  }

  // The level-clear panel with its reward screen, switched on as the clear sequence does it.
  void build_reward(bool with_notices = true, int revealed = 4) {
    rt::Object* root = make("LevelClear");
    // The object stays off while the component is added and its fields are filled, so activation
    // at the end of this method finds a complete screen. Adding the component to an active object
    // could start it with empty references.
    root->set_active(false);
    reward = root->add_component<ClearReward>();
    reward->kill = text("Kills");
    reward->bodyshot = text("BodyKills");
    reward->headshot = text("HeadKills");
    reward->totalcash = text("Total");
    reward->earncash = text("Earned");
    for (int i = 0; i < revealed; ++i)
      reward->Myobjects.push_back(panel("Reveal" + std::to_string(i)));
    for (int i = 0; i < 3; ++i)
      reward->ads.push_back(panel("Panel" + std::to_string(i)));
    // Without notices the three references stay unset, which is how a scene that lacks those
    // panels looks to the component.
    if (with_notices) {
      reward->unlock_new = panel("EliteOpened");
      reward->Elite_end = panel("EliteEnd");
      reward->rate_panel = panel("RateUs");
    }
    root->set_active(true);
  }
  rt::Ref<rt::ui::Text> text(const std::string& name) {
    return make(name)->add_component<rt::ui::Text>();
  }
  int revealed() const {
    int n = 0;
    for (const auto& o : reward->Myobjects)
      n += o->active_self() ? 1 : 0;
    return n;
  }
  // One digit per random panel in index order, so "010" means that only the second one is on.
  std::string panels() const {
    std::string out;
    for (const auto& o : reward->ads)
      out += o->active_self() ? '1' : '0';
    return out;
  }

  ClearReward* reward = nullptr;

 private:
  std::string old_root_;
};

TEST_F(RewardTest, ShowsTheFiguresAsTheyStandAndPaysOnce) {
  GameManager::enemycounter = 7;
  GameManager::bodyshot = 5;
  GameManager::headshot = 2;
  // The balance ends at 140 because only the screen's own 100 is added to these 40. The kill
  // counters are set by hand here, so no receiver has paid for them, although the earned row still
  // counts them.
  store->set_int("CoinsAded", 40);
  engine->set_time_scale(0.3);  // the bullet camera's slow motion
  build_reward();
  frames(1);
  EXPECT_DOUBLE_EQ(engine->time_scale(), 1);
  frames(60);  // the coins have counted up
  EXPECT_EQ(reward->kill->text, "7");
  EXPECT_EQ(reward->bodyshot->text, "5");
  EXPECT_EQ(reward->headshot->text, "2");
  EXPECT_EQ(reward->earncash->text, "550");  // 5 x 50 + 2 x 100 + 100
  EXPECT_EQ(reward->totalcash->text, "140");
  EXPECT_EQ(stored("CoinsAded"), 140);

  // Switching the object off and on again must neither refresh the figures nor pay a second time:
  // the text stays at 7 and the balance at 140.
  GameManager::enemycounter = 9;  // a late kill
  reward->object().set_active(false);
  reward->object().set_active(true);
  frames(5);
  EXPECT_EQ(reward->kill->text, "7");
  EXPECT_EQ(stored("CoinsAded"), 140);
}

TEST_F(RewardTest, ShowsThePanelTheSeededDrawPicks) {
  std::string seen;
  for (uint64_t seed = 1; seed <= 30 && seen.size() < 3; ++seed) {
    // The generator is seeded twice with the same value: the first draw tells the test which panel
    // to expect, and the second seeding lets the screen repeat that draw. A further draw in
    // between would break the match.
    rt::seed_random(seed);
    const int r = rt::random_int(0, 3);
    rt::seed_random(seed);
    build_reward();
    frames(1);
    std::string expected = "000";
    expected[r] = '1';
    EXPECT_EQ(panels(), expected) << seed;
    // Collects each distinct index once, so the loop ends as soon as all three have appeared, or
    // after 30 seeds at the latest.
    if (seen.find(char('0' + r)) == std::string::npos) seen += char('0' + r);
    // The next pass builds a new screen and overwrites the reward pointer, so the old object is
    // destroyed while it can still be reached.
    rt::destroy(&reward->object());
    frames(1);
  }
  EXPECT_EQ(seen.size(), 3u);  // every panel can come up
}

struct NoticeCase {
  int lvlcount;
  int elite_count;
  const char* notices;  // unlock_new, Elite_end, rate_panel
};

// GoogleTest finds this overload by the parameter's type and uses it to describe a failing case in
// words instead of raw bytes.
void PrintTo(const NoticeCase& c, std::ostream* out) {
  *out << "ordinary " << c.lvlcount << ", elite " << c.elite_count;
}

class Notices : public RewardTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(Notices, FollowTheCounters) {
  MainMenu::lvlcount = GetParam().lvlcount;
  MainMenu::EliteCount = GetParam().elite_count;
  build_reward();
  frames(1);
  std::string shown;
  for (const auto* o : {&reward->unlock_new, &reward->Elite_end, &reward->rate_panel})
    shown += (*o)->active_self() ? '1' : '0';
  EXPECT_EQ(shown, GetParam().notices);
}

// An ordinary count of 2 shows the first notice, an elite count of 10 the second and an elite
// count of 3 the third. The row with 2 and 3 shows that the tracks are judged independently, and
// the last two rows use neighbouring counts that must show nothing.
INSTANTIATE_TEST_SUITE_P(Counters, Notices,
                         ::testing::Values(NoticeCase{2, 0, "100"}, NoticeCase{0, 10, "010"},
                                           NoticeCase{0, 3, "001"}, NoticeCase{2, 3, "101"},
                                           NoticeCase{1, 2, "000"}, NoticeCase{3, 11, "000"}));

TEST_F(RewardTest, ASceneWithoutNoticesStillPaysAndReveals) {
  // Both counters have values that would raise a notice, so the screen meets the unset references
  // while showing as well as in the three button commands below.
  MainMenu::lvlcount = 2;
  MainMenu::EliteCount = 10;
  build_reward(false);
  frames(1);
  EXPECT_EQ(stored("CoinsAded"), 100);
  frames(60);
  EXPECT_EQ(revealed(), 4);
  reward->btn_click("play");
  reward->btn_click("Elite");
  reward->btn_click("rate");
  EXPECT_EQ(engine->requested_scene(), kMenu);
}

TEST_F(RewardTest, RevealsItsObjectsAQuarterSecondApart) {
  build_reward();
  const double dt = 0.05;
  // Four steps of 0.05 s reach 0.20 s, just short of the first reveal; the fifth reaches 0.25 s.
  // The later checks fall at 0.50 s and 1.00 s, when the second and the fourth object are on.
  frames(4, dt);
  EXPECT_EQ(revealed(), 0);
  frames(1, dt);  // 0.25 s
  EXPECT_EQ(revealed(), 1);
  EXPECT_TRUE(reward->Myobjects[0]->active_self());
  frames(5, dt);
  EXPECT_EQ(revealed(), 2);
  frames(10, dt);  // 1 s
  EXPECT_EQ(revealed(), 4);
  // The revealing routine must end with its last object and not linger in the engine.
  EXPECT_EQ(engine->routines().count(), 0);
}

struct CommandCase {
  const char* command;
  int scene;             // requested after the press; -1 for none
  const char* notices;   // unlock_new, Elite_end, rate_panel after (all shown before)
  const char* opened;    // the page logged as opened, "" for none
  int coins;             // balance after (1000 stored before, 1100 after the reward)
  bool next;             // isnext after
  bool unknown = false;  // no entry handles it: one warning names it
};

void PrintTo(const CommandCase& c, std::ostream* out) {
  *out << c.command;
}

class RewardCommands : public RewardTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(RewardCommands, DoWhatTheirButtonsSay) {
  const CommandCase c = GetParam();
  store->set_int("CoinsAded", 1000);
  MainMenu::lvlcount = 2;
  build_reward();
  frames(1);
  // All three notices are forced on, whatever the counters chose, so a '0' after the press can
  // only come from the command.
  for (const auto* o : {&reward->unlock_new, &reward->Elite_end, &reward->rate_panel})
    (*o)->set_active(true);
  // Capturing starts after the screen is built, so the counts below cover only what the press
  // itself logs.
  rt::LogCapture log;
  reward->btn_click(c.command);
  std::string shown;
  for (const auto* o : {&reward->unlock_new, &reward->Elite_end, &reward->rate_panel})
    shown += (*o)->active_self() ? '1' : '0';
  EXPECT_EQ(shown, c.notices);
  EXPECT_EQ(engine->requested_scene(), c.scene);
  EXPECT_EQ(stored("CoinsAded"), c.coins);
  EXPECT_EQ(MainMenu::isnext, c.next);
  // The shared host name matches any of the configured pages, so this also catches a wrong page or
  // a second one being opened.
  EXPECT_EQ(log.count("store.example"), std::string(c.opened).empty() ? 0 : 1);
  if (*c.opened) {
    EXPECT_EQ(log.count(c.opened), 1);
  }
  EXPECT_EQ(log.count("ClearReward has no command \"" + std::string(c.command) + "\""),
            c.unknown ? 1 : 0);
}

// The stored 1000 becomes 1100 when the screen pays, and "AD" adds another 500 to make 1600. Only
// "play" and "Elite" request the menu and set isnext. "Play" with a capital matches no command, so
// it changes nothing and logs one warning.
INSTANTIATE_TEST_SUITE_P(
    BtnClick, RewardCommands,
    ::testing::Values(CommandCase{"promo2", -1, "111", "store.example/second", 1100, false},
                      CommandCase{"promo1", -1, "111", "store.example/first", 1100, false},
                      CommandCase{"AD", -1, "111", "", 1600, false},
                      CommandCase{"play", kMenu, "011", "", 1100, true},
                      CommandCase{"cancel", -1, "011", "", 1100, false},
                      CommandCase{"Elite", kMenu, "101", "", 1100, true},
                      CommandCase{"rate", -1, "110", "store.example/own", 1100, false},
                      CommandCase{"ratecancel", -1, "110", "", 1100, false},
                      CommandCase{"Play", -1, "111", "", 1100, false, true}));

TEST_F(RewardTest, PlayMarksTheMissionAndMovesToTheNextOne) {
  MainMenu::lvlcount = 2;
  build_reward();
  frames(1);
  ASSERT_TRUE(reward->unlock_new->active_self());
  reward->btn_click("play");
  EXPECT_EQ(stored("Unlock2"), 1);
  // The mark belongs to the mission just cleared, index 2, and not to the index that lvlcount
  // moves on to.
  EXPECT_EQ(stored("Unlock3"), 0);
  EXPECT_EQ(MainMenu::lvlcount, 3);
}

struct MarkCase {
  bool ordinary;
  int index;
  const char* command;  // the way the player leaves the panel; "" closes the game there
  const char* mark;
};

void PrintTo(const MarkCase& c, std::ostream* out) {
  *out << (c.ordinary ? "ordinary " : "elite ") << c.index << ", "
       << (*c.command ? c.command : "closing the game");
}

class ClearedMarks : public RewardTest, public ::testing::WithParamInterface<MarkCase> {};

// However the player leaves the panel, the cleared mission stays cleared after a restart: the
// elite "Menu" stores nothing itself, and a closed game presses nothing.
TEST_P(ClearedMarks, AreStoredWhenThePanelShows) {
  const MarkCase c = GetParam();
  (c.ordinary ? MainMenu::isorinary : MainMenu::iselite_m) = true;
  (c.ordinary ? MainMenu::lvlcount : MainMenu::EliteCount) = c.index;
  build_reward();
  frames(1);
  // With an empty command nothing is pressed, so the marks checked below must already have been
  // stored when the panel showed.
  if (*c.command) reward->btn_click(c.command);
  EXPECT_EQ(stored(c.mark), 1);
  EXPECT_EQ(stored("lodgebonus"), 1) << "the clear makes the lodge's bonus ready";
  EXPECT_EQ(
      stored(c.ordinary ? "Unlockj" + std::to_string(c.index) : "Unlock" + std::to_string(c.index)),
      0);  // the other track's mark of the same index stays
}

// Elite index 0 makes sure that the first mission gets its mark too, under "Unlockj0". The
// ordinary "play" row moves lvlcount on, yet the mark must still be the one for 5.
INSTANTIATE_TEST_SUITE_P(LeavingThePanel, ClearedMarks,
                         ::testing::Values(MarkCase{false, 3, "Elite", "Unlockj3"},
                                           MarkCase{false, 0, "", "Unlockj0"},
                                           MarkCase{true, 5, "", "Unlock5"},
                                           MarkCase{true, 5, "play", "Unlock5"}));

TEST_F(RewardTest, GotonextReturnsToTheMenuAfterFourSeconds) {
  rt::Object* panel_object = panel("AutoReturn");
  panel_object->add_component<game::gotonext>();
  frames(1);
  panel_object->set_active(true);
  // A default frame lasts 0.02 s, so 195 frames stay below the limit and the six after them bring
  // the total to 4.02 s.
  frames(195);  // 3.9 s
  EXPECT_EQ(engine->requested_scene(), -1);
  EXPECT_EQ(engine->scene_index(), -1);
  frames(6);
  EXPECT_EQ(engine->scene_index(), kMenu);
}

TEST_F(RewardTest, TheCoinRowsAddUpToTheStoredBalanceAndCountUp) {
  // Two body kills at 50 and one head kill at 100 make 200, and the screen adds 100. The earned
  // row therefore ends at 300 and the balance at 1300.
  store->set_int("CoinsAded", 1000);
  // Two body kills and a head kill, paid as the receivers pay them.
  for (int i = 0; i < 3; ++i) {
    rt::Object* deer = make("Deer");
    auto* body = deer->add_component<game::Health>();
    auto* head = make("Head", deer)->add_component<game::HeadShot>();
    if (i < 2)
      body->ReduceHealth(100);
    else
      head->ReduceHealth(1000);
  }
  frames(1);
  build_reward();
  // These rows are attached after the object is switched on but before its first frame, which is
  // still early enough for the screen to fill them.
  reward->bodycash = text("BodyCoins");
  reward->headcash = text("HeadCoins");
  reward->bonuscash = text("Bonus");
  reward->coinsound = make("CoinSound")->add_component<rt::AudioSource>();
  // Holds the text's own object, because the count waits for that object to become active.
  rt::Ref<rt::Object> earned_row(&reward->earncash->object());
  earned_row->set_active(false);  // the row is revealed later
  frames(1);
  EXPECT_EQ(reward->bodycash->text, "+100");
  EXPECT_EQ(reward->headcash->text, "+100");
  EXPECT_EQ(reward->bonuscash->text, "+100");
  EXPECT_EQ(reward->coinsound->play_count(), 0);  // nothing counts before the row shows
  earned_row->set_active(true);
  frames(25);  // half of the count
  EXPECT_EQ(reward->coinsound->play_count(), 1);
  const int earned_midway = std::stoi(reward->earncash->text);
  const int total_midway = std::stoi(reward->totalcash->text);
  EXPECT_GT(earned_midway, 0);
  EXPECT_LT(earned_midway, 300);
  // Both numbers rise together: the total starts from the balance held before this mission's
  // coins, so at every moment it is 1000 plus the amount earned so far.
  EXPECT_EQ(total_midway, 1000 + earned_midway);
  // Together with the 25 frames before, this passes the full count of about 50 frames, so the
  // texts must have stopped exactly on their final values.
  frames(30);
  EXPECT_EQ(reward->earncash->text, "300");
  EXPECT_EQ(reward->totalcash->text, "1300");
  EXPECT_EQ(stored("CoinsAded"), 1300);
  EXPECT_EQ(reward->coinsound->play_count(), 1);
}

TEST_F(RewardTest, ReplayLoadsTheSameMissionAgain) {
  MainMenu::isorinary = true;
  MainMenu::lvlcount = 4;
  build_reward();
  frames(1);
  // Read after the first frame, when the reward is already in the balance, so the comparison below
  // shows that replaying adds nothing.
  const int coins = stored("CoinsAded");
  reward->btn_click("replay");
  EXPECT_EQ(engine->requested_scene(), rt::scene_index());
  EXPECT_EQ(MainMenu::lvlcount, 4);
  EXPECT_EQ(stored("CoinsAded"), coins);  // paid once, when the panel showed
}

}  // namespace
