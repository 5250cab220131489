// The free hand on the gun: the arm lays its hand on the grip marker of the gun that is shown,
// follows the gun as it moves and as guns change, and goes back to its built pose with none shown;
// the player template's two gloves hold each of the seven guns, each on its own grip.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "player/support_hand.h"
#include "projectiles/register.h"
#include "runtime/content/content.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/offscreen_context.h"
#include "runtime/render/renderer.h"
#include "runtime/render/screen.h"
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

// A glove without a gun would hang in the view (under a red dot zoomed in a little), so the arm
// puts its parts away until a gun is shown again.
TEST_F(HandOnGun, WithNoMarkedGunShownTheArmGoesBackToItsBuiltPoseOutOfSight) {
  frames(1);
  ASSERT_FALSE(at_rest());
  EXPECT_TRUE(glove->active_in_hierarchy());
  model[0]->set_active(false);  // the gun's model hides while zoomed in
  frames(1);
  EXPECT_TRUE(at_rest());
  EXPECT_FALSE(glove->active_in_hierarchy());
  model[0]->set_active(true);
  frames(1);
  EXPECT_LT(off_place(*marker[0]), 1e-4f);
  EXPECT_TRUE(glove->active_in_hierarchy());
  gun[0]->set_active(false);  // no gun at all
  frames(1);
  EXPECT_TRUE(at_rest());
  EXPECT_FALSE(glove->active_in_hierarchy());
}

TEST_F(HandOnGun, AGunWithoutAMarkerLeavesTheArmAlone) {
  marker[0]->set_name("Sight");
  frames(2);
  EXPECT_TRUE(at_rest());
}

// The player template wires each arm's hand to its own guns holder and glove: the firing hand
// to each gun's grip, the free hand to its fore-end.
TEST_F(PlayerTest, ThePlayersArmsHoldWhateverGunItsViewCarries) {
  rt::Object* p = rt::load_template("player");
  ASSERT_TRUE(p);
  for (const auto& [arm, grip] : {std::pair{"Head/Arms/LeftArm", "SupportGrip"},
                                  std::pair{"Head/Arms/RightArm", "FiringGrip"}}) {
    SCOPED_TRACE(arm);
    rt::Object* a = p->find_child(arm);
    ASSERT_TRUE(a);
    const auto* h = a->get_component<SupportHand>();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->guns.get(), p->find_child("Head/Guns"));
    ASSERT_TRUE(h->hand);
    EXPECT_TRUE(h->hand->is_descendant_of(*a));
    EXPECT_EQ(h->grip, grip);
  }
}

// The player template carrying one gun template at a time.
class HeldGun : public PlayerTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    game::register_weapon_types();
    game::register_projectile_types();
    game::register_target_types();
  }
  // The player template holding gun template `name` where the mission scenes mount it, the
  // gun's own behaviour off (it needs a whole mission around it).
  void hold(const char* name) {
    rt::Object* player_templ = rt::load_template("player");
    rt::Object* gun_templ = rt::load_template(name);
    ASSERT_TRUE(player_templ && gun_templ);
    player = rt::spawn(*player_templ, rt::Vec3(0), rt::identity_rotation());
    gun = rt::spawn(*gun_templ, player->find_child("Head/Guns"));
    gun->transform().set_local_position({0.22f, -0.22f, 0.45f});
    gun->get_component<game::Weapon>()->set_enabled(false);
    frames(2);
  }
  static constexpr const char* kHands[] = {"Head/Arms/LeftArm/Glove", "Head/Arms/RightArm/Glove"};
  rt::Object* player = nullptr;
  rt::Object* gun = nullptr;
  // How far a point is from the gun's drawn surface, in world units.
  static float distance_to_surface(const rt::Object& gun, rt::Vec3 point) {
    std::vector<rt::MeshRenderer*> parts;
    gun.get_components_in_children(parts, true);
    float nearest = 1e9f;
    for (const rt::MeshRenderer* part : parts) {
      const rt::MeshData& m = *part->mesh_data();
      const rt::Vec3 p = part->transform().inverse_transform_point(point);
      for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const rt::Vec3 q =
            closest_on_triangle(p, m.positions[m.indices[i]], m.positions[m.indices[i + 1]],
                                m.positions[m.indices[i + 2]]);
        nearest = std::min(nearest, rt::distance(part->transform().transform_point(q), point));
      }
    }
    return nearest;
  }
  // The point of triangle abc nearest to p (by its regions: corners, edges, face).
  static rt::Vec3 closest_on_triangle(rt::Vec3 p, rt::Vec3 a, rt::Vec3 b, rt::Vec3 c) {
    const rt::Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = rt::dot(ab, ap), d2 = rt::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const rt::Vec3 bp = p - b;
    const float d3 = rt::dot(ab, bp), d4 = rt::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const rt::Vec3 cp = p - c;
    const float d5 = rt::dot(ab, cp), d6 = rt::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
      return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
  }
};

