// The projectile templates: each loads with the parts the game expects of it and passes the
// content check, and each does its job once spawned in a scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "missions/game_manager.h"
#include "projectiles/bullet_script.h"
#include "projectiles/explode.h"
#include "projectiles/explosive.h"
#include "projectiles/explossion_truw.h"
#include "projectiles/generic_bullet.h"
#include "projectiles/impact_sound.h"
#include "projectiles/missile_guidance.h"
#include "runtime/audio/audio_source.h"
#include "runtime/audio/audio_system.h"
#include "runtime/content/content.h"
#include "runtime/core/engine.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/rigid_body.h"
#include "runtime/render/particle_emitter.h"
#include "targets/receivers.h"
#include "tests/fixtures/projectile_fixture.h"

namespace {

using game::Detonation;

constexpr const char* kMine[] = {"camera_bullet", "bullet_blood",   "bullet_spark",
                                 "debris_piece",  "explosion",      "explosion_missile",
                                 "grenade_timed", "grenade_impact", "missile"};

class ProjectileTemplates : public fixtures::ProjectileTest {
 protected:
  // Uses EXPECT because gtest's ASSERT macros need a function returning void. A failed load
  // therefore still comes back as null, and callers have to check before they use it.
  static rt::Object* load(const char* name) {
    rt::Object* t = rt::load_template(name);
    EXPECT_TRUE(t) << name;
    return t;
  }
  // Gives null both for a missing effect and for one without an Explode, so a single check by the
  // caller covers the two.
  static const game::Explode* explode_of(const rt::Ref<rt::Object>& effect) {
    return effect ? effect->get_component<game::Explode>() : nullptr;
  }
  // The body is 2 long in z, so its near face is 1 closer than the position given. Health stays at
  // its default of 100, which the damage tests count on.
  game::Health* deer_at(rt::Vec3 position) {
    rt::Object* deer = box("Deer", "Deer", position, {1, 1.2f, 2});
    return deer->add_component<game::Health>();
  }
};

// Complaints about other templates are let through. The folder and the extension are part of the
// search text, so that "explosion" does not also match a line about "explosion_missile".
TEST_F(ProjectileTemplates, PassTheContentCheck) {
  for (const std::string& line : rt::check_content()) {
    for (const char* mine : kMine)
      EXPECT_EQ(line.find(std::string("templates/") + mine + ".json"), std::string::npos) << line;
  }
}

TEST_F(ProjectileTemplates, TheCameraBulletIsTaggedForTheFollowCameraAndHitsWhatRaysHit) {
  rt::Object* t = load("camera_bullet");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->tag(), "Bullet");
  const auto* b = t->get_component<game::BulletScript>();
  ASSERT_TRUE(b);
  // The bullet has to use the same layers as a default raycast, or it could pass through something
  // that a ray had reported as hit.
  EXPECT_EQ(static_cast<uint32_t>(b->layerMask), rt::kDefaultRaycastLayers);
  EXPECT_TRUE(b->BloodEffects);
  EXPECT_TRUE(b->hitEffect);
  EXPECT_TRUE(t->get_component_in_children<game::ExplossionTruw>(true));
}

// The mode, a radius above zero and an effect carrying an Explode are all data in the template, so
// a slip there shows up here and not at compile time.
TEST_F(ProjectileTemplates, GrenadesComeInBothDetonationModes) {
  struct Grenade {
    const char* name;
    Detonation mode;
  };
  for (const Grenade g : {Grenade{"grenade_timed", Detonation::TimeBased},
                          Grenade{"grenade_impact", Detonation::CollisionBased}}) {
    rt::Object* t = load(g.name);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->get_component<rt::RigidBody>()) << g.name;
    EXPECT_TRUE(t->get_component<rt::Collider>()) << g.name;
    const auto* e = t->get_component<game::Explosive>();
    ASSERT_TRUE(e) << g.name;
    EXPECT_EQ(e->detonation, g.mode) << g.name;
    EXPECT_GT(e->blastRadius, 0) << g.name;
    EXPECT_TRUE(explode_of(e->Effect)) << g.name;
  }
}

