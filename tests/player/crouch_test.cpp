// Crouching: the "Crouch" button toggles it, the view sinks and the walk slows while it lasts, and
// the hunter's presence (eyes, speed, stance) is published every fixed step for wary animals.

#include <gtest/gtest.h>

#include "player/crouch.h"
#include "player/hunter_presence.h"
#include "tests/fixtures/player_fixture.h"

namespace {

using game::HunterPresence;

class CrouchTest : public fixtures::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    HunterPresence::reset();
    ground();
    walker();
    head = make("Head", body);
    head->transform().set_local_position({0, 1.6f, 0});
    stance = body->add_component<game::Crouch>();
    stance->head = head;
    frames(2);
  }
  void TearDown() override {
    PlayerTest::TearDown();
    HunterPresence::reset();
  }
  void press() {
    hold("Crouch", true);
    frames(1);
    hold("Crouch", false);
  }
  // Metres walked forward in one second of holding "Vertical".
  float walk_one_second() {
    const float z0 = body->transform().position().z;
    axis("Vertical", 1);
    frames(50);
    axis("Vertical", 0);
    return body->transform().position().z - z0;
  }

  rt::Object* head = nullptr;
  game::Crouch* stance = nullptr;
};

TEST_F(CrouchTest, TheButtonTogglesALowerSlowerStance) {
  const float standing = walk_one_second();
  EXPECT_TRUE(HunterPresence::present);
  EXPECT_FALSE(HunterPresence::crouching);
  press();
  frames(30);  // the view sinks at 4 m/s
  EXPECT_TRUE(stance->crouching);
  EXPECT_TRUE(HunterPresence::crouching);
  EXPECT_NEAR(head->transform().local_position().y, 1.0f, 1e-4f);
  EXPECT_NEAR(HunterPresence::eye.y - body->transform().position().y, 1.0f, 1e-3f);
  const float crouched = walk_one_second();
  EXPECT_NEAR(crouched, standing * 0.5f, 0.15f);
  axis("Vertical", 1);
  frames(10);
  EXPECT_NEAR(HunterPresence::speed_mps, 3.0f, 0.2f);
  axis("Vertical", 0);
  frames(2);
  EXPECT_LT(HunterPresence::speed_mps, 0.05f) << "keeping still";
  press();
  frames(30);
  EXPECT_FALSE(HunterPresence::crouching);
  EXPECT_NEAR(head->transform().local_position().y, 1.6f, 1e-4f);
  EXPECT_NEAR(walk_one_second(), standing, 0.15f);
}

// The on-screen button is lit while crouched and back to its own colour on standing up.
TEST_F(CrouchTest, TheButtonLooksPressedWhileCrouched) {
  auto* button = make("CrouchButton")->add_component<rt::ui::Image>();
  const rt::Color own{0.85f, 0.9f, 0.95f, 0.35f};
  button->color = own;
  stance->button = button;
  press();
  EXPECT_EQ(button->color, game::PressedLook::kPressed);
  press();
  EXPECT_EQ(button->color, own);
}

TEST_F(CrouchTest, TheHunterIsAwayWhileThePlayerIsOff) {
  body->set_active(false);
  EXPECT_FALSE(HunterPresence::present);
}

}  // namespace
