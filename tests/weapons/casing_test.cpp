// Spent casings: a shot throws one out of the port, tumbling; it bounces, lies on its side on the
// terrain where it came down and goes after its time; a burst keeps only a few out; and nothing a
// shot or the aim casts ever meets one.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/content/content.h"
#include "runtime/physics/colliders.h"
#include "runtime/render/render_types.h"
#include "tests/fixtures/weapon_fixture.h"
#include "weapons/casing.h"
#include "weapons/casing_ejector.h"

namespace {

using game::Casing;
using game::CasingEjector;

// A slope rising 0.3 m a metre towards +x and a port 1.4 m over it, throwing the game's brass
// casing out to the right as the rifles do.
class Casings : public fixtures::WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    rt::register_render_types();
    auto map = std::make_shared<rt::HeightMap>();
    map->columns = map->rows = 21;
    map->cell_size = 1;
    for (int r = 0; r < map->rows; ++r)
      for (int c = 0; c < map->columns; ++c)
        map->heights.push_back(0.3f * c);
    ground = make("Ground");
    ground->transform().set_position({-10, -3, -10});  // the height at x = 0 is 0
    terrain = ground->add_component<rt::TerrainCollider>();
    terrain->heightmap = rt::AssetRef<rt::HeightMap>::wrap(map, "slope");
    rt::Object* model = make("Model");
    model->transform().set_position({0, 1.4f, 0});
    rt::Object* port = make("EjectionPort", model);
    port->transform().set_local_rotation(rt::euler(-35, 100, 0));
    ejector = port->add_component<CasingEjector>();
    ejector->casing = rt::load_template("brass_casing");
    ASSERT_TRUE(ejector->casing);
    frames(1);
  }
  std::vector<Casing*> casings() { return rt::find_all_of_type<Casing>(); }

  rt::Object* ground = nullptr;
  rt::TerrainCollider* terrain = nullptr;
  CasingEjector* ejector = nullptr;
};

TEST_F(Casings, ACasingFliesOutTumblesBouncesAndLiesOnTheGroundWhereItCameDown) {
  ejector->eject();
  ASSERT_EQ(casings().size(), 1u);
  Casing* c = casings()[0];
  const rt::Quat thrown = c->transform().rotation();
  frames(3);
  EXPECT_GT(c->transform().position().x, 0.05f) << "out to the right";
  EXPECT_GT(rt::angle(c->transform().rotation(), thrown), 20) << "tumbling";
  float lowest = 1e9f;
  bool bounced = false;
  for (int i = 0; i < 150 && !c->resting(); ++i) {
    frames(1);
    const float y = c->transform().position().y;
    bounced = bounced || y > lowest + 0.005f;
    lowest = std::min(lowest, y);
  }
  ASSERT_TRUE(c->resting());
  EXPECT_TRUE(bounced);
  const rt::Vec3 at = c->transform().position();
  EXPECT_GT(at.x, 0.3f);
  // Lying on its side along the slope, tilted with it: its up the slope's, its axis a radius off
  // the snow.
  const rt::Vec3 slope_up = rt::normalized(rt::Vec3(-0.3f, 1, 0));
  EXPECT_NEAR(at.y, 0.3f * at.x + c->radius / slope_up.y, 1e-4f) << "on the slope's height there";
  EXPECT_NEAR(at.y, game::terrain_height(*terrain, at) + c->radius / slope_up.y, 1e-5f);
  EXPECT_NEAR(rt::dot(c->transform().up(), slope_up), 1, 1e-4f) << "tilted with the slope";
  EXPECT_LT(std::abs(rt::dot(c->transform().forward(), slope_up)), 1e-3f) << "lying on its side";
  frames(20);
  EXPECT_EQ(c->transform().position(), at) << "at rest";
}

