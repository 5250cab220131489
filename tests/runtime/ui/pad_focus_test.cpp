// A game controller in the UI, fed as the platform feeds one: the focus starts at a screen's
// first button in reading order, moves along rows and columns, presses with A and steps a slider;
// buttons bound to pad buttons are pressed by them only where a tap could reach them, and the
// fire button bound to the trigger is held while it is pulled and let go when the pad goes.

#include <string>
#include <vector>

#include "runtime/input/input.h"
#include "runtime/ui/button.h"
#include "runtime/ui/slider.h"
#include "runtime/ui/virtual_button.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace rt::ui {
namespace {

using input::PadButton;

// A screen of two rows of two buttons under a back button bound to B:
//   Back
//   Play     Guns
//   Options  Exit
class PadFocusTest : public UiFixture {
 protected:
  PadFocusTest() {
    back_ = button("Back", {-500, 300}, "Back");
    back_->pad_buttons = {"B"};
    play_ = button("Play", {-150, 60}, "Play");
    guns_ = button("Guns", {150, 60}, "Guns");
    options_ = button("Options", {-150, -60}, "Options");
    exit_ = button("Exit", {150, -60}, "Exit");
    input::feed_pad_added(0);
    frame();
  }
  Button* button(const std::string& name, Vec2 position, const std::string& arg) {
    RectTransform* r = element(name, position, {200, 90});
    auto* b = r->object().add_component<Button>();
    b->on_click = MethodBinding{Ref<Behaviour>(recorder_), "Take", arg};
    return b;
  }
  void push(PadButton b) {
    input::feed_pad_button(0, b, true);
    frame();
    input::feed_pad_button(0, b, false);
    frame();
  }
  Behaviour* focused() const { return ui_.focused(); }

  Button* back_;
  Button* play_;
  Button* guns_;
  Button* options_;
  Button* exit_;
};

TEST_F(PadFocusTest, StartsInReadingOrderAndMovesAlongRowsAndColumns) {
  EXPECT_EQ(focused(), play_) << "top left, Back aside: it is the way back";
  EXPECT_EQ(play_->state(), ButtonState::kHighlighted);
  struct Step {
    PadButton push;
    Button* lands_on;
  };
  // Nothing lies in Play's column above it, nor within 45 degrees: up goes to the nearest
  // button above, Back.
  const std::vector<Step> steps{{PadButton::kDpadRight, guns_},   {PadButton::kDpadDown, exit_},
                                {PadButton::kDpadLeft, options_}, {PadButton::kDpadUp, play_},
                                {PadButton::kDpadUp, back_},      {PadButton::kDpadUp, back_}};
  for (const Step& s : steps) {
    push(s.push);
    EXPECT_EQ(focused(), s.lands_on) << "after " << input::pad_button_name(s.push);
  }
  EXPECT_EQ(guns_->state(), ButtonState::kNormal);

  // The left stick pushed past half way moves it too, once per push: from Back, Options lies
  // within 45 degrees of straight down.
  input::feed_pad_axis(0, input::PadAxis::kLeftY, -0.9f);
  frame(3);
  input::feed_pad_axis(0, input::PadAxis::kLeftY, 0);
  frame();
  EXPECT_EQ(focused(), options_);
  EXPECT_TRUE(recorder_->calls.empty());
}

TEST_F(PadFocusTest, APressesTheFocusAndBoundButtonsOnlyWhereATapWouldReach) {
  push(PadButton::kA);
  push(PadButton::kB);
  EXPECT_EQ(recorder_->calls, (std::vector<std::string>{"Take Play", "Take Back"}));

  // A panel over the screen takes the focus and hides Back from B, as from a finger.
  RectTransform* panel = element("Panel", {0, 0}, {1280, 720});
  Button* resume = panel->object().add_component<Button>();
  resume->on_click = MethodBinding{Ref<Behaviour>(recorder_), "Take", std::string("Resume")};
  frame();
  EXPECT_EQ(focused(), resume);
  recorder_->calls.clear();
  push(PadButton::kB);
  push(PadButton::kA);
  EXPECT_EQ(recorder_->calls, (std::vector<std::string>{"Take Resume"}));

  // Without a pad there is no focus.
  input::feed_pad_removed(0);
  frame();
  EXPECT_EQ(focused(), nullptr);
  EXPECT_EQ(resume->state(), ButtonState::kNormal);
}

TEST_F(PadFocusTest, AScreenWithOnlyTheWayBackFocusesIt) {
  for (Button* b : {play_, guns_, options_, exit_})
    b->object().set_active(false);
  frame();
  EXPECT_EQ(focused(), back_);
  push(PadButton::kA);
  EXPECT_EQ(recorder_->calls, (std::vector<std::string>{"Take Back"}));
}

TEST_F(PadFocusTest, SidewaysPushesStepAFocusedSlider) {
  for (Button* b : {back_, play_, guns_, options_, exit_})
    b->object().set_active(false);
  RectTransform* track = element("Volume", {0, 0}, {400, 90});
  auto* slider = track->object().add_component<Slider>();
  slider->max_value = 10;
  slider->whole_numbers = true;
  slider->value = 4;
  frame();
  ASSERT_EQ(focused(), slider);
  push(PadButton::kDpadRight);
  push(PadButton::kDpadRight);
  push(PadButton::kDpadLeft);
  EXPECT_EQ(slider->value, 5);
}

TEST_F(PadFocusTest, TheTriggerHoldsTheFireButtonUntilThePadGoes) {
  RectTransform* fire = element("Fire", {500, -250}, {150, 150});
  auto* v = fire->object().add_component<VirtualButton>();
  v->button_name = "Fire1";
  v->pad_button = "RightTrigger";
  v->on_held = MethodBinding{Ref<Behaviour>(recorder_), "Fire", {}};
  input::feed_pad_axis(0, input::PadAxis::kRightTrigger, 1);
  frame(3);
  EXPECT_TRUE(v->is_held());
  EXPECT_TRUE(input::button("Fire1"));
  EXPECT_EQ(recorder_->calls.size(), 3u) << "called in every frame it is held";

  input::feed_pad_removed(0);
  frame();
  EXPECT_FALSE(v->is_held());
  EXPECT_TRUE(input::button_up("Fire1"));
  frame();
  EXPECT_EQ(recorder_->calls.size(), 3u);
}

}  // namespace
}  // namespace rt::ui
