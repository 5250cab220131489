// Firing: the rate gate, what each ray hit does (receivers, wounds and species flags, pushes,
// decal bullets), pellets and spread, projectiles, and the bullet-camera shot.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "animals/agant_move.h"
#include "animals/attacking.h"
#include "missions/game_manager.h"
#include "missions/options_screen.h"
#include "projectiles/bullet_script.h"
#include "projectiles/explosive.h"
#include "projectiles/generic_bullet.h"
#include "projectiles/missile_guidance.h"
#include "runtime/animation/animation.h"
#include "runtime/content/content.h"
#include "runtime/input/input_feed.h"
#include "runtime/physics/colliders.h"
#include "runtime/physics/rigid_body.h"
#include "runtime/prefs/prefs.h"
#include "runtime/ui/virtual_button.h"
#include "targets/receivers.h"
#include "tests/fixtures/weapon_fixture.h"
#include "weapons/weapon.h"

namespace {

using fixtures::WeaponTest;
using game::GameManager;
using game::Weapon;
using game::WeaponType;

// The near face of a target 10 ahead of the view.
constexpr rt::Vec3 kAimPoint{0, WeaponTest::kEyeHeight, 9};

class Shots : public WeaponTest {
 protected:
  // One frame passes, then one pull of the trigger that the rate gate lets through.
  void shoot() {
    // The frame brings the game time above zero. The gate lets a shot through only when the time
    // is past the stamp, so a stamp of 0 would still refuse one at time 0.
    frames(1);
    weapon->FireTimeStamp = 0;
    weapon->Fire();
  }
  // A finger on the fire button for a frame, then lifted (the mission's fire button holds the
  // named button "Fire1" while it is pressed).
  void release_fire_button() {
    // The component is added on the first call and found again on later ones, so calling this
    // twice does not give the object two buttons.
    auto* button = weapon->Shoot_Btn1->get_component<rt::ui::VirtualButton>();
    if (!button) button = weapon->Shoot_Btn1->add_component<rt::ui::VirtualButton>();
    button->button_name = "Fire1";
    button->on_pointer_down({});
    // The press has to last a frame to be seen as held, and the frame after the release is the one
    // in which the gun can notice it.
    frames(1);
    button->on_pointer_up({}, true);
    frames(1);
  }
  // The decal bullets the gun has spawned so far.
  std::vector<game::GenericBullet*> decals() const {
    std::vector<game::GenericBullet*> out;
    // Decal bullets are recognised as children of the gun that carry a GenericBullet. Flashes may
    // hang there too and are passed over.
    for (const auto& child : gun->children())
      if (auto* b = child->get_component<game::GenericBullet>()) out.push_back(b);
    return out;
  }
};

TEST_F(WeaponTest, TheRateGateLetsAShotThroughOnlyAfterTheFireRate) {
  struct Call {
    double after_s;  // game time since the call before
    bool shoots;
  };
  // With a rate of 0.05 s the shot at 0 closes the gate until 0.05: the call at 0.03 is refused
  // and the one at 0.06 passes. That closes it until 0.11, so 0.07 is refused and 0.12 passes. A
  // refused call must not move the stamp, or the one at 0.06 would fail too.
  const Call calls[] = {{0, true}, {0.03, false}, {0.03, true}, {0.01, false}, {0.05, true}};
  build_gun();
  weapon->FireRate = 0.05f;
  start_gun();
  int shots = 0;
  int calls_made = 0;
  for (const Call& c : calls) {
    if (c.after_s > 0) engine->run_frame(c.after_s);
    // Both flags are set to the opposite of what Fire leaves, before each call, so that a refused
    // call is seen to write them as well.
    Weapon::idel_toWalk = false;
    Weapon::stoped = true;
    weapon->Fire();
    ++calls_made;
    shots += c.shoots ? 1 : 0;
    // A flash appears with each shot that passes the gate, which makes the number of flashes the
    // count of shots.
    EXPECT_EQ(count_named("Flash"), shots) << "call " << calls_made;
    EXPECT_TRUE(Weapon::idel_toWalk) << "every call, shot or not";
    EXPECT_FALSE(Weapon::stoped) << "every call, shot or not";
    // The counter goes down with the calls, not with the shots, and so falls below zero here.
    EXPECT_EQ(weapon->bulletcounter, -calls_made);
  }
}

TEST_F(WeaponTest, ACallExactlyAtTheTimeStampIsRefusedAndOneAnInstantLaterPasses) {
  build_gun();
  start_gun();
  // The stamp is put exactly at the present time to tell "later than" from "not before".
  weapon->FireTimeStamp = static_cast<float>(engine->time());
  weapon->Fire();
  EXPECT_EQ(count_named("Flash"), 0);
  engine->run_frame(0.001);
  weapon->Fire();
  EXPECT_EQ(count_named("Flash"), 1);
  // The next stamp counts from the time of the shot, not from the old stamp, so time lost between
  // shots is not made up.
  EXPECT_FLOAT_EQ(weapon->FireTimeStamp, static_cast<float>(engine->time()) + weapon->FireRate);
}

TEST_F(WeaponTest, AHeldFireButtonCallsFireEveryFrameAndTheGateDecides) {
  build_gun();
  weapon->FireRate = 0.05f;
  start_gun();
  auto* button = weapon->Shoot_Btn1->add_component<rt::ui::VirtualButton>();
  // The button reaches the gun by method name, so renaming Fire would break the binding without a
  // compile error.
  button->on_held = rt::MethodBinding{weapon, "Fire", {}};
  button->on_pointer_down({});
  frames(5);  // calls at 0, 0.02, 0.04, 0.06, 0.08 s after the press
  button->on_pointer_up({}, true);
  // Three more frames after the release must add no call: the counter stays at -5. Of the five
  // calls, those at 0 and 0.06 s pass the gate.
  frames(3);
  EXPECT_EQ(weapon->bulletcounter, -5);
  EXPECT_EQ(count_named("Flash"), 2);
}

TEST_F(Shots, ContentReachesBothShotsByName) {
  build_gun();
  start_gun();
  EXPECT_TRUE(rt::call_method(*weapon, "Fire"));
  EXPECT_EQ(count_named("Flash"), 1);
  // This comes straight after Fire in the same frame, while the gate is closed, and still launches
  // its bullet.
  EXPECT_TRUE(rt::call_method(*weapon, "Fire2"));
  EXPECT_EQ(count_named("CameraBullet"), 1);
}

// The values are single bits, so that a row can give one object several receivers, as the row with
// body and head does.
enum Receivers { kHealth = 1, kHeadShot = 2, kExp = 4, kFailed = 8, kBody = 16 };

struct ReceiverCase {
  const char* name;
  int carries;  // Receivers bits
  int hp;       // of every receiver it carries
  int damage;
  // A value for a receiver the object does not carry is never compared, and the rows write 0
  // there.
  int health_hp, head_hp, exp_hp, failed_hp;  // after the shot (those it carries)
  int bloods;
  int decals;
  bool beer;  // an untagged head is no bear's: no receiver here raises a panel
  bool failed;
  int enemies_killed;
};

void PrintTo(const ReceiverCase& c, std::ostream* out) {
  *out << c.name;
}

class HitResolution : public Shots, public ::testing::WithParamInterface<ReceiverCase> {};

TEST_P(HitResolution, EveryRowWhoseConditionHoldsApplies) {
  const ReceiverCase c = GetParam();
  build_gun();
  weapon->Damage = c.damage;
  rt::Object* o = target(c.name, "Untagged");
  game::Health* health = nullptr;
  game::HeadShot* head_receiver = nullptr;
  game::Exp* exp = nullptr;
  game::Failed* failed = nullptr;
  // Each bit adds its component and keeps the pointer; a pointer left null skips the matching
  // check after the shot.
  if (c.carries & kHealth) (health = o->add_component<game::Health>())->HP = c.hp;
  if (c.carries & kHeadShot) (head_receiver = o->add_component<game::HeadShot>())->HP = c.hp;
  if (c.carries & kExp) (exp = o->add_component<game::Exp>())->HP = c.hp;
  if (c.carries & kFailed) (failed = o->add_component<game::Failed>())->HP = c.hp;
  GameManager::enemcount = 5;
  start_gun();
  shoot();
  if (health) {
    EXPECT_EQ(health->HP, c.health_hp);
  }
  if (head_receiver) {
    // A hit on the head takes 1000 whatever the gun's damage: 100 becomes -900 both with damage 1
    // and with damage 50.
    EXPECT_EQ(head_receiver->HP, c.head_hp);
  }
  if (exp) {
    EXPECT_EQ(exp->HP, c.exp_hp);
  }
  if (failed) {
    // HP may fall below zero: 50 less 60 leaves the hut at -10, and that also raises isfailed.
    EXPECT_EQ(failed->HP, c.failed_hp);
  }
  EXPECT_EQ(count_named("Blood"), c.bloods);
  // An object with Health gets blood and no decal. A head alone gets both, and a barrel, hut or
  // rock gets the decal alone.
  EXPECT_EQ(static_cast<int>(decals().size()), c.decals);
  EXPECT_EQ(GameManager::beer, c.beer);
  EXPECT_EQ(GameManager::isfailed, c.failed);
  // The count starts at 5 so that a kill shows as a difference. A dead body or head takes one off;
  // a blown barrel and a destroyed hut take none.
  EXPECT_EQ(GameManager::enemcount, 5 - c.enemies_killed);
  for (const auto* b : decals())
    EXPECT_TRUE(b->target.object == o);
  rt::for_each_active_object([](rt::Object& x) {
    if (x.name() == "Blood") {
      EXPECT_LT(rt::distance(x.transform().position(), kAimPoint), 1e-3f);
    }
  });
}

// In the last row one ray serves both receivers: the body goes from 100 to 50, the head from 100
// to -900, two splashes of blood appear, no decal is left and one animal is counted as killed.
INSTANTIATE_TEST_SUITE_P(
    Rows, HitResolution,
    ::testing::Values(
        ReceiverCase{"Body", kHealth, 100, 50, 50, 0, 0, 0, 1, 0, false, false, 0},
        ReceiverCase{"BodyKilled", kHealth, 50, 50, 0, 0, 0, 0, 1, 0, false, false, 1},
        ReceiverCase{"HeadWithDamageOne", kHeadShot, 100, 1, 0, -900, 0, 0, 1, 1, false, false, 1},
        ReceiverCase{"Barrel", kExp, 100, 50, 0, 0, 50, 0, 0, 1, false, false, 0},
        ReceiverCase{"BarrelBlown", kExp, 50, 50, 0, 0, 0, 0, 0, 1, false, false, 0},
        ReceiverCase{"Hut", kFailed, 100, 50, 0, 0, 0, 50, 0, 1, false, false, 0},
        ReceiverCase{"HutDestroyed", kFailed, 50, 60, 0, 0, 0, -10, 0, 1, false, true, 0},
        ReceiverCase{"Rock", 0, 100, 50, 0, 0, 0, 0, 0, 1, false, false, 0},
        ReceiverCase{"BodyAndHead", kHealth | kHeadShot, 100, 50, 50, -900, 0, 0, 2, 0, false,
                     false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct WoundCase {
  const char* tag;
  const char* clip;  // nullptr: the animal has no animation component
  // A pointer to the static flag, so that the test can compare addresses to find the one flag that
  // may be set, and can also clear it.
  bool* flag;
  // True for the crow alone: its flag goes up at the first hit, while it still has 50 HP. The
  // others raise theirs when they die.
  bool flag_while_alive;
};

void PrintTo(const WoundCase& c, std::ostream* out) {
  *out << c.tag << (c.clip ? " playing " : " without animation") << (c.clip ? c.clip : "");
}

class Wounds : public Shots, public ::testing::WithParamInterface<WoundCase> {};

TEST_P(Wounds, AHitLimpsAndTheKillingHitRaisesTheSpeciesFlag) {
  const WoundCase c = GetParam();
  bool* const all_flags[] = {&GameManager::deer, &GameManager::shep, &GameManager::tigr,
                             &GameManager::lion, &GameManager::beer, &GameManager::crow};
  build_gun();
  rt::Object* animal = target("Animal", c.tag);
  auto* body = animal->add_component<game::Health>();
  rt::Animation* anim = nullptr;
  if (c.clip) {
    anim = animal->add_component<rt::Animation>();
    // The animal has another clip besides the wounded one, so the clip found playing after the hit
    // was chosen for its tag.
    anim->add_clip(std::make_shared<rt::AnimationClip>("Idle", 1.0f));
    anim->add_clip(std::make_shared<rt::AnimationClip>(c.clip, 1.0f));
  }
  GameManager::enemcount = 3;
  start_gun();
  shoot();
  EXPECT_EQ(body->HP, 50);
  if (anim) {
    EXPECT_EQ(anim->playing_clip(), c.clip);
  }
  // All six flags are checked, so a shot that raised another species' flag along with the right
  // one would fail too.
  for (bool* f : all_flags)
    EXPECT_EQ(*f, f == c.flag && c.flag_while_alive) << c.tag;
  *c.flag = false;
  // The second shot takes the remaining 50 HP. The flag was cleared just before, so the crow's has
  // to be raised anew by the kill.
  shoot();
  EXPECT_TRUE(body->dead);
  for (bool* f : all_flags)
    EXPECT_EQ(*f, f == c.flag) << c.tag;
  // A killed animal leaves the scene only once a frame has run, not during the shot.
  frames(1);
  EXPECT_EQ(count_named("Animal"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Species, Wounds,
    ::testing::Values(WoundCase{"Deer", "WoundedWalk_4", &GameManager::deer, false},
                      WoundCase{"Sheep", "WoundedWalk_4", &GameManager::shep, false},
                      WoundCase{"Tiger", "WoundedWalk_8", &GameManager::tigr, false},
                      WoundCase{"Lion", "Wounded", &GameManager::lion, false},
                      WoundCase{"Beer", "WoundedWalk_0", &GameManager::beer, false},
                      WoundCase{"Beer", nullptr, &GameManager::beer, false},
                      WoundCase{"Crow", nullptr, &GameManager::crow, true}),
    [](const auto& info) {
      // Beer appears with and without a clip, so the ending keeps the names apart: BeerAnimated
      // and BeerStill.
      return std::string(info.param.tag) + (info.param.clip ? "Animated" : "Still");
    });

struct HeadFlagCase {
  const char* species;
  bool* flag;
};

void PrintTo(const HeadFlagCase& c, std::ostream* out) {
  *out << c.species;
}

class HeadKillPanel : public Shots, public ::testing::WithParamInterface<HeadFlagCase> {};

// A head kill shows the panel of the animal's own species; before, every head raised the bear's.
TEST_P(HeadKillPanel, RaisesTheFlagOfTheHeadsOwnAnimal) {
  const HeadFlagCase c = GetParam();
  build_gun();
  animal_with_head_in_sight(c.species);
  // Three are left, so the panel does not depend on this being the last animal.
  GameManager::enemcount = 3;
  start_gun();
  shoot();
  // The head kill is counted as well as shown.
  EXPECT_EQ(GameManager::headshot, 1);
  for (bool* f : {&GameManager::deer, &GameManager::shep, &GameManager::tigr, &GameManager::lion,
                  &GameManager::beer, &GameManager::crow})
    EXPECT_EQ(*f, f == c.flag) << c.species;
}

INSTANTIATE_TEST_SUITE_P(Species, HeadKillPanel,
                         ::testing::Values(HeadFlagCase{"Deer", &GameManager::deer},
                                           HeadFlagCase{"Sheep", &GameManager::shep},
                                           HeadFlagCase{"Beer", &GameManager::beer},
                                           HeadFlagCase{"Crow", &GameManager::crow}),
                         [](const auto& info) { return std::string(info.param.species); });

TEST_F(Shots, AnAnimalNotTaggedAsGameRaisesNoFlag) {
  build_gun();
  rt::Object* animal = target("Animal", "Untagged");
  // 10 HP is less than a shot's 50, so the animal dies and its missing tag is the one reason for
  // no flag.
  animal->add_component<game::Health>()->HP = 10;
  start_gun();
  shoot();
  for (bool f : {GameManager::deer, GameManager::shep, GameManager::tigr, GameManager::lion,
                 GameManager::beer, GameManager::crow})
    EXPECT_FALSE(f);
}

TEST_F(Shots, ARayPushesTheBodyItHitsAlongTheGun) {
  build_gun();
  weapon->Force = 10;
  // A quarter turn separates the gun's forward from the world's, so a push along the world's z
  // would show up in v.z.
  player->transform().set_rotation(rt::euler(0, 90, 0));  // the gun now points along +x
  rt::Object* crate = make("Crate");
  crate->transform().set_position({10, kEyeHeight, 0});
  crate->add_component<rt::BoxCollider>()->size = rt::Vec3(2);
  auto* body = crate->add_component<rt::RigidBody>();
  body->mass = 2;
  start_gun();
  shoot();
  frames(1);  // one physics step of 0.02 s
  const rt::Vec3 v = body->velocity();
  // The push acts as a force over one step: 10 / 2 kg * 0.02 s gives 0.1. An impulse of 10 would
  // have given 5.
  EXPECT_NEAR(v.x, 10 / 2.0f * 0.02f, 1e-4f);
  EXPECT_NEAR(v.y, 0, 1e-4f);
  EXPECT_NEAR(v.z, 0, 1e-4f);
  ASSERT_EQ(decals().size(), 1u);
  // The hit in the decal bullet names the body as well as the object.
  EXPECT_TRUE(decals()[0]->target.rigidbody == body);
}

// A pistol's bullet falls short of a deer 90 m out and takes one 70 m out; a gun without a range
// reaches as far as the ray goes, and so does every gun with the "Sights and range" option off. A
// shot that falls short is a miss: its decal bullet has no hit.
TEST_F(Shots, GameBeyondAGunsRangeIsMissed) {
  struct Case {
    float range;
    float metres;
    int gun_limits;
    int hp_after;
  };
  const Case cases[] = {{80, 70, 1, 50}, {80, 90, 1, 100}, {0, 900, 1, 50}, {80, 90, 0, 50}};
  for (const Case& c : cases) {
    rt::prefs().set_int(game::options::kGunLimits, c.gun_limits);
    build_gun();
    // The range is the gun's own and 0 means none, so the third row's deer is hit at 900 m. In the
    // last row the switched-off option overrides the 80.
    weapon->range = c.range;
    rt::Object* deer = target("Deer", "Deer", c.metres);
    auto* body = deer->add_component<game::Health>();
    start_gun();
    shoot();
    EXPECT_EQ(body->HP, c.hp_after)
        << c.range << " m gun, deer at " << c.metres << " m, limits " << c.gun_limits;
    if (c.hp_after == 100) {
      ASSERT_EQ(decals().size(), 1u);
      // The ray itself would have met the deer at 90 m, so an empty hit shows that the range is
      // applied to the bullet's mark as well as to the damage.
      EXPECT_FALSE(decals()[0]->target.object) << "a shot that falls short marks nothing";
    }
    player->set_active(false);
    // The deer at 70 m would otherwise stand in the way of the one at 90 m in the next row.
    deer->set_active(false);
  }
}

TEST_F(Shots, DecalBulletsStartAtTheMuzzleAndCarryTheHitThatMarksTheSurface) {
  struct Case {
    const char* what;
    bool rock;    // a rock ahead (else the sky)
    bool prefab;  // BulletPrefab set
    int decals;
  };
  const Case cases[] = {{"rock", true, true, 1},
                        {"sky", false, true, 1},
                        {"rock, no prefab", true, false, 0},
                        {"sky, no prefab", false, false, 0}};
  for (const Case& c : cases) {
    build_gun();
    // A gun without a bullet prefab must still fire, and simply leaves no decal bullet.
    if (!c.prefab) weapon->BulletPrefab = nullptr;
    rt::Object* rock = c.rock ? target("Rock", "Untagged") : nullptr;
    start_gun();
    shoot();
    // This has to stop the test on a mismatch, because the first element is read below.
    ASSERT_EQ(static_cast<int>(decals().size()), c.decals) << c.what;
    if (c.decals == 1) {
      const game::GenericBullet& b = *decals()[0];
      EXPECT_LT(rt::distance(b.object().transform().position(), muzzle->transform().position()),
                1e-4f)
          << c.what;
      EXPECT_TRUE(b.object().parent() == gun) << c.what;
      // With the sky ahead rock is null, and the same comparison then asks for a hit without an
      // object.
      EXPECT_TRUE(b.target.object == rock) << c.what;
      if (rock) {
        EXPECT_LT(rt::distance(b.target.point, kAimPoint), 1e-3f) << c.what;
        // The normal points back at the shooter: the near face of a box ahead on +z looks towards
        // -z.
        EXPECT_LT(rt::distance(b.target.normal, rt::Vec3(0, 0, -1)), 1e-3f) << c.what;
      }
    }
    player->set_active(false);
    if (rock) rock->set_active(false);
  }
}

TEST_F(Shots, ADecalBulletKeepsItsHitPastTheFrameOfAnObjectItDestroyed) {
  build_gun();
  rt::Object* barrel = target("Barrel", "Untagged");
  // One shot takes more than 10 HP, so the barrel is destroyed by the very hit the decal bullet
  // keeps.
  barrel->add_component<game::Exp>()->HP = 10;
  start_gun();
  shoot();
  ASSERT_EQ(decals().size(), 1u);
  frames(2);  // the barrel is gone
  // Both copies of the hit, the bullet's and the gun's, must read as having no object once the
  // barrel is gone, and not keep a stale pointer.
  EXPECT_FALSE(decals()[0]->target.object);
  EXPECT_FALSE(weapon->hit.object);
  const rt::Json dump = rt::dump_state();  // reads every hit without touching the barrel
  EXPECT_TRUE(dump.contains("objects"));
}

struct VolleyCase {
  const char* what;
  WeaponType type;
  int pellets;
  float error_limit;
  // At most 10, because the gun has ten slots: the row with twelve pellets also records ten. Guns
  // other than the shotgun record none here.
  int recorded;       // entries of `targets` holding a hit
  float spread_at_9;  // largest offset of a hit from the aim point on a face 9 ahead
  bool scattered;     // not every ray went the same way
};

void PrintTo(const VolleyCase& c, std::ostream* out) {
  *out << c.what;
}

class Volleys : public Shots, public ::testing::WithParamInterface<VolleyCase> {};

TEST_P(Volleys, PelletsScatterWithinTheSpreadAndTheShotgunRecordsItsHits) {
  const VolleyCase c = GetParam();
  build_gun(c.type);
  weapon->bulletsIn1Shot = c.pellets;
  weapon->errorLimit = c.error_limit;
  // Without decal bullets the rays are all that is left to look at.
  weapon->BulletPrefab = nullptr;
  rt::Object* wall = target("Wall", "Untagged");
  start_gun();
  shoot();
  // The shotgun uses its whole error limit from the first shot. The pistol has the same limit set
  // and still fires with no spread.
  EXPECT_FLOAT_EQ(weapon->disperse, c.type == WeaponType::Shotgun ? c.error_limit : 0);
  ASSERT_EQ(weapon->targets.size(), 10u);
  int recorded = 0;
  float widest = 0;
  for (const rt::RayHit& h : weapon->targets) {
    // Slots without a hit are empty and are skipped, which leaves the row without pellets at a
    // count of 0.
    if (!h.object) continue;
    EXPECT_TRUE(h.object == wall);
    ++recorded;
    widest = std::max(widest, rt::distance(h.point, kAimPoint));
  }
  EXPECT_EQ(recorded, c.recorded);
  // A limit of 5 lets a ray go 0.05 sideways for at least 0.95 forward, so at 9 ahead it lands up
  // to 9 * 0.05 / 0.95, about 0.47, off on one axis. Both axes together reach the square root of 2
  // times that, about 0.67.
  EXPECT_LE(widest, c.spread_at_9 * 1.415f + 1e-4f);  // x and y offsets together
  // The upper bound alone would also hold for rays that all went straight, so the shotgun must
  // show some scatter and the others none.
  EXPECT_EQ(widest > 1e-3f, c.scattered);
  if (c.type != WeaponType::Shotgun) {
    EXPECT_LT(rt::distance(weapon->hit.point, kAimPoint), 1e-4f) << "one exact ray";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Volleys,
    ::testing::Values(
        VolleyCase{"TenPellets", WeaponType::Shotgun, 10, 5, 10, 9 * 0.05f / 0.95f, true},
        VolleyCase{"TwelvePellets", WeaponType::Shotgun, 12, 5, 10, 9 * 0.05f / 0.95f, true},
        VolleyCase{"NoPellets", WeaponType::Shotgun, 0, 5, 0, 0, false},
        VolleyCase{"Pistol", WeaponType::Pistol, 1, 5, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Shots, AutomaticGunsSpreadWithEachShotUpToTheLimitAndSettleOnRelease) {
  struct Case {
    WeaponType type;
    std::vector<float> spread_after_each;
  };
  // An automatic gun adds 0.5 with each of these shots until the limit of 2 holds it, so the
  // fourth and fifth are alike. The pistol adds nothing.
  const Case cases[] = {{WeaponType::Rifle, {0.5f, 1, 1.5f, 2, 2}},
                        {WeaponType::GatlingGun, {0.5f, 1, 1.5f, 2, 2}},
                        {WeaponType::Pistol, {0, 0, 0, 0, 0}}};
  for (const Case& c : cases) {
    build_gun(c.type);
    weapon->errorLimit = 2;
    weapon->BulletPrefab = nullptr;
    start_gun();
    for (float expected : c.spread_after_each) {
      shoot();  // after a frame of 0.02 s
      EXPECT_NEAR(weapon->disperse, expected, 1e-5f);
    }
    // shoot() calls Fire directly and holds no button, so a press has to come first for there to
    // be a release to notice.
    release_fire_button();
    EXPECT_EQ(weapon->disperse, 0);
    player->set_active(false);
  }
}

// A finger never releases mouse button 0: the spread settles when the fire button lets go, in a
// frame without a fixed step too (slow motion at a high frame rate).
TEST_F(Shots, LiftingTheFingerFromTheFireButtonSettlesTheSpread) {
  build_gun(WeaponType::Rifle);
  weapon->BulletPrefab = nullptr;
  start_gun();
  auto* button = weapon->Shoot_Btn1->add_component<rt::ui::VirtualButton>();
  // The release is noticed under this name, while on_held below makes the shots; the test needs
  // both.
  button->button_name = "Fire1";
  button->on_held = rt::MethodBinding{weapon, "Fire", {}};
  button->on_pointer_down({});
  frames(6);
  // Without some spread to begin with, the zero at the end would prove nothing.
  EXPECT_GT(weapon->disperse, 0);
  button->on_pointer_up({}, true);
  engine->set_time_scale(0.5);
  engine->run_frame(0.005);  // 0.0025 s of game time: no fixed step
  EXPECT_EQ(weapon->disperse, 0);
}

TEST_F(Shots, AProjectileGunLaunchesOneBodyWhateverItsPelletCount) {
  struct Case {
    bool prefab;
    int missiles;
  };
  const Case cases[] = {{true, 1}, {false, 0}};
  rt::Object* missile = templ("Missile");
  missile->add_component<rt::SphereCollider>()->radius = 0.1f;
  // Without gravity the speed read after the launch is the launch speed itself.
  missile->add_component<rt::RigidBody>()->use_gravity = false;
  for (const Case& c : cases) {
    build_gun(WeaponType::MissileLauncher);
    weapon->ammoType = game::AmmoType::Projectile;
    // Three pellets must still make one missile, since a projectile is launched once for each
    // shot.
    weapon->bulletsIn1Shot = 3;
    weapon->launchForce = 50;
    weapon->BulletPrefab = c.prefab ? missile : nullptr;
    // The muzzle is pitched up 10 degrees from the view, so that the check on the velocity can
    // tell the muzzle's direction from the view's.
    muzzle->transform().set_local_rotation(rt::euler(-10, 0, 0));
    start_gun();
    shoot();
    EXPECT_EQ(count_named("Missile"), c.missiles);
    // The shot counts and flashes even when there is no prefab to launch.
    EXPECT_EQ(count_named("Flash"), 1);
    rt::Object* launched = rt::find("Missile");
    if (c.missiles == 1) {
      ASSERT_TRUE(launched);
      // The missile has no parent, so the gun's movements do not carry it along.
      EXPECT_EQ(launched->parent(), nullptr);
      EXPECT_LT(rt::distance(launched->transform().position(), muzzle->transform().position()),
                1e-4f);
      const rt::Vec3 v = launched->get_component<rt::RigidBody>()->velocity();
      EXPECT_LT(rt::distance(v, muzzle->transform().forward() * 50.0f), 1e-3f);
      // A missile left over would be counted in the next row, which expects none. The frame at the
      // end of the pass lets the removal take effect.
      rt::destroy(launched);
    }
    player->set_active(false);
    frames(1);
  }
}

TEST_F(Shots, ALaunchedMissileTakesTheGunsDamageForceAndLock) {
  rt::Object* missile = templ("Missile");
  missile->add_component<rt::SphereCollider>()->radius = 0.1f;
  missile->add_component<rt::RigidBody>()->use_gravity = false;
  auto* blast = missile->add_component<game::Explosive>();
  blast->lifeTime = 100;
  missile->add_component<game::MissileGuidance>();
  build_gun(WeaponType::MissileLauncher);
  weapon->ammoType = game::AmmoType::Projectile;
  weapon->BulletPrefab = missile;
  weapon->Damage = 80;
  weapon->Force = 30;
  weapon->lockTarget = true;
  weapon->lockDistance = 250;
  weapon->enemyTags = {"Lion", "Deer"};
  // This object has no collider, so the lock ray cannot find it. That the missile has it as target
  // can only come from the gun.
  rt::Object* locked = make("Locked");
  weapon->target = locked;
  start_gun();
  // The lock is set again after the start, so the shot finds it held whatever the start did with
  // it.
  weapon->target = locked;
  shoot();
  rt::Object* launched = rt::find("Missile");
  ASSERT_TRUE(launched);
  const auto* launched_blast = launched->get_component<game::Explosive>();
  // The blast takes over the gun's values at launch. The prefab was never given these numbers, so
  // they cannot come from there.
  EXPECT_EQ(launched_blast->damage, 80);
  EXPECT_EQ(launched_blast->force, 30);
  const auto* guidance = launched->get_component<game::MissileGuidance>();
  EXPECT_EQ(guidance->target.get(), locked);
  EXPECT_EQ(guidance->owner.get(), &weapon->object());
  // The kinds and their order are handed on along with the lock, so the missile accepts the same
  // animals as its gun.
  EXPECT_EQ(guidance->enemyTags, (std::vector<std::string>{"Lion", "Deer"}));
  EXPECT_TRUE(guidance->lockTarget);
  EXPECT_FLOAT_EQ(guidance->lockDistance, 250);
}

TEST_F(Shots, RecoilAndTheFlashFollowEveryShotThatPassesTheGate) {
  build_gun();
  weapon->recoil = true;
  start_gun();
  // 5 stands for a recovery that is well under way, so that the return to 0.2 can be seen.
  weapon->initRecoilSpeed = 5;
  shoot();
  EXPECT_FLOAT_EQ(weapon->initRecoilSpeed, 0.2f);
  // The kick adds 0.05 straight up to the view's forward and leaves the length as it comes out, so
  // the comparison must not normalise it.
  const rt::Vec3 raised = head->transform().forward() + rt::Vec3(0, 0.05f, 0);
  EXPECT_LT(rt::distance(weapon->newDirCam, raised), 1e-5f);
  EXPECT_TRUE(weapon->flash);
  EXPECT_TRUE(weapon->flash->parent() == gun);
}

class CameraShot : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    build_gun();
    deer = target("Deer", "Deer");
    deer_body = deer->add_component<game::Health>();
    // One animal left is what makes the aim probe offer the camera shot. It must be set before the
    // frames that run the probe, which then shows the button and turns the muzzle onto the deer.
    GameManager::enemcount = 1;
    start_gun();
    frames(3);
  }

  rt::Object* deer = nullptr;
  game::Health* deer_body = nullptr;
};

TEST_F(CameraShot, StopsTheAnimalsAndHidesEveryControlInOneCall) {
  ASSERT_TRUE(weapon->Shoot_btn2->active_self());
  // The scope is hidden without zoom, so it is shown first; otherwise finding it hidden would say
  // nothing about the shot.
  weapon->ZoomScope->set_active(true);
  Weapon::idel_toWalk = true;
  // The ordinary shot's counter and stamp are noted so that the camera shot can be seen to leave
  // both alone.
  const int counter_before = weapon->bulletcounter;
  const float stamp_before = weapon->FireTimeStamp;
  // Taken before the call, because the shot switches the player off and the bullet must start from
  // where the muzzle was at that moment.
  const rt::Vec3 spawn_position = muzzle->transform().position();
  const rt::Quat spawn_rotation = muzzle->transform().rotation();
  weapon->Fire2();
  EXPECT_TRUE(Weapon::stoped);
  EXPECT_FALSE(Weapon::idel_toWalk);
  EXPECT_TRUE(game::agantMove::isstop);
  EXPECT_TRUE(game::agantMove::strt);
  EXPECT_TRUE(game::Attacking::isstop);
  EXPECT_TRUE(GameManager::isstop);
  for (const char* hidden :
       {"Crosshair", "CrosshairOnTarget", "Scope", "FireButton", "CameraShotButton", "Player"}) {
    // The lookup is by path because the objects are switched off by now and still have to be
    // found.
    rt::Object* o = engine->scene().find_path(hidden);
    ASSERT_TRUE(o) << hidden;
    EXPECT_FALSE(o->active_self()) << hidden;
  }
  EXPECT_TRUE(weapon->ActionCamera->active_self());
  rt::Object* bullet = rt::find_with_tag("Bullet");
  ASSERT_TRUE(bullet);
  EXPECT_LT(rt::distance(bullet->transform().position(), spawn_position), 1e-5f);
  EXPECT_LT(rt::angle(bullet->transform().rotation(), spawn_rotation), 1e-3f);
  EXPECT_LT(rt::angle(bullet->transform().forward(), kAimPoint - spawn_position), 0.05f)
      << "the aim probe turned the muzzle onto the deer";
  EXPECT_EQ(weapon->bulletcounter, counter_before);
  EXPECT_EQ(weapon->FireTimeStamp, stamp_before);
  EXPECT_EQ(count_named("Flash"), 0);
}

TEST_F(CameraShot, HasNoRateGate) {
  weapon->Fire2();
  // The second call follows in the same frame, when the gate of an ordinary shot would refuse it.
  weapon->Fire2();
  EXPECT_EQ(count_named("CameraBullet"), 2);
}

TEST_F(CameraShot, AnOrdinaryShotAfterwardsSetsTheWalkersRunningAgain) {
  weapon->Fire2();
  // The gate is opened by hand so that this is a real shot. It puts back the two walking flags
  // that Fire2 had turned round.
  weapon->FireTimeStamp = 0;
  frames(1);
  weapon->Fire();
  EXPECT_TRUE(Weapon::idel_toWalk);
  EXPECT_FALSE(Weapon::stoped);
}

// The camera shot with a real camera bullet, which flies 2 units a frame and lives 2 s.
class CameraBulletFlight : public CameraShot {
 protected:
  void SetUp() override {
    CameraShot::SetUp();
    auto* flight = camera_bullet->add_component<game::BulletScript>();
    flight->speed = 100;
    // -1 has all bits set, so the bullet's ray meets objects on whatever layer they are.
    flight->layerMask = -1;
    flight->maxLifeTime = 2;
  }
  // Frames until the flight is over and the camera shot has ended one way or the other.
  void fly() {
    int i = 0;
    // The limit only keeps a bullet that never ends from hanging the test: at full speed 400
    // frames are 8 s, four times the bullet's life. Call this after Fire2, since with no bullet
    // out it returns at once.
    for (; i < 400 && rt::find_with_tag("Bullet"); ++i)
      frames(1);
    // A failed ASSERT leaves this helper but not the test that called it, so the checks after
    // fly() still run.
    ASSERT_FALSE(rt::find_with_tag("Bullet")) << "the bullet still flies";
  }
  // The path must exist, as the result is used without a check. It may name an object that is
  // switched off.
  bool shown(const char* path) const { return engine->scene().find_path(path)->active_self(); }
};

struct MissCase {
  const char* name;  // what makes the shot miss, after the aim
  bool deer_steps_aside;
  bool rock_in_the_way;
  // 100 is ordinary health; 5000 is more than the bullet takes, so a deer that is hit can still be
  // alive afterwards.
  int deer_hp;
};

void PrintTo(const MissCase& c, std::ostream* out) {
  *out << c.name;
}

class MissedCameraShot : public CameraBulletFlight,
                         public ::testing::WithParamInterface<MissCase> {};

// A miss must not leave the player, the buttons and the crosshairs off for good: the hunt comes
// back as it was the moment before the shot, and the player can take the shot again.
TEST_P(MissedCameraShot, GivesTheHuntBackAsItWasBeforeTheShot) {
  const MissCase& c = GetParam();
  // The scope is shown and the herd set running to give the shot a state that differs from the
  // defaults, so that restoring defaults would not pass for restoring what was there.
  weapon->ZoomScope->set_active(true);
  Weapon::idel_toWalk = true;  // the herd was running
  ASSERT_TRUE(shown("CameraShotButton"));
  // The rock at 5 stands between the muzzle and the place the muzzle was aimed at, 10 ahead.
  if (c.rock_in_the_way) target("Rock", "Untagged", 5);
  if (c.deer_steps_aside) deer->transform().set_position({30, 0, 10});
  deer_body->HP = c.deer_hp;
  // The moves are passed to the physics by hand because no frame may run before the shot: the aim
  // probe would look again and change the buttons and the crosshair this test expects back.
  physics->sync_transforms();
  weapon->Fire2();
  ASSERT_FALSE(shown("Player"));
  fly();
  EXPECT_FALSE(weapon->ActionCamera->active_self());
  // These four were on before the shot, and the two in the next loop were off. Switching
  // everything on would fail there.
  for (const char* back : {"Player", "CameraShotButton", "CrosshairOnTarget", "Scope"})
    EXPECT_TRUE(shown(back)) << back;
  for (const char* off : {"FireButton", "Crosshair"})
    EXPECT_FALSE(shown(off)) << off;
  // Full speed comes back, although the aim on the deer had slowed time before the shot.
  EXPECT_DOUBLE_EQ(engine->time_scale(), 1);
  EXPECT_TRUE(Weapon::idel_toWalk);
  EXPECT_FALSE(Weapon::stoped || game::agantMove::isstop || game::agantMove::strt ||
               game::Attacking::isstop || GameManager::isstop);
  EXPECT_EQ(GameManager::enemcount, 1);

  // The second shot shows that the hunt was really given back, with a bullet, a camera and a
  // player that can be switched off once more.
  weapon->Fire2();  // and again
  EXPECT_TRUE(weapon->ActionCamera->active_self());
  EXPECT_FALSE(shown("Player"));
  EXPECT_TRUE(rt::find_with_tag("Bullet"));
}

INSTANTIATE_TEST_SUITE_P(Ways, MissedCameraShot,
                         ::testing::Values(MissCase{"TheAnimalSteppedAside", true, false, 100},
                                           MissCase{"ARockInTheWay", true, true, 100},
                                           MissCase{"TheAnimalLives", false, false, 5000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraBulletFlight, AKillOfTheLastTargetLeavesTheFollowCameraOnTheKill) {
  weapon->Fire2();
  fly();
  // The count going from 1 to 0 is what ends the hunt. The player stays off and the animals stay
  // stopped, unlike after a miss.
  EXPECT_EQ(GameManager::enemcount, 0);
  EXPECT_TRUE(weapon->ActionCamera->active_self());
  EXPECT_FALSE(shown("Player"));
  EXPECT_TRUE(GameManager::isstop);
}

// Only the last target offers the shot, but a deer that a script or a spawner adds may leave one.
TEST_F(CameraBulletFlight, AKillThatLeavesATargetGivesTheHuntBack) {
  // Set after the aim, which had seen one animal left. The shot is called directly, so the button
  // no longer matters, and the kill takes the count from 2 to 1.
  GameManager::enemcount = 2;
  weapon->Fire2();
  fly();
  EXPECT_EQ(GameManager::enemcount, 1);
  EXPECT_FALSE(weapon->ActionCamera->active_self());
  EXPECT_TRUE(shown("Player"));
}

TEST_F(CameraBulletFlight, ABulletWhoseFirstRayEndsItGivesTheHuntBackAtOnce) {
  target("Rock", "Untagged", 2.5f);  // its near face within the first frame's travel
  weapon->Fire2();
  // No frame has run since the shot, so the bullet met the rock inside Fire2 itself. Giving the
  // hunt back must therefore still work when the flight ends before Fire2 has returned.
  EXPECT_FALSE(weapon->ActionCamera->active_self());
  EXPECT_TRUE(shown("Player"));
}

}  // namespace
