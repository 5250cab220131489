// The scope's lens makes the controls beside the move stick give way while it is up: Jump and
// Glass are put away, Crouch steps aside, and all come back as they were when it goes, whether
// the binoculars were raised over it or the left-handed setting mirrored the overlay meanwhile.

#include <gtest/gtest.h>

#include <vector>

#include "player/binoculars.h"
#include "player/left_handed_controls.h"
#include "player/make_way_while_shown.h"
#include "runtime/ui/rect_transform.h"
#include "tests/fixtures/player_fixture.h"

namespace {

class MakeWayTest : public fixtures::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    jump = make("Jump");
    glass = make("Glass");
    crouch = make("Crouch")->add_component<rt::ui::RectTransform>();
    crouch->anchor_min = crouch->anchor_max = rt::Vec2(0, 0);
    crouch->anchored_position = kCrouchAt;
    scope = make("Scope");
    scope->set_active(false);
    auto* way = scope->add_component<game::MakeWayWhileShown>();
    way->hide = {jump, glass};
    way->move = {crouch};
    way->moveBy = {kStep};
    frames(1);
  }
  std::vector<bool> shown() const { return {jump->active_self(), glass->active_self()}; }

  static constexpr rt::Vec2 kCrouchAt{395, 120};
  static constexpr rt::Vec2 kStep{-280, 290};
  const std::vector<bool> away{false, false};
  const std::vector<bool> back{true, true};
  rt::Object* jump = nullptr;
  rt::Object* glass = nullptr;
  rt::ui::RectTransform* crouch = nullptr;
  rt::Object* scope = nullptr;
};

// Raised over the scope (the B key), the binoculars put the scope and Jump away themselves;
// lowered, they leave the scope up with its controls still out of the way.
TEST_F(MakeWayTest, TheScopeKeepsItsWayClearAroundAGlass) {
  auto* glasses = make("Hunter")->add_component<game::Binoculars>();
  glasses->view = make("Eyes");
  glasses->hide = {scope, jump};
  const auto toggle = [&] {
    hold("Binoculars", true);
    frames(1);
    hold("Binoculars", false);
    frames(1);
  };
  frames(1);

  scope->set_active(true);
  EXPECT_EQ(shown(), away);
  EXPECT_EQ(crouch->anchored_position, kCrouchAt + kStep);
  toggle();
  ASSERT_TRUE(glasses->is_up());
  EXPECT_FALSE(scope->active_self());
  EXPECT_EQ(shown(), (std::vector<bool>{false, true})) << "Glass stays, to lower them";
  EXPECT_EQ(crouch->anchored_position, kCrouchAt);
  toggle();
  ASSERT_FALSE(glasses->is_up());
  EXPECT_TRUE(scope->active_self());
  EXPECT_EQ(shown(), away);
  EXPECT_EQ(crouch->anchored_position, kCrouchAt + kStep);
  scope->set_active(false);
  EXPECT_EQ(shown(), back);
  EXPECT_EQ(crouch->anchored_position, kCrouchAt);
}

// A control already away stays away; a mirrored one steps the other way, and one mirrored while
// the scope is up comes back to its mirrored place.
TEST_F(MakeWayTest, ControlsComeBackAsTheyWereMirroredOrNot) {
  glass->set_active(false);
  game::mirror_across_parent(*crouch);
  const rt::Vec2 mirrored = crouch->anchored_position;
  scope->set_active(true);
  EXPECT_EQ(crouch->anchored_position, mirrored + rt::Vec2(-kStep.x, kStep.y));
  scope->set_active(false);
  EXPECT_EQ(shown(), (std::vector<bool>{true, false}));
  EXPECT_EQ(crouch->anchored_position, mirrored);

  scope->set_active(true);
  game::mirror_across_parent(*crouch);  // back to the right-handed overlay, with the scope up
  EXPECT_EQ(crouch->anchored_position, kCrouchAt + kStep);
  scope->set_active(false);
  EXPECT_EQ(crouch->anchored_position, kCrouchAt);
}

}  // namespace