TEST_F(ProjectileTemplates, TheMissileCarriesItsBodyGuidanceMarkerAndExplosive) {
  rt::Object* t = load("missile");
  ASSERT_TRUE(t);
  const auto* rb = t->get_component<rt::RigidBody>();
  ASSERT_TRUE(rb);
  EXPECT_FALSE(rb->use_gravity);
  const auto* g = t->get_component<game::MissileGuidance>();
  ASSERT_TRUE(g);
  ASSERT_TRUE(g->lockedTexture);
  // A reference that resolves is not enough: the marker takes its size from the image, so a width
  // of 0 would leave nothing to see.
  EXPECT_GT(g->lockedTexture->width(), 0);
  const auto* e = t->get_component<game::Explosive>();
  ASSERT_TRUE(e);
  EXPECT_TRUE(explode_of(e->Effect));
}

// Follows the chain from the effect to its Explode and on to the piece it throws. The piece needs
// a rigid body of its own, since otherwise a force would have nothing to act on.
TEST_F(ProjectileTemplates, TheExplosionsThrowPushableDebris) {
  for (const char* name : {"explosion", "explosion_missile"}) {
    rt::Object* t = load(name);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->get_component<rt::ParticleEmitter>()) << name;
    const auto* e = t->get_component<game::Explode>();
    ASSERT_TRUE(e) << name;
    EXPECT_GT(e->amount, 0) << name;
    ASSERT_TRUE(e->BlastPiece) << name;
    EXPECT_TRUE(e->BlastPiece->get_component<rt::RigidBody>()) << name;
  }
}

TEST_F(ProjectileTemplates, TheCameraBulletSlowsTheGameAndKillsTheDeerItFliesAt) {
  // One animal left to kill, so that a single death takes the count to 0.
  game::GameManager::enemcount = 1;
  deer_at({0, 1, 30});
  frames(1);
  rt::spawn(*load("camera_bullet"), {0, 1, 0}, rt::identity_rotation());
  ASSERT_TRUE(rt::find_with_tag("Bullet"));
  run_for(2.5);
  EXPECT_FALSE(rt::find_with_tag("Bullet"));
  // The slowed time is still in force after the bullet has gone; its removal does not restore the
  // scale.
  EXPECT_FLOAT_EQ(rt::time_scale(), 0.3f);
  EXPECT_TRUE(game::GameManager::deer);
  EXPECT_EQ(game::GameManager::enemcount, 0);
  EXPECT_EQ(game::GameManager::bodyshot, 1);
  EXPECT_FALSE(rt::find("Deer"));
}

// The two times bracket the detonation instead of fixing its exact moment, which leaves room for
// frame rounding and for the length of the fall.
struct ThrowCase {
  const char* name;
  double quiet_s;  // it lies still at least this long
  double by_s;     // and has gone off by then
};

void PrintTo(const ThrowCase& c, std::ostream* out) {
  *out << c.name;
}

class ThrownGrenade : public ProjectileTemplates,
                      public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(ThrownGrenade, BlowsUpTheDeerBesideIt) {
  const ThrowCase c = GetParam();
  // The impact grenade has to fall to the ground to go off, so gravity is set here explicitly.
  physics->set_gravity({0, -9.81f, 0});
  box("Ground", "Untagged", {0, -0.5f, 0}, {40, 1, 40});
  // The ground's top is at y = 0 and the deer is 1.2 high, so a centre at 0.6 stands it on the
  // ground. Its near side is 1.5 from the line the grenade falls along.
  rt::Ref<game::Health> deer = deer_at({2, 0.6f, 0});
  frames(1);
  rt::Object* g = rt::spawn(*load(c.name), {0, 1.5f, 0}, rt::identity_rotation());
  // Overrides the template's damage so that one blast leaves 100 - 60 = 40. The deer survives to
  // be read, and a second blast would show as -20.
  g->get_component<game::Explosive>()->damage = 60;
  rt::Ref<rt::Object> grenade = g;
  run_for(c.quiet_s);
  EXPECT_TRUE(grenade);
  EXPECT_EQ(deer->HP, 100);
  run_for(c.by_s - c.quiet_s);
  EXPECT_FALSE(grenade);
  EXPECT_EQ(deer->HP, 40);
  EXPECT_EQ(count_named("Explosion"), 1);
}

