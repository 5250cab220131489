// The mission controller: set-up of both tracks, the fixed step's counter, panels, clear and fail
// sequences, and every command of its buttons.

#include <gtest/gtest.h>

#include "missions/game_manager.h"
#include "missions/main_menu.h"
#include "missions/scenes.h"
#include "runtime/ui/text.h"
#include "tests/fixtures/mission_fixture.h"

namespace {

using fixtures::MissionTest;
using game::GameManager;
using game::MainMenu;
namespace scenes = game::scenes;

// Runs the mission controller frame by frame against a small built mission and checks the state it
// leaves behind. The tests call build with a track and an index, let the first frame do the
// set-up, and then act as the rest of the game would: they raise the static flags and counters of
// GameManager, or press a button through btn_click. Flags are picked up by the next running step,
// while button commands act at once. The clear and fail sequences run as routines, so their panels
// are checked about two seconds, or 100 frames, later.
struct SetUpCase {
  bool ordinary;
  int index;
  const char* title;  // "" for the elite track, which writes none
  double time_scale;
  bool alternative_sky;
  int environment;  // -1: none switched on
};

// Names the failing case by track and index in GoogleTest's output.
void PrintTo(const SetUpCase& c, std::ostream* out) {
  *out << (c.ordinary ? "ordinary " : "elite ") << c.index;
}

class MissionSetUp : public MissionTest, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(MissionSetUp, FollowsTheTrackAndIndex) {
  const SetUpCase c = GetParam();
  // An ordinary mission overwrites this value with 1 or 0, while an elite mission leaves it alone,
  // so 0.25 in the table's elite rows means untouched.
  engine->set_time_scale(0.25);  // what an elite mission inherits
  build(c.ordinary, c.index);
  frames(1);
  EXPECT_EQ(gm->lvlno_text->text, c.title);
  EXPECT_DOUBLE_EQ(engine->time_scale(), c.time_scale);
  EXPECT_EQ(gm->targetsky->active_self(), c.alternative_sky);
  EXPECT_EQ(gm->environment[0]->active_self(), c.environment == 0);
  EXPECT_EQ(gm->environment[1]->active_self(), c.environment == 1);
  // The number left to kill is copied from the mission's own entry during set-up, so a test that
  // wants another total must change the entry before the first frame.
  EXPECT_EQ(GameManager::enemcount, gm->totalenemy[c.index]);
  EXPECT_TRUE(gm->lvls[c.index]->active_self());
  EXPECT_TRUE(gm->mission_statment[c.index]->active_self());
  EXPECT_TRUE(gm->cams[c.index]->active_self());
  // The player is already placed at the mission's start point but stays off until the objective is
  // accepted.
  EXPECT_FALSE(gm->Player->active_self());
  EXPECT_NEAR(
      rt::distance(gm->Player->transform().position(), gm->lvlpos[c.index]->transform().position()),
      0, 1e-5);
}

// The title shows the index plus one, so index 3 reads 4. Even ordinary indexes use environment 0
// and odd ones environment 1, while elite missions switch on neither. Ordinary 4, 5, 6, 10 and 12
// start with time frozen. The other sky belongs to ordinary 10 and 12 and to elite 8 and 10, and
// elite 9 between them keeps the usual one.
INSTANTIATE_TEST_SUITE_P(BothTracks, MissionSetUp,
                         ::testing::Values(SetUpCase{true, 0, "Alaska chapeter 1", 1, false, 0},
                                           SetUpCase{true, 3, "Alaska chapeter 4", 1, false, 1},
                                           SetUpCase{true, 4, "Alaska chapeter 5", 0, false, 0},
                                           SetUpCase{true, 5, "Alaska chapeter 6", 0, false, 1},
                                           SetUpCase{true, 6, "Alaska chapeter 7", 0, false, 0},
                                           SetUpCase{true, 7, "Alaska chapeter 8", 1, false, 1},
                                           SetUpCase{true, 10, "Alaska chapeter 11", 0, true, 0},
                                           SetUpCase{true, 11, "Alaska chapeter 12", 1, false, 1},
                                           SetUpCase{true, 12, "Alaska chapeter 13", 0, true, 0},
                                           SetUpCase{false, 0, "", 0.25, false, -1},
                                           SetUpCase{false, 8, "", 0.25, true, -1},
                                           SetUpCase{false, 9, "", 0.25, false, -1},
                                           SetUpCase{false, 10, "", 0.25, true, -1}));

TEST_F(MissionTest, TheCounterReadsKillsOverTotal) {
  build(true, 1, 13, 6);  // total 7
  frames(1);
  EXPECT_EQ(gm->Enemycounter_txt->text, "0/7");
  GameManager::enemycounter = 3;
  // The new count reaches the text through this flag, which the step lowers again once it has
  // handled it.
  GameManager::iskilled = true;
  frames(1);
  EXPECT_EQ(gm->Enemycounter_txt->text, "3/7");
  EXPECT_FALSE(GameManager::iskilled);
}

TEST_F(MissionTest, ASpeciesFlagRaisedTwiceShowsItsPanelOnce) {
  build(true, 0);
  frames(1);
  // A flag holds no count, so two kills of one species before the next step merge into a single
  // showing of the panel.
  GameManager::deer = true;
  GameManager::deer = true;
  frames(1);
  EXPECT_TRUE(gm->deerscor->active_self());
  EXPECT_FALSE(GameManager::deer);
  EXPECT_FALSE(gm->lionscor->active_self());
}

TEST_F(MissionTest, ATotalOfZeroClearsInTheFirstStepAndShowsThePanelTwoSecondsLater) {
  build(true, 0, 13, 0);
  gm->totalenemy[0] = 0;
  frames(1);
  EXPECT_TRUE(gm->isclear);
  // With the first frame this makes 99 frames, or 1.98 s, just before the panel is due; two more
  // frames pass the two seconds.
  frames(98);
  EXPECT_FALSE(gm->ClearLevel->active_self());
  frames(2);
  EXPECT_TRUE(gm->ClearLevel->active_self());
  EXPECT_FALSE(gm->lvls[0]->active_self());
}

TEST_F(MissionTest, MoreKillsThanTheTotalClearOnce) {
  build(true, 1);
  frames(1);
  // A total below zero must clear the mission just as zero does, since several kills can land
  // before a step looks at it.
  GameManager::enemcount = -2;
  frames(1);
  // The one routine is the running clear sequence. The total stays below zero in the following
  // steps, and they must not start another.
  EXPECT_EQ(engine->routines().count(), 1);
  frames(5);
  EXPECT_EQ(engine->routines().count(), 1);
}

TEST_F(MissionTest, FailureShowsTheViewAtOnceAndThePanelAfterTwoSeconds) {
  build(true, 1);
  frames(1);
  GameManager::isfailed = true;
  frames(1);
  EXPECT_TRUE(gm->beforeFailed->active_self());
  EXPECT_FALSE(gm->Failedlvl->active_self());
  // At 0.02 s a frame this is the two-second wait before the failure panel replaces the level's
  // objects.
  frames(100);
  EXPECT_TRUE(gm->Failedlvl->active_self());
  EXPECT_FALSE(gm->lvls[1]->active_self());
}

TEST_F(MissionTest, RepeatedFailureFlagsEndWithTheSamePanels) {
  build(true, 1);
  frames(1);
  for (int i = 0; i < 20; ++i) {
    GameManager::isfailed = true;  // an attacker that stays near the point
    frames(1);
  }
  // These 2.4 s outlast a sequence started by the very last flag, so no routine may be left at the
  // end.
  frames(120);
  EXPECT_TRUE(gm->beforeFailed->active_self());
  EXPECT_TRUE(gm->Failedlvl->active_self());
  EXPECT_FALSE(gm->lvls[1]->active_self());
  EXPECT_EQ(engine->routines().count(), 0);
}

TEST_F(MissionTest, ClearAndFailBothShowWhenBothHappen) {
  build(true, 1);
  frames(1);
  // Both conditions are met in the same step, and neither sequence cancels the other, so both
  // panels are up after 2.2 s.
  GameManager::enemcount = 0;
  GameManager::isfailed = true;
  frames(110);
  EXPECT_TRUE(gm->ClearLevel->active_self());
  EXPECT_TRUE(gm->Failedlvl->active_self());
}

TEST_F(MissionTest, NothingIsDetectedWhilePaused) {
  build(true, 1);
  frames(1);
  gm->btn_click("pause");
  EXPECT_TRUE(gm->pauselvl->active_self());
  // The conditions arise during the pause and remain set through 200 frames; the first frame after
  // "resume" then acts on both.
  GameManager::enemcount = 0;
  GameManager::isfailed = true;
  frames(200);
  EXPECT_FALSE(gm->isclear);
  EXPECT_FALSE(gm->beforeFailed->active_self());
  gm->btn_click("resume");
  frames(1);
  EXPECT_TRUE(gm->isclear);
  EXPECT_TRUE(gm->beforeFailed->active_self());
}

TEST_F(MissionTest, ResumeDuringAFrozenIntroductionStartsTime) {
  // Ordinary mission 4 is one of those that start frozen. Resume sets the time scale to 1 outright
  // instead of returning to the value from before.
  build(true, 4);
  frames(1);
  EXPECT_DOUBLE_EQ(engine->time_scale(), 0);
  gm->btn_click("resume");
  EXPECT_DOUBLE_EQ(engine->time_scale(), 1);
}

struct LoadCase {
  const char* command;
  int scene;
};

void PrintTo(const LoadCase& c, std::ostream* out) {
  *out << c.command;
}

class SceneCommands : public MissionTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SceneCommands, LoadTheirSceneAtNormalSpeed) {
  build(true, 2);
  frames(1);
  // The scene is left from the pause panel, and the command must still hand a time scale of 1 to
  // the scene it loads.
  gm->btn_click("pause");
  gm->btn_click(GetParam().command);
  EXPECT_EQ(engine->requested_scene(), GetParam().scene);
  EXPECT_DOUBLE_EQ(engine->time_scale(), 1);
}

