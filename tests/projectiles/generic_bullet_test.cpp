// The decal bullet an instant shot leaves: the hole on the hit surface, lifted along its normal,
// facing out of it and moving with what was hit; and the bullet's own removal.

#include <gtest/gtest.h>

#include <string>

#include "projectiles/generic_bullet.h"
#include "runtime/core/engine.h"
#include "tests/fixtures/projectile_fixture.h"

namespace {

using game::GenericBullet;

// The bullet template holds a reference to the hole template, and spawned bullets take their
// fields from it. A test that wants other settings changes the template before spawning, or the
// spawned bullet before its first frame.
class DecalBullet : public fixtures::ProjectileTest {
 protected:
  void SetUp() override {
    ProjectileTest::SetUp();
    hole = templ("Hole");
    bullet_templ = templ("DecalBullet");
    bullet_templ->add_component<GenericBullet>()->bulletHoleDecal = hole;
  }
  // A decal bullet spawned the way the gun does it, handed `hit` right after.
  rt::Ref<GenericBullet> spawn_with(const rt::RayHit& hit) {
    // The hit has to be assigned before the next frame runs, because that is when the bullet lays
    // its hole. The result is a Ref and not a plain pointer, so that it turns null once the bullet
    // is removed and tests can check for that.
    auto* b = rt::spawn(*bullet_templ, rt::Vec3(0), rt::identity_rotation())
                  ->get_component<GenericBullet>();
    b->target = hit;
    return b;
  }
  // Keeps the last match it meets, so the answer is definite only while a single hole is active.
  rt::Object* only_hole() {
    rt::Object* found = nullptr;
    rt::for_each_active_object([&](rt::Object& o) {
      if (o.name() == "Hole") found = &o;
    });
    return found;
  }

  rt::Object* hole = nullptr;
  rt::Object* bullet_templ = nullptr;
};

// The rock is 2 wide around x = 5, so the ray meets its face at x = 4 with the normal pointing
// along -x. Lifted by 0.1 along that normal, the hole lies at 3.9.
TEST_F(DecalBullet, LaysTheHoleOnTheSurfaceFacingOutAndKeepsItThere) {
  rt::Object* rock = box("Rock", "Untagged", {5, 0, 0}, rt::Vec3(2));
  const auto cast = rt::raycast(rt::Vec3(0), rt::vec3::right);
  ASSERT_TRUE(cast);
  rt::Ref<GenericBullet> bullet = spawn_with(rt::RayHit::from(cast));
  bullet->decalDistance = 0.1f;
  frames(1);
  rt::Object* mark = only_hole();
  ASSERT_TRUE(mark);
  EXPECT_LT(rt::distance(mark->transform().position(), {3.9f, 0, 0}), 1e-4f);
  EXPECT_LT(rt::angle(mark->transform().forward(), rt::vec3::left), 1e-3f);
  EXPECT_EQ(mark->parent(), rock);
  // Moving the rock up by 2 has to carry the hole along without another frame, which follows from
  // the hole being its child.
  rock->transform().set_position({5, 2, 0});
  EXPECT_LT(rt::distance(mark->transform().position(), {3.9f, 2, 0}), 1e-4f)
      << "the hole moves with what was hit";
  // The bullet's dieTime is left at its default here, so this wait must stay longer than that
  // default.
  run_for(3);
  EXPECT_FALSE(bullet);
  EXPECT_TRUE(only_hole()) << "the hole outlives the bullet";
}

struct PlacementCase {
  const char* name;
  bool hit_object;
  bool hole_template;
  int holes;
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
  *out << c.name;
}

class DecalPlacement : public DecalBullet, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(DecalPlacement, NeedsBothAHitObjectAndAHoleTemplate) {
  const PlacementCase c = GetParam();
  // Cleared on the template before the spawn, so the new bullet starts without a hole to lay.
  if (!c.hole_template) bullet_templ->get_component<GenericBullet>()->bulletHoleDecal = nullptr;
  // The hit is filled in by hand instead of cast, so that the object can be left out while point
  // and normal remain usable.
  rt::RayHit hit;
  hit.point = {0, 0, 3};
  hit.normal = {0, 0, -1};
  if (c.hit_object) hit.object = make("Rock");
  spawn_with(hit);
  frames(1);
  EXPECT_EQ(count_named("Hole"), c.holes);
}

INSTANTIATE_TEST_SUITE_P(GenericBullet, DecalPlacement,
                         ::testing::Values(PlacementCase{"HitAndTemplate", true, true, 1},
                                           PlacementCase{"NoHitObject", false, true, 0},
                                           PlacementCase{"NoTemplate", true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RemovalCase {
  const char* name;
  int dieTime;
  int frames_alive;  // frames after which it still exists
  int frames_to_go;  // further frames by whose end it is gone
};

void PrintTo(const RemovalCase& c, std::ostream* out) {
  *out << c.name;
}

class DecalRemoval : public DecalBullet, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(DecalRemoval, RemovesItselfDieTimeSecondsAfterCreation) {
  const RemovalCase c = GetParam();
  // With creation at about 0.06 s, a bullet that compared dieTime with the game's clock instead of
  // its own age would go before its 100 frames were over.
  frames(3);  // created later than the start of the game
  bullet_templ->get_component<GenericBullet>()->dieTime = c.dieTime;
  // An empty hit names no struck object, so no hole is laid and the removal is tested by itself.
  rt::Ref<GenericBullet> bullet = spawn_with({});
  // The creation time is already recorded right after the spawn, before a frame has run.
  EXPECT_FLOAT_EQ(bullet->t, static_cast<float>(engine->time()));
  frames(c.frames_alive);
  EXPECT_TRUE(bullet);
  frames(c.frames_to_go);
  EXPECT_FALSE(bullet);
}

// Frames last 0.02 s. In its 100th frame the bullet is 99 x 0.02 = 1.98 s old and still there; the
// next one sees about 2 s. Two further frames are allowed because 0.02 is not exact in binary and
// the limit may be met one frame late. With a dieTime of 0 it survives the spawn but not its first
// frame.
INSTANTIATE_TEST_SUITE_P(GenericBullet, DecalRemoval,
                         ::testing::Values(RemovalCase{"InItsFirstFrameAtZero", 0, 0, 1},
                                           RemovalCase{"AfterTwoSeconds", 2, 100, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
