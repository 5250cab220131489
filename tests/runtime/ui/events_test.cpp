/*
 * Feeds mouse and touch input to buttons and checks what comes of it: the calls that the fixture's
 * recorder collects through each on_click binding, and the state and colour of the button. The
 * fixture's press, move and release helpers each run a frame after feeding their input, so results
 * can be read right after them. A click needs both the press and the release on the button, and
 * the tests vary where the pointer is, what lies on top and whether the button can be used at all.
 */
#include <string>
#include <vector>

#include "runtime/core/log.h"
#include "runtime/ui/button.h"
#include "runtime/ui/text.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace rt::ui {
namespace {

class ButtonTest : public UiFixture {
 protected:
  // The method is bound by name and looked up among those that Recorder registers; the argument
  // has to suit its parameter, with {} for a method that takes none. A name that is not registered
  // shows up only in the log, when the click comes.
  Button* button(const std::string& name, Vec2 position, const std::string& method, MethodArg arg) {
    RectTransform* r = element(name, position, {160, 60});
    auto* b = r->object().add_component<Button>();
    b->on_click = MethodBinding{Ref<Behaviour>(recorder_), method, std::move(arg)};
    return b;
  }
  void tap_on(const Behaviour& b) { tap(window_point(*b.object().get_component<RectTransform>())); }
};

TEST_F(ButtonTest, ATapCallsTheBoundMethodWithItsArgument) {
  Button* play = button("Play", {-200, 0}, "Take", std::string("ordinary"));
  Button* level = button("Level", {200, 0}, "Count", 3);
  tap_on(*play);
  tap_on(*level);
  EXPECT_EQ(recorder_->calls, (std::vector<std::string>{"Take ordinary", "Count 3"}));
}

TEST_F(ButtonTest, TheClickComesOnReleaseOverTheButtonOnly) {
  Button* b = button("Play", {0, 0}, "Fire", {});
  const Vec2 on = window_point(*b->object().get_component<RectTransform>());
  press(on);
  EXPECT_TRUE(recorder_->calls.empty()) << "not on press";
  EXPECT_EQ(b->state(), ButtonState::kPressed);
  // The button is 160 by 60, so it ends 80 pixels to the side of its centre: 300 is well outside,
  // while the later wobble of (20, 5) stays inside.
  move_to(on + Vec2(300, 0));
  release();
  EXPECT_TRUE(recorder_->calls.empty()) << "released away from the button";
  EXPECT_EQ(b->state(), ButtonState::kNormal);

  press(on + Vec2(300, 0));  // began away, ends on it: not a click either
  move_to(on);
  release();
  EXPECT_TRUE(recorder_->calls.empty());

  press(on);
  move_to(on + Vec2(20, 5));  // wobbling inside is still a click
  release();
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"Fire"});
}

// With a mouse the button under the pointer is drawn brighter, pressed darker, and plain again
// once the pointer leaves; a finger on a touch screen never hovers.
TEST_F(ButtonTest, TheMousePointerHighlightsTheButtonUnderIt) {
  Button* b = button("Play", {0, 0}, "Fire", {});
  Button* other = button("Quit", {0, -200}, "Fire", {});
  const Graphic* g = b->object().get_component<Graphic>();
  const Vec2 on = window_point(*b->object().get_component<RectTransform>());
  // The finger comes before the test has moved the mouse onto the button, so a highlight left
  // after it lifts could only stem from the touch.
  input::feed_touch(7, input::TouchPhase::kBegan, on);
  frame(2);
  EXPECT_EQ(b->state(), ButtonState::kPressed);
  input::feed_touch(7, input::TouchPhase::kEnded, on);
  frame(2);
  EXPECT_EQ(b->state(), ButtonState::kNormal) << "a finger that lifted leaves no hover";

  move_to(on);
  frame();
  EXPECT_EQ(b->state(), ButtonState::kHighlighted);
  EXPECT_EQ(g->drawn_color(), b->highlighted_color);
  EXPECT_EQ(other->state(), ButtonState::kNormal);
  press(on);
  EXPECT_EQ(g->drawn_color(), b->pressed_color);
  release();
  frame();
  EXPECT_EQ(b->state(), ButtonState::kHighlighted) << "released with the pointer still over it";
  move_to(window_point(*other->object().get_component<RectTransform>()));
  frame();
  EXPECT_EQ(b->state(), ButtonState::kNormal);
  EXPECT_EQ(g->drawn_color(), b->normal_color);
  EXPECT_EQ(other->state(), ButtonState::kHighlighted);
}