// The timed grenade must go off between 2.9 and 3.1 s. A free fall from 1.5 takes about 0.55 s to
// bring the centre down to the ground, and less for contact at the grenade's lower edge, so the
// impact one belongs between 0.3 and 1.0 s.
INSTANTIATE_TEST_SUITE_P(Templates, ThrownGrenade,
                         ::testing::Values(ThrowCase{"grenade_timed", 2.9, 3.1},
                                           ThrowCase{"grenade_impact", 0.3, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The deer stands 12 to the side at 40 ahead, about 17 degrees off the missile's nose, so flying
// straight on would miss it. The search, the steering and the proximity blast all have to work
// together.
TEST_F(ProjectileTemplates, AMissileFindsTheDeerItselfAndBlowsItUp) {
  rt::Ref<game::Health> deer = deer_at({12, 1, 40});
  frames(1);
  rt::Object* m = rt::spawn(*load("missile"), {0, 1, 0}, rt::identity_rotation());
  auto* g = m->get_component<game::MissileGuidance>();
  g->owner = make("Launcher");
  g->lockTarget = true;
  g->enemyTags = {"Deer"};
  g->lockDistance = 400;
  m->get_component<game::Explosive>()->damage = 60;
  rt::Ref<rt::Object> missile = m;
  run_for(3);
  EXPECT_FALSE(missile);
  // Asserted before the Health is read, since the Ref would be null if the deer had been removed.
  ASSERT_TRUE(deer);
  EXPECT_EQ(deer->HP, 40) << "one blast";
  EXPECT_EQ(count_named("MissileExplosion"), 1);
}

// A shot's hole sounds like what it lies on; on an animal the blood plays the flesh instead.
// Once its impact has played out, the hole's source goes off the audio system's list.
TEST_F(ProjectileTemplates, TheBulletHoleSoundsLikeWhatItStrikesThenLetsItsSourceGo) {
  rt::AudioSystem audio(true);  // silent, keeping time and its list of sources
  struct Case {
    const char* surface;  // the Surface kind on the struck object's root; null: none
    bool animal;
    const char* heard;  // the clip the hole plays; empty: silent
  };
  const Case cases[] = {{nullptr, false, "sounds/impact_snow.wav"},
                        {"wood", false, "sounds/impact_wood.wav"},
                        {"rock", false, "sounds/impact_rock.wav"},
                        {nullptr, true, ""}};
  rt::Object* decal_bullet = load("bullet_decal");
  ASSERT_TRUE(decal_bullet);
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heard);
    // Spacing the objects 10 apart keeps the downward ray and the new hole clear of those from
    // earlier rounds, which stay in the scene.
    x += 10;
    // The surface kind and the Health go on the root while the ray strikes a child, so the hole
    // has to look upward from the struck part to learn what it lies on.
    rt::Object* root = box("Thing", "Untagged", {x, 0, 0}, {2, 2, 2});
    if (c.surface) root->add_component<game::Surface>()->kind = c.surface;
    if (c.animal) root->add_component<game::Health>();
    // The part struck is a child of the root, as a tree's trunk or a deer's head would be.
    rt::Object* part = box("Part", "Untagged", {x, 3, 0}, {1, 1, 1});
    part->set_parent(root, true);
    // The part spans y = 2.5 to 3.5 and the root ends at y = 1, so a ray coming down from 10 meets
    // the part first.
    const std::optional<rt::RaycastHit> cast = rt::raycast({x, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(cast);
    auto* shot = rt::spawn(*decal_bullet, rt::Vec3(0), rt::identity_rotation())
                     ->get_component<game::GenericBullet>();
    shot->target = rt::RayHit::from(cast);
    // Counted before the hole exists. Sources from earlier rounds must have left the list by now,
    // so the count can rise by one and come back to this value.
    const size_t listed = audio.source_count();
    // Long enough for the bullet to lay its hole and for the sound to start, yet short enough that
    // the clip is still playing when it is checked.
    run_for(0.06);
    ASSERT_EQ(part->children().size(), 1u);
    const auto* source = part->children()[0]->get_component<rt::AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->play_count(), c.heard[0] ? 1 : 0);
    if (c.heard[0]) {
      EXPECT_EQ(source->clip.path(), c.heard);
      EXPECT_TRUE(source->is_playing());
      EXPECT_EQ(audio.source_count(), listed + 1) << "listed while its impact plays";
    }
    run_for(0.8);  // longer than any impact
    // The source is switched off but still there to be asked, so the hole stays on the part after
    // its sound is over. This holds for the silent hole on the animal as well.
    EXPECT_FALSE(source->enabled());
    EXPECT_EQ(audio.source_count(), listed);
  }
}

}  // namespace
