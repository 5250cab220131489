// The free hand on the gun: the arm lays its hand on the grip marker of the gun that is shown,
// follows the gun as it moves and as guns change, and goes back to its built pose with none shown;
// the player template's left glove rests on each of the seven guns.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "player/support_hand.h"
#include "projectiles/register.h"
#include "runtime/content/content.h"
#include "runtime/render/mesh_renderer.h"
#include "targets/register.h"
#include "tests/fixtures/player_fixture.h"
#include "weapons/register.h"
#include "weapons/weapon.h"

namespace {

using fixtures::PlayerTest;
using game::SupportHand;

// A view with a holder of two guns, each with its grip marker under its model, and an arm whose
// hand lies 0.7 along it, built as the player template builds them.
class HandOnGun : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    rt::Object* view = make("Head");
    view->transform().set_position({3, 1.6f, -2});
    view->transform().set_rotation(rt::euler(10, 40, 0));
    guns = make("Guns", view);
    for (int i = 0; i < 2; ++i) {
      gun[i] = make("Gun" + std::to_string(i), guns);
      gun[i]->transform().set_local_position({0.22f, -0.22f, 0.45f});
      model[i] = make("Model", gun[i]);
      marker[i] = make("SupportGrip", model[i]);
    }
    marker[0]->transform().set_local_position({0, -0.03f, 0.05f});
    marker[0]->transform().set_local_rotation(rt::euler(-20, 78, 0));
    marker[1]->transform().set_local_position({0, -0.05f, 0.3f});
    marker[1]->transform().set_local_rotation(rt::euler(-28, 30, 0));
    gun[1]->set_active(false);
    arm = make("LeftArm", make("Arms", view));
    arm->transform().set_local_position(kRestPosition);
    arm->transform().set_local_rotation(kRestRotation);
    glove = make("Glove", arm);
    glove->transform().set_local_position({0, 0, 0.7f});
    hand = arm->add_component<SupportHand>();
    hand->guns = guns;
    hand->hand = glove;
  }

  // How far the glove is from the marker, in metres, and how far it is turned from it, in degrees.
  float off_place(const rt::Object& m) const {
    return rt::distance(glove->transform().position(), m.transform().position());
  }
  float off_turn(const rt::Object& m) const {
    return rt::angle(glove->transform().rotation(), m.transform().rotation());
  }
  bool at_rest() const {
    return rt::distance(arm->transform().local_position(), kRestPosition) < 1e-5f &&
           rt::angle(arm->transform().local_rotation(), kRestRotation) < 1e-3f;
  }

  const rt::Vec3 kRestPosition{-0.1f, -0.65f, 0.25f};
  const rt::Quat kRestRotation = rt::euler(-28, 30, 0);
  rt::Object* guns = nullptr;
  rt::Object* gun[2] = {};
  rt::Object* model[2] = {};
  rt::Object* marker[2] = {};
  rt::Object* arm = nullptr;
  rt::Object* glove = nullptr;
  SupportHand* hand = nullptr;
};

TEST_F(HandOnGun, TheHandLiesOnTheShownGunsMarkerFacingAsItDoes) {
  frames(1);
  EXPECT_LT(off_place(*marker[0]), 1e-4f);
  EXPECT_LT(off_turn(*marker[0]), 0.05f);
}

TEST_F(HandOnGun, TheHandStaysOnTheGunAsTheGunMovesAndTheArmIsTurned) {
  frames(1);
  gun[0]->transform().set_local_position({0.3f, -0.4f, 0.3f});  // a raise clip bringing it up
  gun[0]->transform().set_local_rotation(rt::euler(30, -10, 8));
  arm->transform().set_local_rotation(rt::euler(-26, 30, 0));  // the walk clip's bob
  frames(1);
  EXPECT_LT(off_place(*marker[0]), 1e-4f);
  EXPECT_LT(off_turn(*marker[0]), 0.05f);
}