// "Restart" reloads the elite scene and "Restart2" the ordinary one, so the two are not
// interchangeable.
INSTANTIATE_TEST_SUITE_P(Commands, SceneCommands,
                         ::testing::Values(LoadCase{"Restart", scenes::kEliteMissions},
                                           LoadCase{"Restart2", scenes::kOrdinaryMissions},
                                           LoadCase{"start", scenes::kOrdinaryMissions},
                                           LoadCase{"home", scenes::kLaunch}));

TEST_F(MissionTest, PanelCommandsAndUnknownStrings) {
  build(true, 2);
  // No frame has run since the build: panel commands take effect inside the call and don't wait
  // for a step.
  gm->btn_click("setting");
  EXPECT_TRUE(gm->settingmenu->active_self());
  gm->btn_click("tap");
  EXPECT_FALSE(gm->settingmenu->active_self());
  gm->btn_click("Pause");  // commands are case-sensitive: nothing happens
  EXPECT_FALSE(gm->pauselvl->active_self());
  EXPECT_EQ(engine->requested_scene(), -1);
  gm->btn_click("quit");
  EXPECT_TRUE(engine->quit_requested());
}

struct NextCase {
  int from;
  int scene;
};

void PrintTo(const NextCase& c, std::ostream* out) {
  *out << "from mission " << c.from;
}

