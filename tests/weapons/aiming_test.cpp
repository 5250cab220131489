// The gun between shots: its set-up, the aim probe (slow motion and the bullet-camera button),
// zoom from the slider, lock-on, the recoil recovery and the moving part's slide and spin.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "missions/game_manager.h"
#include "player/mouse_look.h"
#include "runtime/core/log.h"
#include "runtime/input/input.h"
#include "runtime/input/input_feed.h"
#include "runtime/physics/colliders.h"
#include "runtime/prefs/prefs.h"
#include "targets/receivers.h"
#include "tests/fixtures/weapon_fixture.h"
#include "weapons/weapon.h"

namespace {

using fixtures::WeaponTest;
using game::GameManager;
using game::Weapon;
using game::WeaponType;

float degrees_between(rt::Vec3 a, rt::Vec3 b) {
  return rt::angle(a, b);
}

// The fields down to scene_zoom_max are what the row puts in place, and automatic, damage and
// deepest_fov are what must come out. The last two fields are inputs again and stand at the end so
// that rows without a zoom limit can leave them out.
struct SetUpCase {
  WeaponType type;
  bool scene_automatic;
  int power;  // stored under "power"
  int zoom;   // stored under "zoom"
  float scene_zoom_max;
  bool automatic;
  int damage;
  float deepest_fov;  // the view with the slider at its far end
  // Zero means no limit: with a slider of 30 the first row still gets from 64 down to 34.
  float zoom_limit = 0;
  int gun_limits = 1;  // the "Sights and range" option
};

// GoogleTest finds this overload through the namespace of its argument, so it must stay in the
// same namespace as SetUpCase. The name is looked up by the enum's value.
void PrintTo(const SetUpCase& c, std::ostream* out) {
  *out << rt::EnumNames<game::WeaponType>::names[static_cast<int>(c.type)]
       << (c.scene_automatic ? " automatic" : "") << ", power " << c.power << ", zoom " << c.zoom;
}

// WeaponTest is already a test fixture, so the parameter is added with WithParamInterface.
// TestWithParam would bring in a second Test base.
class GunSetUp : public WeaponTest, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(GunSetUp, ReadsTheUpgradesAndTheKindOfGun) {
  const SetUpCase c = GetParam();
  // The preferences are written before the gun is built and started, so whichever of the two reads
  // them finds the values of this row.
  rt::prefs().set_int("power", c.power);
  rt::prefs().set_int("zoom", c.zoom);
  rt::prefs().set_int("gunlimits", c.gun_limits);
  build_gun(c.type);
  // The scene's own values go in between build_gun and start_gun, because the start works from
  // them: a pistol keeps the scene's automatic flag, while a rifle becomes automatic whatever the
  // scene says.
  weapon->automatic = c.scene_automatic;
  weapon->Damage = 30;
  weapon->zoomLimit = c.zoom_limit;
  slider->max_value = c.scene_zoom_max;
  // A view of 64 differs from the 60 the camera otherwise has here, so initFOV can match only if
  // it was taken from the camera.
  camera->field_of_view = 64;
  // Both flags are static and start out true here, so that finding them false below proves they
  // were cleared.
  Weapon::idel_toWalk = Weapon::stoped = true;
  start_gun();
  EXPECT_EQ(weapon->automatic, c.automatic);
  // A stored 1 counts as the upgrade and takes the damage from 30 to 100. The rifle row stores 2
  // and stays at 30, just as a stored zoom of 2 leaves the shotgun's view at 34.
  EXPECT_EQ(weapon->Damage, c.damage);
  EXPECT_FLOAT_EQ(weapon->initFOV, 64);
  slider->value = slider->max_value;
  frames(1);
  // With a limit of 20 and the zoom upgrade, 20 slider degrees take 20 * 47 / 30, about 31.33, off
  // the view, which stops near 32.67. A limit of 40 lies beyond the slider's 30 and changes
  // nothing, so that rifle still reaches 34.
  EXPECT_NEAR(camera->field_of_view, c.deepest_fov, 1e-4f);
  EXPECT_FLOAT_EQ(slider->max_value, c.scene_zoom_max) << "the scene's slider is left alone";
  EXPECT_FALSE(Weapon::idel_toWalk);
  EXPECT_FALSE(Weapon::stoped);
  ASSERT_TRUE(weapon->audioSource);
  EXPECT_EQ(&weapon->audioSource->object(), gun);
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndUpgrades, GunSetUp,
    // The zoom upgrade halves the narrowest view: 64 - 30 = 34 becomes 17, 64 - 50 = 14 becomes 7.
    // A gun's zoom limit stops the slider's effect at that many degrees, upgraded or not (each
    // degree of the slider then takes (64 - 17) / 30 off the view); with the "Sights and range"
    // option off every gun takes the slider's whole range again.
    ::testing::Values(SetUpCase{WeaponType::Pistol, false, 0, 0, 30, false, 30, 34},
                      SetUpCase{WeaponType::Pistol, true, 1, 0, 30, true, 100, 34},
                      SetUpCase{WeaponType::Rifle, false, 2, 1, 30, true, 30, 17},
                      SetUpCase{WeaponType::GatlingGun, false, 0, 1, 50, true, 30, 7},
                      SetUpCase{WeaponType::Shotgun, false, 1, 2, 30, false, 100, 34},
                      SetUpCase{WeaponType::MissileLauncher, false, 0, 0, 30, false, 30, 34},
                      SetUpCase{WeaponType::Pistol, false, 0, 0, 30, false, 30, 44, 20},
                      SetUpCase{WeaponType::Pistol, false, 0, 1, 30, false, 30,
                                64 - 20 * 47 / 30.0f, 20},
                      SetUpCase{WeaponType::Rifle, false, 0, 0, 30, true, 30, 34, 40},
                      SetUpCase{WeaponType::Pistol, false, 0, 0, 30, false, 30, 34, 20, 0}));

struct AimCase {
  const char* tag;  // nullptr: the view looks at the sky
  int enemies_left;
  // 0.5 is the slow motion on game, 1 is normal speed off it, and 0.8 is the test's own value,
  // left as it was when the ray meets nothing.
  float time_scale;
  bool normal_crosshair;
  bool on_target_crosshair;
  bool fire_button;
  // The button is shown before the probe runs, so true with two or more animals left means that
  // the probe did not touch it, not that it offered the shot.
  bool camera_shot_button;
  bool muzzle_turned;
};

void PrintTo(const AimCase& c, std::ostream* out) {
  *out << (c.tag ? c.tag : "the sky") << ", " << c.enemies_left << " left";
}

class AimProbe : public WeaponTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimProbe, AnswersWhatTheCrosshairRestsOn) {
  const AimCase c = GetParam();
  build_gun();
  // Without a tag no box is made, and the aim ray meets nothing.
  if (c.tag) target("Aimed", c.tag);
  GameManager::enemcount = c.enemies_left;
  start_gun();
  // Everything shown, so that each case shows what the probe switches and what it leaves.
  for (const auto& o :
       {weapon->croshairs[0], weapon->croshairs[1], weapon->Shoot_Btn1, weapon->Shoot_btn2})
    o->set_active(true);
  // 0.8 is neither of the two speeds the probe sets, so a probe that leaves the time scale alone
  // can be told from one that resets it to 1.
  engine->set_time_scale(0.8);
  // A frame is 0.02 s, so two of them at 0.8 make 0.032 s of game time: past one fixed step of
  // 0.02 s, short of a second.
  frames(2);  // one fixed step at 0.8
  EXPECT_FLOAT_EQ(rt::time_scale(), c.time_scale);
  EXPECT_EQ(weapon->croshairs[0]->active_self(), c.normal_crosshair);
  EXPECT_EQ(weapon->croshairs[1]->active_self(), c.on_target_crosshair);
  EXPECT_EQ(weapon->Shoot_Btn1->active_self(), c.fire_button);
  EXPECT_EQ(weapon->Shoot_btn2->active_self(), c.camera_shot_button);
  const rt::Vec3 aim_point{0, kEyeHeight, 9};  // the near face of the box
  const rt::Vec3 to_aim = aim_point - muzzle->transform().position();
  // The muzzle turns onto the aim point only in the rows that offer the camera shot: one animal or
  // fewer left, and not a crow. The muzzle sits away from the eye, so the direction is measured
  // from the muzzle's own position.
  if (c.muzzle_turned) {
    EXPECT_LT(degrees_between(muzzle->transform().forward(), to_aim), 0.05f);
  } else {
    // In the other rows the muzzle stays parallel to the view, which is a different direction from
    // the one towards the aim point.
    EXPECT_LT(degrees_between(muzzle->transform().forward(), head->transform().forward()), 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, AimProbe,
    ::testing::Values(AimCase{"Deer", 3, 0.5f, false, true, true, true, false},
                      AimCase{"Deer", 2, 0.5f, false, true, true, true, false},
                      AimCase{"Deer", 1, 0.5f, false, true, false, true, true},
                      AimCase{"Sheep", 0, 0.5f, false, true, false, true, true},
                      AimCase{"Beer", -1, 0.5f, false, true, false, true, true},
                      AimCase{"Crow", 1, 0.5f, false, true, true, true, false},
                      AimCase{"Untagged", 1, 1, true, false, true, false, false},
                      AimCase{"Dirt", 1, 1, true, false, true, false, false},
                      AimCase{nullptr, 1, 0.8f, true, true, true, true, false}));

// Unlike in AimCase, the buttons are not shown beforehand, so camera_shot_button is false with two
// deer left: nothing has switched it on.
struct HeadAimCase {
  const char* species;  // of the animal the head belongs to
  int enemies_left;
  bool on_target;
  bool camera_shot_button;
};

void PrintTo(const HeadAimCase& c, std::ostream* out) {
  *out << c.species << ", " << c.enemies_left << " left";
}

class AimAtAHead : public WeaponTest, public ::testing::WithParamInterface<HeadAimCase> {};

// Heads are untagged, so the probe must read the tag of the head's animal: before, the last
// animal's head gave no on-target crosshair, no slow motion and no bullet-camera button.
TEST_P(AimAtAHead, CountsTheHeadAsItsAnimal) {
  const HeadAimCase c = GetParam();
  build_gun();
  animal_with_head_in_sight(c.species);
  GameManager::enemcount = c.enemies_left;
  start_gun();
  frames(2);
  // The time scale is not set by this test, so normal speed off target is 1.
  EXPECT_FLOAT_EQ(rt::time_scale(), c.on_target ? 0.5f : 1.0f);
  EXPECT_EQ(weapon->croshairs[1]->active_self(), c.on_target);
  EXPECT_EQ(weapon->Shoot_btn2->active_self(), c.camera_shot_button);
  EXPECT_EQ(weapon->Shoot_Btn1->active_self(), !c.camera_shot_button);
  if (c.camera_shot_button) {
    // The head's near side lies 9.75 ahead of the eye, where the box of the other probe test has
    // its face at 9.
    const rt::Vec3 to_head = rt::Vec3(0, kEyeHeight, 9.75f) - muzzle->transform().position();
    EXPECT_LT(degrees_between(muzzle->transform().forward(), to_head), 0.05f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Heads, AimAtAHead,
    ::testing::Values(HeadAimCase{"Deer", 1, true, true}, HeadAimCase{"Beer", 0, true, true},
                      HeadAimCase{"Deer", 2, true, false}, HeadAimCase{"Crow", 1, true, false},
                      HeadAimCase{"Untagged", 1, false, false}),
    [](const auto& info) {
      // The count is part of the name because Deer appears twice and test names must be unique:
      // Deer1Left and Deer2Left. A name may hold only letters, digits and underscores here, which
      // rules out the text of PrintTo.
      return std::string(info.param.species) + std::to_string(info.param.enemies_left) + "Left";
    });

TEST_F(WeaponTest, LookingAwayFromTheLastAnimalBringsTheFireButtonBack) {
  build_gun();
  rt::Object* deer = target("Deer", "Deer");
  // The rock stands at 30, behind the deer, so the deer hides it from the ray until it is switched
  // off.
  target("Rock", "Untagged", 30);
  GameManager::enemcount = 1;
  start_gun();
  frames(3);
  // Without this the checks at the end could pass on a camera button that had never been shown.
  ASSERT_TRUE(weapon->Shoot_btn2->active_self());
  deer->set_active(false);  // the view now meets the rock behind it
  // Time still runs at half speed, so three frames are 0.03 s of game time, enough for at least
  // one fixed step in which the probe looks again.
  frames(3);
  EXPECT_TRUE(weapon->Shoot_Btn1->active_self());
  EXPECT_FALSE(weapon->Shoot_btn2->active_self());
  EXPECT_FLOAT_EQ(rt::time_scale(), 1);
}

TEST_F(WeaponTest, TheSliderZoomsInAboveOneAndOutBelowIt) {
  // All steps run on one gun, so their order matters: the row with value 1 and a view of 58.5
  // holds only straight after the row with 1.5.
  struct Step {
    float value;
    float fov;
    bool scope;
    float sensitivity;
  };
  // Exactly 1 keeps whatever the step before set.
  const Step steps[] = {{1.5f, 58.5f, true, 0.5f},  {1, 58.5f, true, 0.5f},
                        {0.5f, 59.5f, false, 0.8f}, {1, 59.5f, false, 0.8f},
                        {20, 40, true, 0.5f},       {0, 60, false, 0.8f}};
  build_gun();
  start_gun();
  for (const Step& s : steps) {
    slider->value = s.value;
    frames(1);
    // The slider's value comes off the starting view of 60 in degrees: 1.5 gives 58.5 and 20 gives
    // 40. Below 1 the view still follows, so 0.5 gives 59.5, but the gun is shown instead of the
    // scope.
    EXPECT_FLOAT_EQ(camera->field_of_view, s.fov) << "value " << s.value;
    EXPECT_EQ(weapon->ZoomScope->active_self(), s.scope) << "value " << s.value;
    EXPECT_EQ(weapon->Gun->active_self(), !s.scope) << "value " << s.value;
    EXPECT_EQ(weapon->croshairParent->active_self(), !s.scope) << "value " << s.value;
    EXPECT_FLOAT_EQ(look->sensitivityX, s.sensitivity) << "value " << s.value;
    EXPECT_FLOAT_EQ(look->sensitivityY, s.sensitivity) << "value " << s.value;
  }
}

TEST_F(WeaponTest, ASliderLeftAtOneNeverTouchesTheLook) {
  build_gun();
  start_gun();
  frames(5);
  // 15 is the look's own sensitivity. Either zoom branch would have replaced it with 0.5 or 0.8,
  // so finding it unchanged shows that neither ran.
  EXPECT_FLOAT_EQ(look->sensitivityX, 15);
  EXPECT_FLOAT_EQ(camera->field_of_view, 60);
  EXPECT_TRUE(weapon->Gun->active_self());
  EXPECT_FALSE(weapon->ZoomScope->active_self());
}

class LockOn : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    build_gun(WeaponType::MissileLauncher);
    weapon->lockTarget = true;
    // Accepted kinds are matched by tag against this list. Deer stands second in it, so a search
    // that stopped at the first entry would miss it.
    weapon->enemyTags = {"Lion", "Deer"};
  }
  // One fixed step, whatever slow motion the aim probe chose.
  void step() {
    // Aiming at a deer sets the time scale to 0.5, and a frame would then be 0.01 s and might hold
    // no fixed step. Setting it back before the frame makes one call worth exactly one step.
    engine->set_time_scale(1);
    frames(1);
  }
  // The button is down for one step and up again before the next, so a following step() is free to
  // lock again.
  void click_right_button() {
    rt::input::feed_pointer_button(1, true);
    step();
    rt::input::feed_pointer_button(1, false);
  }
};

TEST_F(LockOn, TakesTheFirstAnimalOfAnAcceptedKind) {
  struct Case {
    const char* tag;
    bool locked;
  };
  const Case cases[] = {{"Deer", true}, {"Lion", true}, {"Sheep", false}, {"Untagged", false}};
  start_gun();
  for (const Case& c : cases) {
    // A new capture for each row keeps the lock messages of earlier rows out of the count.
    rt::LogCapture log;
    rt::Object* o = target(std::string(c.tag) + "Target", c.tag);
    step();
    EXPECT_EQ(weapon->target == o, c.locked) << c.tag;
    EXPECT_EQ(log.count("Target Name: " + o->name()), c.locked ? 1 : 0) << c.tag;
    // A held target would stop the next row from locking, and a box left standing would cover the
    // next one, which is put in the same place.
    weapon->target = nullptr;
    o->set_active(false);
  }
}

TEST_F(LockOn, HoldsItsTargetUntilTheRightButtonAndThenLocksAgain) {
  rt::Object* deer = target("Deer", "Deer");
  start_gun();
  step();
  ASSERT_TRUE(weapon->target == deer);
  // The lion stands at 5 and covers the deer at 10, so a ray cast now would meet the lion. Keeping
  // the deer therefore shows that the held target is what counts.
  rt::Object* lion = target("Lion", "Lion", 5);  // now in front of the deer
  for (int i = 0; i < 3; ++i)
    step();
  EXPECT_TRUE(weapon->target == deer) << "no lock ray is cast while a target is held";
  click_right_button();
  EXPECT_FALSE(weapon->target);
  step();
  EXPECT_TRUE(weapon->target == lion);
  // The target is cleared by hand so that the next step both locks and sees the press. The lion is
  // logged once as locked, yet no target remains afterwards.
  weapon->target = nullptr;
  rt::LogCapture log;
  click_right_button();
  EXPECT_EQ(log.count("Target Name: Lion"), 1);
  EXPECT_FALSE(weapon->target) << "the press wins over a lock made in the same step";
}

TEST_F(LockOn, ADestroyedTargetIsLetGo) {
  rt::Object* deer = target("Deer", "Deer");
  start_gun();
  step();
  ASSERT_TRUE(weapon->target == deer);
  rt::destroy(deer);
  // No right click is needed: the destroyed object reads as no target within one step.
  step();
  EXPECT_FALSE(weapon->target);
}

TEST_F(LockOn, NothingIsLockedWithLockOnOff) {
  // Switched off before the start, because start_gun goes far enough to take a lock, which the
  // marker test below relies on.
  weapon->lockTarget = false;
  target("Deer", "Deer");
  start_gun();
  for (int i = 0; i < 3; ++i)
    step();
  EXPECT_FALSE(weapon->target);
}

TEST_F(LockOn, TheMarkerJittersOnlyWhileATargetIsHeldAndTheJitterKeepsGoing) {
  rt::Object* deer = target("Deer", "Deer");
  start_gun();
  ASSERT_TRUE(weapon->target == deer);
  // The routine is started under a name so that is_routine_running can ask for it later.
  weapon->start_routine(weapon->Noises(), "Noises");
  bool moved = false;
  // A hundred steps are 2 s of game time. Zero is a possible draw on all three axes, so movement
  // is asked for over the whole run and not in a single step.
  for (int i = 0; i < 100; ++i) {
    step();
    const rt::Vec3 n = weapon->lockGuiNoise;
    EXPECT_TRUE(n.x >= 0 && n.x <= 3 && n.y >= 0 && n.y <= 1 && n.z >= 0 && n.z <= 1);
    // The jitter moves in whole units: 0 to 3 on x, 0 or 1 on y and z.
    EXPECT_TRUE(n == glm::floor(n));
    moved = moved || n != rt::Vec3(0);
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(weapon->is_routine_running("Noises"));
  weapon->lockTarget = false;
  weapon->target = nullptr;
  // 7 lies outside the jitter's range on all axes, so a single write by the routine during the
  // next second would show.
  weapon->lockGuiNoise = rt::Vec3(7);
  for (int i = 0; i < 50; ++i)
    step();
  EXPECT_TRUE(weapon->lockGuiNoise == rt::Vec3(7));
  // Without a target the routine waits instead of ending, so the marker can jitter again at the
  // next lock without a new start.
  EXPECT_TRUE(weapon->is_routine_running("Noises"));
}

// A notch of the wheel (0.1 on its axis) moves the zoom slider a tenth of its range, within it;
// paused, the wheel does nothing.
TEST_F(WeaponTest, TheMouseWheelMovesTheZoomSlider) {
  struct Step {
    float axis;
    double time_scale;
    float value_after;
  };
  // The slider runs from 0 to 30 and moves by the axis value times that range: 0.1 adds 3, 0.2
  // adds 6 to make 9, and -0.1 takes 3 off. 2.0 would add 60 and stops at 30, and -5 stops at 0.
  // The rows build on one another.
  const Step steps[] = {{0.1f, 1, 3},  {0.2f, 1, 9},  {-0.1f, 1, 6}, {0.1f, 0, 6},
                        {2.0f, 1, 30}, {-5.0f, 1, 0}, {0, 1, 0}};
  build_gun();
  slider->value = 0;
  start_gun();
  for (const Step& s : steps) {
    engine->set_time_scale(s.time_scale);
    rt::input::set_axis("Mouse ScrollWheel", s.axis);
    frames(1);
    rt::input::set_axis("Mouse ScrollWheel", 0);
    EXPECT_FLOAT_EQ(slider->value, s.value_after) << s.axis << " at " << s.time_scale;
  }
  // Half the range from 0 puts the slider at 15, which takes 15 degrees off the view. The second
  // frame lets the view follow whichever of the two is handled first within a frame.
  rt::input::set_axis("Mouse ScrollWheel", 0.5f);
  frames(1);
  rt::input::set_axis("Mouse ScrollWheel", 0);
  frames(1);
  EXPECT_FLOAT_EQ(camera->field_of_view, weapon->initFOV - 15) << "the view follows the slider";
}

class Recoil : public WeaponTest {
 protected:
  // Pitches the view up, away from the player's forward.
  void lift_view(float degrees) { head->transform().set_local_rotation(rt::euler(-degrees, 0, 0)); }
  // The angle has no sign, so it tells how far the view is from the player's forward but not to
  // which side.
  float view_off_rest() const {
    return degrees_between(head->transform().forward(), player->transform().forward());
  }
};

TEST_F(Recoil, TheRecoveryAtTheStartDrawsTheViewOntoThePlayersForward) {
  build_gun();
  weapon->recoil = true;
  // The player is turned so that its forward differs from the world's. A recovery towards the
  // world's axis would end 30 degrees off.
  player->transform().set_rotation(rt::euler(0, 30, 0));
  lift_view(20);
  start_gun();
  frames(45);  // 0.8 s of recovery and some
  EXPECT_GE(weapon->initRecoilSpeed, weapon->recoilSpeed);
  EXPECT_LT(view_off_rest(), 0.5f);
}

TEST_F(Recoil, EachShotRestartsTheRecoveryWhichThenEnds) {
  struct Case {
    bool recoil;
    float off_rest_after;  // degrees, at most
    float off_rest_least;  // degrees, at least
  };
  const Case cases[] = {{true, 0.5f, 0}, {false, 20.5f, 19.5f}};
  for (const Case& c : cases) {
    build_gun();
    weapon->recoil = c.recoil;
    start_gun();
    // The start sets off a recovery of its own. These 0.9 s let it run out, since otherwise it
    // would draw the lifted view down before the shot.
    frames(45);
    lift_view(20);
    frames(10);
    EXPECT_NEAR(view_off_rest(), 20, 0.01f) << "the recovery has ended";
    weapon->Fire();
    if (c.recoil) {
      EXPECT_FLOAT_EQ(weapon->initRecoilSpeed, 0.2f);
    }
    frames(1);
    const float after_one_step = view_off_rest();
    frames(45);
    EXPECT_LE(view_off_rest(), c.off_rest_after) << "recoil " << c.recoil;
    // Without recoil nothing may move the view, so it has to stay within half a degree of the 20
    // it was lifted to.
    EXPECT_GE(view_off_rest(), c.off_rest_least) << "recoil " << c.recoil;
    if (c.recoil) {
      EXPECT_LT(after_one_step, 20) << "the first step already draws towards the rest";
    }
    // The old player is switched off so that the next pass runs with its own gun alone.
    player->set_active(false);
  }
}

// The player's view has a look that pitches it every frame: the shot lifts the view above the
// aim, visibly, and the recovery brings it back onto the aim (not onto the level) within 0.8 s.
TEST_F(Recoil, AShotKicksALookedViewAndItSettlesBackOnTheAim) {
  build_gun();
  weapon->recoil = true;
  auto* view_look = head->add_component<game::MouseLook>();
  view_look->axes = game::RotationAxes::MouseY;
  view_look->rotationY = -10;  // aiming down at game on a slope
  const auto pitch = [&] {
    // The forward vector has length 1, so the arcsine of its y is the view's angle above the
    // horizon; below it the result is negative.
    const rt::Vec3 f = head->transform().forward();
    return rt::kRad2Deg * std::asin(f.y);
  };
  start_gun();
  // The lowest pitch there is, so that the first frame's value replaces it. The same maximum runs
  // on through the shot, which is why it must still be -10 before Fire.
  float highest = -90;
  for (int i = 0; i < 45; ++i) {
    frames(1);
    highest = std::max(highest, pitch());
  }
  EXPECT_NEAR(highest, -10, 1e-3f) << "no kick before a shot";
  weapon->Fire();
  for (int i = 0; i < 10; ++i) {
    frames(1);
    highest = std::max(highest, pitch());
  }
  EXPECT_GT(highest, -10 + 5) << "the kick is seen";
  frames(32);  // 0.84 s after the shot
  EXPECT_NEAR(pitch(), -10, 1e-3f) << "back on the aim";
  // The kick has to end at exactly zero: a remainder would shift the aim a little with each shot.
  EXPECT_EQ(view_look->kick(), 0);
}

class MovingPart : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    build_gun();
    // The part's rest is the place of its parent. The mount stands off the gun's origin, so a part
    // that returned to the origin would be noticed.
    rt::Object* mount = make("SlideMount", gun);
    mount->transform().set_local_position({0, 0.06f, 0.1f});
    part = make("Slide", mount);
    weapon->MovableModel = part;
    weapon->FireRate = 0.01f;
  }
  // Where the part sits from its rest, in the gun's own axes.
  rt::Vec3 offset() const {
    // The difference is taken in world space and then turned into the gun's axes, so z is along
    // the gun whichever way the player faces.
    const rt::Transform& t = part->transform();
    return gun->transform().inverse_transform_direction(t.position() - t.parent()->position());
  }
  rt::Object* part = nullptr;
};

TEST_F(MovingPart, TheSlideKicksBackAlongTheGunAndReturnsToItsMount) {
  weapon->sliderDis = 0.2f;
  player->transform().set_rotation(rt::euler(0, 70, 0));  // the gun's axes are not the world's
  start_gun();
  frames(30);
  EXPECT_LT(rt::length(offset()), 1e-5f);
  weapon->Fire();
  EXPECT_LT(rt::length(offset()), 1e-5f) << "only the fixed step moves the part";
  frames(1);
  // With a travel of 0.2 the first step covers 0.8 of it, and 0.8 * 0.2 is 0.16; the minus sign is
  // towards the shooter.
  EXPECT_NEAR(offset().z, -0.16f, 1e-4f);  // (1 - 0.2) of one travel
  EXPECT_NEAR(offset().x, 0, 1e-5f);
  frames(2);
  // The slide goes on past 0.2, so sliderDis is not the furthest it can go back.
  EXPECT_LT(offset().z, -0.3f);
  frames(45);
  EXPECT_LT(rt::length(offset()), 0.01f);
}

TEST_F(MovingPart, TheBarrelSpinsAboutItsAxisAndSlowsDown) {
  // No travel, so that whatever moves the part in this test is the spin.
  weapon->sliderDis = 0;
  weapon->sliderTorque = 30;
  start_gun();
  weapon->Fire();
  EXPECT_FLOAT_EQ(weapon->currentTorque, 30);
  frames(1);
  const rt::Vec3 spun = part->transform().local_euler_angles();
  // The first step turns the part by the full torque, 30 degrees, and the torque falls in that
  // same step.
  EXPECT_NEAR(spun.z, 30, 1e-3f);
  EXPECT_NEAR(rt::length(part->transform().local_position()), 0, 1e-6f) << "no slide";
  EXPECT_LT(weapon->currentTorque, 30);
  frames(150);
  EXPECT_LT(weapon->currentTorque, 0.05f);
  EXPECT_GE(weapon->currentTorque, 0);
  // However far it has turned, the part still points along the gun, so the spin was about the z
  // axis alone.
  EXPECT_NEAR(rt::angle(part->transform().forward(), gun->transform().forward()), 0, 1e-3f);
}

}  // namespace