TEST_F(ButtonTest, ATouchFindsTheButtonWhereItIsWhenTheTouchBeginsAndEnds) {
  Button* b = button("Play", {-300, 0}, "Fire", {});
  RectTransform* r = b->object().get_component<RectTransform>();
  frame();  // laid out at the old place
  r->anchored_position = {300, 0};
  press(window_point(*r));  // no frame between the move and the touch
  EXPECT_EQ(b->state(), ButtonState::kPressed);
  r->anchored_position = {0, 200};
  // Fed without a frame of its own, so the move and the release arrive in the same frame, after
  // the button itself has gone from (300, 0) to (0, 200).
  input::feed_pointer_move(window_point(*r));
  release();
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"Fire"}) << "released over its new place";
}

TEST_F(ButtonTest, ANonInteractableButtonStopsTheTapButDoesNotClick) {
  Button* b = button("Locked", {0, 0}, "Fire", {});
  b->interactable = false;
  tap_on(*b);
  EXPECT_TRUE(recorder_->calls.empty());
  EXPECT_EQ(b->state(), ButtonState::kDisabled);
}

TEST_F(ButtonTest, WhatLiesOverTheButtonDecidesWhetherTheTapReachesIt) {
  struct Case {
    std::string what;
    bool cover_is_child;  // a child of the button (its icon) rather than a later sibling
    bool cover_raycast_target;
    bool cover_is_text;
    bool reaches;
  };
  const std::vector<Case> cases = {
      {"a raycast-target image drawn over it", false, true, false, false},
      {"an image over it that lets touches through", false, false, false, true},
      {"its own icon", true, true, false, true},
      {"a text over it (texts let touches through)", false, false, true, true},
  };
  for (const Case& c : cases) {
    Button* b = button("Target", {0, 0}, "Take", c.what);
    // At 300 by 200 the cover hides the whole 160 by 60 button, so the tap at the button's centre
    // meets both. It is made without an image because the case picks its graphic.
    RectTransform* r =
        element("Cover", {0, 0}, {300, 200}, c.cover_is_child ? &b->object() : nullptr, false);
    // The cast gives both branches a common type, as Text* and Image* do not convert to each
    // other.
    Graphic* g = c.cover_is_text ? static_cast<Graphic*>(r->object().add_component<Text>())
                                 : r->object().add_component<Image>();
    // A text keeps its default setting, which is what its case tests.
    if (!c.cover_is_text) g->raycast_target = c.cover_raycast_target;
    recorder_->calls.clear();
    tap_on(*b);
    EXPECT_EQ(recorder_->calls.size(), c.reaches ? 1u : 0u) << c.what;
    // Every case puts its button in the same place, so a button or cover left over from one case
    // could take the tap of the next.
    destroy(&b->object());
    destroy(&r->object());
    frame();
  }
}

TEST_F(ButtonTest, TheLaterOfTwoOverlappingButtonsTakesTheTap) {
  button("Under", {0, 0}, "Take", std::string("under"));
  Button* over = button("Over", {40, 0}, "Take", std::string("over"));
  // Under spans x from -80 to 80 and Over from -40 to 120, so the tap at x = 40 falls on both.
  tap_on(*over);
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"Take over"});
}

TEST_F(ButtonTest, AButtonOnAnInactiveOrDisabledPanelIsNotHit) {
  Button* b = button("Hidden", {0, 0}, "Fire", {});
  b->object().set_active(false);
  // This is the middle of the window, where the button stands. The first two taps must neither
  // click nor be kept for later: after the third there is one call in all.
  tap({640, 360});
  b->object().set_active(true);
  canvas_->get_component<Canvas>()->set_enabled(false);
  tap({640, 360});
  EXPECT_TRUE(recorder_->calls.empty());
  canvas_->get_component<Canvas>()->set_enabled(true);
  tap({640, 360});
  EXPECT_EQ(recorder_->calls.size(), 1u);
}

TEST_F(ButtonTest, AFailingMethodIsLoggedAndTheFrameGoesOn) {
  Button* b = button("Broken", {0, 0}, "NoSuchMethod", {});
  LogCapture log;
  tap_on(*b);
  EXPECT_EQ(log.count("NoSuchMethod"), 1);
  // With its target cleared the binding is not even looked up by name, so the log count stays at
  // the 1 left by the first tap.
  b->on_click.target.reset();
  tap_on(*b);  // a binding whose target is gone does nothing
  EXPECT_EQ(log.count("NoSuchMethod"), 1);
}

}  // namespace
}  // namespace rt::ui