class NextCommand : public MissionTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextCommand, MarksTheMissionAndMovesOn) {
  build(true, GetParam().from);
  gm->btn_click("next");
  EXPECT_EQ(stored("Unlock" + std::to_string(GetParam().from)), 1);
  EXPECT_EQ(MainMenu::lvlcount, GetParam().from + 1);
  EXPECT_TRUE(MainMenu::isnext);
  EXPECT_EQ(engine->requested_scene(), GetParam().scene);
}

// The ordinary track ends at index 12. From 11 the same scene loads again for the last mission,
// while from 12 the menu opens, although lvlcount still moves on to 13.
INSTANTIATE_TEST_SUITE_P(Ordinary, NextCommand,
                         ::testing::Values(NextCase{0, scenes::kOrdinaryMissions},
                                           NextCase{11, scenes::kOrdinaryMissions},
                                           NextCase{12, scenes::kMenu}));

TEST_F(MissionTest, Next2MarksTheEliteMissionAndLoadsTheEliteScene) {
  build(false, 4);
  // Set beforehand so that the check below proves that "next2" clears it.
  MainMenu::isnext = true;
  gm->btn_click("next2");
  // The mark uses the index of the mission just played, 4, before EliteCount moves to 5.
  EXPECT_EQ(stored("Unlockj4"), 1);
  EXPECT_EQ(MainMenu::EliteCount, 5);
  EXPECT_FALSE(MainMenu::isnext);
  EXPECT_TRUE(MainMenu::iselite_nxt);
  EXPECT_TRUE(MainMenu::iselite_m);
  EXPECT_EQ(engine->requested_scene(), scenes::kEliteMissions);
}

TEST_F(MissionTest, WatchVideoAddsAThousandCoinsAndSaves) {
  build(true, 0);
  store->set_int("CoinsAded", 2500);
  gm->btn_click("watchvideo");
  EXPECT_EQ(stored("CoinsAded"), 3500);  // added: a richer player loses nothing
}

TEST_F(MissionTest, ObjectiveHandsControlToThePlayerWithTheChosenGun) {
  // The gun is chosen by GunCount and the camera and statement by the mission index; different
  // values, 2 and 5, would expose a mix-up.
  MainMenu::GunCount = 2;
  build(true, 5);
  frames(1);
  gm->btn_click("objective");
  EXPECT_FALSE(gm->Alex->active_self());
  EXPECT_TRUE(gm->Guns[2]->active_self());
  EXPECT_FALSE(gm->Guns[0]->active_self());
  EXPECT_TRUE(gm->GamePly_btn->active_self());
  EXPECT_TRUE(gm->Player->active_self());
  EXPECT_FALSE(gm->objPanel->active_self());
  EXPECT_FALSE(gm->cams[5]->active_self());
  EXPECT_FALSE(gm->mission_statment[5]->active_self());
  // Mission 5 starts frozen, so accepting the objective is what sets time going.
  EXPECT_DOUBLE_EQ(engine->time_scale(), 1);
}

TEST_F(MissionTest, ObjectivePlaysTheIntroductionClipFaster) {
  build(true, 0);
  rt::Object* intro = make("IntroCamera");
  auto* animation = intro->add_component<rt::Animation>();
  animation->add_clip(std::make_shared<const rt::AnimationClip>("Take 001", 10.0f));
  gm->anim = animation;
  gm->btn_click("objective");
  EXPECT_TRUE(animation->is_playing("Take 001"));
  // At 1.4 times its speed the ten-second clip takes about 7.1 seconds.
  EXPECT_FLOAT_EQ(animation->clip_speed("Take 001"), 1.4f);
}

}  // namespace