TEST_F(HandOnGun, AnotherGunShownTakesTheHandToItsOwnMarker) {
  frames(1);
  gun[0]->set_active(false);
  gun[1]->set_active(true);
  frames(1);
  EXPECT_LT(off_place(*marker[1]), 1e-4f);
  EXPECT_LT(off_turn(*marker[1]), 0.05f);
}

TEST_F(HandOnGun, WithNoMarkedGunShownTheArmGoesBackToItsBuiltPose) {
  frames(1);
  ASSERT_FALSE(at_rest());
  model[0]->set_active(false);  // the gun's model hides while zoomed in
  frames(1);
  EXPECT_TRUE(at_rest());
  model[0]->set_active(true);
  frames(1);
  EXPECT_LT(off_place(*marker[0]), 1e-4f);
  gun[0]->set_active(false);  // no gun at all
  frames(1);
  EXPECT_TRUE(at_rest());
}

TEST_F(HandOnGun, AGunWithoutAMarkerLeavesTheArmAlone) {
  marker[0]->set_name("Sight");
  frames(2);
  EXPECT_TRUE(at_rest());
}

// The player template wires its left arm's hand to its own guns holder and glove.
TEST_F(PlayerTest, ThePlayersLeftArmHoldsWhateverGunItsViewCarries) {
  rt::Object* p = rt::load_template("player");
  ASSERT_TRUE(p);
  rt::Object* left = p->find_child("Head/Arms/LeftArm");
  ASSERT_TRUE(left);
  const auto* h = left->get_component<SupportHand>();
  ASSERT_TRUE(h);
  EXPECT_EQ(h->guns.get(), p->find_child("Head/Guns"));
  ASSERT_TRUE(h->hand);
  EXPECT_TRUE(h->hand->is_descendant_of(*left));
  EXPECT_EQ(h->grip, "SupportGrip");
}

// The player template carrying one gun template where the mission scenes mount it, the gun's own
// behaviour off (it needs a whole mission around it).
class HeldGun : public PlayerTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    game::register_weapon_types();
    game::register_projectile_types();
    game::register_target_types();
  }
  // How far a point is from a part's mesh bounds, in world units.
  static float distance_to(const rt::MeshRenderer& part, rt::Vec3 point) {
    const rt::Transform& t = part.transform();
    const auto& mesh = part.mesh_data();
    const rt::Vec3 inside =
        glm::clamp(t.inverse_transform_point(point), mesh->bounds_min, mesh->bounds_max);
    return rt::distance(t.transform_point(inside), point);
  }
};

TEST_P(HeldGun, TheLeftGloveRestsOnTheGun) {
  rt::Object* player_templ = rt::load_template("player");
  rt::Object* gun_templ = rt::load_template(GetParam());
  ASSERT_TRUE(player_templ && gun_templ);
  rt::Object* player = rt::spawn(*player_templ, rt::Vec3(0), rt::identity_rotation());
  rt::Object* gun = rt::spawn(*gun_templ, player->find_child("Head/Guns"));
  gun->transform().set_local_position({0.22f, -0.22f, 0.45f});
  gun->get_component<game::Weapon>()->set_enabled(false);
  frames(2);
  const rt::Vec3 glove = player->find_child("Head/Arms/LeftArm/Glove")->transform().position();
  std::vector<rt::MeshRenderer*> parts;
  gun->get_components_in_children(parts, true);
  float nearest = 1e9f;
  for (const rt::MeshRenderer* part : parts)
    nearest = std::min(nearest, distance_to(*part, glove));
  // The glove's centre within its own half size of the gun: the glove touches it.
  EXPECT_LT(nearest, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Guns, HeldGun,
                         ::testing::Values("gun_pistol", "gun_rifle", "gun_shotgun", "gun_gatling",
                                           "gun_grenade", "gun_missile", "gun_sniper"));

}  // namespace