// Each glove's middle is where its hand closes: within the half width of the grip or fore-end
// it holds from the gun's surface, never in the air beside the gun.
TEST_P(HeldGun, BothGlovesCloseOnTheGun) {
  hold(GetParam());
  for (const char* hand : kHands) {
    const rt::Vec3 glove = player->find_child(hand)->transform().position();
    EXPECT_LT(distance_to_surface(*gun, glove), 0.04f) << hand;
  }
}

// The hunter's own view of a held gun at a phone's shape, drawn offscreen, each glove in a flat
// colour of its own so its pixels can be counted.
class HeldGunInView : public HeldGun {
 protected:
  static constexpr int kWidth = 600, kHeight = 270;  // 20:9

  static void SetUpTestSuite() {
    context_ = new rt::OffscreenContext();
    renderer_ = new rt::Renderer();
    if (!context_->open(open_error_) || !renderer_->init(open_error_)) {
      delete renderer_;
      renderer_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete renderer_;
    delete context_;
    renderer_ = nullptr;
    context_ = nullptr;
  }
  void SetUp() override {
    if (!renderer_) GTEST_SKIP() << "no offscreen OpenGL ES: " << open_error_;
    HeldGun::SetUp();
    rt::set_screen_size(rt::Vec2(kWidth, kHeight));
  }
  // Paints each glove in its flat colour, unlit.
  void paint_gloves() {
    for (int hand = 0; hand < 2; ++hand) {
      rt::Material& m =
          player->find_child(kHands[hand])->get_component<rt::MeshRenderer>()->material;
      m = rt::Material();
      m.colour = kPaint[hand];
      m.lit = false;
    }
  }
  // How many pixels of the frame show each glove.
  std::array<int, 2> glove_pixels() {
    renderer_->render(kWidth, kHeight, nullptr);
    rt::Image frame;
    EXPECT_TRUE(renderer_->read_frame(frame));
    std::array<int, 2> count = {0, 0};
    for (int y = 0; y < frame.height(); ++y) {
      for (int x = 0; x < frame.width(); ++x) {
        const rt::Color c = frame.pixel(x, y);
        for (int hand = 0; hand < 2; ++hand)
          count[hand] += std::abs(c.r - kPaint[hand].r) + std::abs(c.g - kPaint[hand].g) +
                             std::abs(c.b - kPaint[hand].b) <
                         0.05f;
      }
    }
    return count;
  }
  void show_gun(bool shown) {
    std::vector<rt::MeshRenderer*> parts;
    gun->get_components_in_children(parts, true);
    for (rt::MeshRenderer* part : parts)
      part->set_enabled(shown);
  }

  static constexpr rt::Color kPaint[2] = {{1, 0, 1, 1}, {0, 1, 1, 1}};
  static rt::OffscreenContext* context_;
  static rt::Renderer* renderer_;
  static std::string open_error_;
};

rt::OffscreenContext* HeldGunInView::context_ = nullptr;
rt::Renderer* HeldGunInView::renderer_ = nullptr;
std::string HeldGunInView::open_error_;

// Of what the frame would show of each glove without the gun, the gun's body leaves at least
// half in sight: no glove is buried under a housing, a drum or a barrel. A glove with hardly
// anything in the frame (a long gun's firing hand, below its bottom edge) is not judged.
TEST_P(HeldGunInView, TheGunLeavesBothGlovesInSight) {
  hold(GetParam());
  paint_gloves();
  const std::array<int, 2> with_gun = glove_pixels();
  show_gun(false);
  const std::array<int, 2> bare = glove_pixels();
  for (int hand = 0; hand < 2; ++hand) {
    SCOPED_TRACE(kHands[hand]);
    if (bare[hand] < kWidth * kHeight / 400) continue;
    EXPECT_GE(with_gun[hand], bare[hand] / 2) << "of " << bare[hand] << " pixels";
  }
}

INSTANTIATE_TEST_SUITE_P(Guns, HeldGunInView,
                         ::testing::Values("gun_pistol", "gun_rifle", "gun_shotgun", "gun_gatling",
                                           "gun_grenade", "gun_missile", "gun_sniper"));

INSTANTIATE_TEST_SUITE_P(Guns, HeldGun,
                         ::testing::Values("gun_pistol", "gun_rifle", "gun_shotgun", "gun_gatling",
                                           "gun_grenade", "gun_missile", "gun_sniper"));

}  // namespace