TEST_F(Casings, ACasingGoesAfterItsTimeAndWithItsGun) {
  ejector->eject();
  Casing* c = casings()[0];
  frames(static_cast<int>(c->lifetime_s / 0.02f) - 5);
  EXPECT_EQ(ejector->out(), 1);
  frames(10);
  EXPECT_EQ(ejector->out(), 0);
  EXPECT_TRUE(casings().empty());
  ejector->eject();
  EXPECT_EQ(ejector->out(), 1) << "thrown again";
  rt::destroy(&ejector->object());
  frames(2);
  EXPECT_TRUE(casings().empty()) << "put away with the gun";
}

TEST_F(Casings, ABurstKeepsOnlyAFewOutTheOldestThrownAgain) {
  ejector->most = 4;
  for (int shot = 0; shot < 10; ++shot) {
    ejector->eject();
    frames(3);
  }
  EXPECT_EQ(ejector->out(), 4);
  EXPECT_EQ(casings().size(), 4u);
  EXPECT_EQ(count_named("BrassCasing"), 4);
}

// On rough ground a casing lies on the snow as it is drawn, tilted with the triangle under it: a
// saddle-shaped cell (its two low corners on the drawn diagonal, 0.2 m under the other two) puts
// the drawn ground at its centre at 0, where the blend of its four corners would hold the casing
// 10 cm up in the air.
TEST_F(Casings, ACasingLiesOnTheDrawnGroundOfARoughCell) {
  auto map = std::make_shared<rt::HeightMap>();
  map->columns = map->rows = 2;
  map->heights = {0, 0.2f, 0.2f, 0};
  rt::Object* saddle = make("Saddle");
  saddle->transform().set_position({50, 0, 50});
  auto* rough = saddle->add_component<rt::TerrainCollider>();
  rough->heightmap = rt::AssetRef<rt::HeightMap>::wrap(map, "saddle");
  struct Case {
    float x, z, ground;    // in the cell, and the drawn ground's height there
    float rise_x, rise_z;  // the slope of the drawn triangle there, per metre
  };
  for (const Case& at : {Case{0.5f, 0.5f, 0, -0.2f, 0.2f}, Case{0.8f, 0.2f, 0.12f, 0.2f, -0.2f},
                         Case{0.25f, 0.75f, 0.1f, -0.2f, 0.2f}}) {
    SCOPED_TRACE(testing::Message() << at.x << ", " << at.z);
    rt::Object* o =
        rt::spawn(*ejector->casing, rt::Vec3(50 + at.x, 0.5f, 50 + at.z), rt::identity_rotation());
    Casing* c = o->get_component<Casing>();
    c->throw_from_port({0, 0, 0}, {1, 0, 0}, 0, rough);
    for (int i = 0; i < 150 && !c->resting(); ++i)
      frames(1);
    ASSERT_TRUE(c->resting());
    const rt::Vec3 up = rt::normalized(rt::Vec3(-at.rise_x, 1, -at.rise_z));
    EXPECT_NEAR(rt::dot(c->transform().up(), up), 1, 1e-4f) << "tilted with the triangle";
    EXPECT_NEAR(c->transform().position().y, at.ground + c->radius / up.y, 1e-4f);
    rt::destroy(o);
  }
}

// No ray meets a casing, whatever its layers: not a shot's, not the aim probe's, not a
// bullet's. A ray straight down through a lying casing reaches the ground.
TEST_F(Casings, NothingCastStrikesACasing) {
  std::vector<rt::Collider*> colliders;
  ejector->casing->get_components_in_children(colliders, true);
  EXPECT_TRUE(colliders.empty());
  ejector->eject();
  Casing* c = casings()[0];
  for (int i = 0; i < 150 && !c->resting(); ++i)
    frames(1);
  ASSERT_TRUE(c->resting());
  physics->sync_transforms();
  const rt::Vec3 at = c->transform().position();
  const auto hit = rt::raycast(at + rt::Vec3(0, 1, 0), {0, -1, 0}, 2, rt::kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, ground);
}

}  // namespace
