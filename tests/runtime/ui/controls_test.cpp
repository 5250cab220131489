/*
 * Drives sliders, joysticks, touch pads and virtual buttons with simulated pointers and touches,
 * then checks the control's own value, the named input axes and buttons, and the calls logged by
 * the recorder. Input goes in at window points, whose y grows downward, while elements are placed
 * in canvas units with y upward. Touches fed by finger id take effect in the next frame, so those
 * tests alternate feeding and frame(). Input state is shared by name, which is how a joystick or
 * button is observed without asking the component.
 */
#include <string>
#include <vector>

#include "runtime/input/desktop_mapping.h"
#include "runtime/input/input.h"
#include "runtime/ui/button.h"
#include "runtime/ui/joystick.h"
#include "runtime/ui/slider.h"
#include "runtime/ui/touch_pad.h"
#include "runtime/ui/virtual_button.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace rt::ui {
namespace {

// A 200-unit slider centred on the canvas: track, fill area with a fill, slide area with a
// handle, laid out as sliders usually are.
class SliderTest : public UiFixture {
 protected:
  // Handle and fill are driven through their anchors: the slide area stretches over the whole
  // track, so an anchor of 0.5 inside it is the track's middle. The fill starts with both x
  // anchors at 0, which gives it no width at value 0.
  SliderTest() {
    track_ = element("Volume", {0, 0}, {200, 20});
    slider_ = track_->object().add_component<Slider>();
    RectTransform* area = element("Handle Slide Area", {0, 0}, {0, 0}, &track_->object(), false);
    area->anchor_min = {0, 0};
    area->anchor_max = {1, 1};
    handle_ = element("Handle", {0, 0}, {20, 30}, &area->object());
    fill_ = element("Fill", {0, 0}, {0, 0}, &track_->object());
    fill_->anchor_max = {0, 1};
    fill_->anchor_min = {0, 0};
    slider_->handle_rect = Ref<RectTransform>(handle_);
    slider_->fill_rect = Ref<RectTransform>(fill_);
    // The binding carries no argument of its own; the slider supplies its new value when it calls.
    slider_->on_value_changed = MethodBinding{Ref<Behaviour>(recorder_), "Level", {}};
    frame();
  }
  // Window point at a fraction of the track's length, on its midline.
  static Vec2 along(float t) { return {540 + 200 * t, 360}; }

  RectTransform* track_;
  RectTransform* handle_;
  RectTransform* fill_;
  Slider* slider_;
};

TEST_F(SliderTest, FollowsADragAlongItsTrack) {
  press(along(0.25f));
  EXPECT_NEAR(slider_->value, 0.25f, 1e-4) << "a press on the track jumps there";
  move_to(along(0.75f));
  EXPECT_NEAR(slider_->value, 0.75f, 1e-4);
  move_to(along(1.5f));
  EXPECT_EQ(slider_->value, 1) << "clamped at the end";
  // Only the x coordinate counts for a horizontal slider, and the drag belongs to the press that
  // started it, so leaving the track's 20-unit height does not end it.
  move_to({along(0.5f).x, 100});  // off the track sideways: still dragging
  EXPECT_NEAR(slider_->value, 0.5f, 1e-4);
  release();
  move_to(along(0.9f));
  EXPECT_NEAR(slider_->value, 0.5f, 1e-4) << "released";
  frame();
  EXPECT_NEAR(fill_->anchor_max.x, 0.5f, 1e-4);
  EXPECT_NEAR(handle_->anchor_min.x, 0.5f, 1e-4);
  EXPECT_NEAR(handle_->screen_center().x, 640, 1e-3);
  ASSERT_FALSE(recorder_->calls.empty());
  EXPECT_EQ(recorder_->calls.back(), "Level 0.500000") << "the method gets the value";
}

TEST_F(SliderTest, GrabbingTheHandleOffCentreDoesNotJump) {
  slider_->set_value(0.5f);
  // Drops any call that set_value caused, so the check below sees only what the press does.
  recorder_->calls.clear();
  press(along(0.5f) + Vec2(6, 0));  // on the handle, right of its centre
  EXPECT_NEAR(slider_->value, 0.5f, 1e-4);
  EXPECT_TRUE(recorder_->calls.empty()) << "no change, no call";
  // The grab offset is kept for the whole drag. The pointer is at 540 + 120 + 6 = 666, which read
  // directly would be 0.63; less the 6 it is 0.6.
  move_to(along(0.6f) + Vec2(6, 0));
  EXPECT_NEAR(slider_->value, 0.6f, 1e-4);
  release();
}

TEST_F(SliderTest, WholeNumbersAndReversedDirections) {
  struct Case {
    SliderDirection direction;
    bool whole;
    Vec2 drag_to;  // window point
    float value;
  };
  // Each expected value is the fraction along the direction times the 0 to 10 range. 0.34 gives
  // 3.4, rounded to 3; 0.25 from the left is 0.75 from the right, so 7.5. The track is 20 high
  // around y 360, so y 355 is 15 of 20 up from the bottom (7.5) and 5 of 20 down from the top
  // (2.5).
  const std::vector<Case> cases = {
      {SliderDirection::kLeftToRight, true, along(0.34f), 3},
      {SliderDirection::kRightToLeft, false, along(0.25f), 7.5f},
      {SliderDirection::kBottomToTop, false, {640, 360 - 5}, 7.5f},
      {SliderDirection::kTopToBottom, false, {640, 360 - 5}, 2.5f},
  };
  for (const Case& c : cases) {
    slider_->direction = c.direction;
    slider_->whole_numbers = c.whole;
    slider_->min_value = 0;
    slider_->max_value = 10;
    handle_->object().set_active(false);  // measure against the whole track
    slider_->handle_rect.reset();
    press(c.drag_to);
    release();
    EXPECT_NEAR(slider_->value, c.value, 1e-3) << static_cast<int>(c.direction);
  }
}

class TouchControlsTest : public UiFixture {
 protected:
  // Feeds the event without running a frame, so several fingers can act within one frame.
  void touch(int64_t finger, input::TouchPhase phase, Vec2 window) {
    input::feed_touch(finger, phase, window);
  }
};

TEST_F(TouchControlsTest, JoystickPublishesItsOffsetOverTheRange) {
  RectTransform* base = element("Stick", {-400, -200}, {200, 200});
  RectTransform* knob = element("Knob", {0, 0}, {80, 80}, &base->object());
  auto* stick = base->object().add_component<Joystick>();
  stick->handle = Ref<RectTransform>(knob);
  const Vec2 centre = window_point(*base);

  // A press at the exact centre is no deflection, so the axis must still read 0.
  press(centre);
  EXPECT_EQ(input::axis("Horizontal"), 0);
  move_to(centre + Vec2(50, 0));
  EXPECT_NEAR(input::axis("Horizontal"), 0.5f, 1e-4);
  EXPECT_EQ(knob->anchored_position, Vec2(50, 0));
  // Window y grows downward, so -300 is a push up and must read as positive Vertical.
  move_to(centre + Vec2(0, -300));  // up the window, past the range
  EXPECT_NEAR(input::axis("Vertical"), 1, 1e-4);
  EXPECT_NEAR(input::axis("Horizontal"), 0, 1e-4);
  EXPECT_NEAR(knob->anchored_position.y, 100, 1e-3) << "held at the range";
  // The offset is limited by its length, not per axis: an equal push right and down becomes 0.7071
  // and -0.7071, a vector of length 1, rather than 1 and -1.
  move_to(centre + Vec2(300, 300));
  EXPECT_NEAR(stick->value().x, 0.7071f, 1e-3) << "clamped to a circle";
  EXPECT_NEAR(stick->value().y, -0.7071f, 1e-3);
  release();
  EXPECT_EQ(input::axis("Horizontal"), 0);
  EXPECT_EQ(input::axis("Vertical"), 0);
  EXPECT_EQ(knob->anchored_position, Vec2(0, 0));
}

class LargeScreenControlsTest : public TouchControlsTest {
 protected:
  LargeScreenControlsTest() { resize({1920, 1080}); }
};

// At 1920x1080 the canvas scale is 1.5, so window distances must be divided by it before they
// become axis values: 75 / 1.5 = 50 units, half of the stick's 100-unit range. The pad covers the
// right half of the canvas, clear of the stick, so each finger reaches its own control.
TEST_F(LargeScreenControlsTest, ControlsMeasureInCanvasUnitsOnAnyScreen) {
  RectTransform* base = element("Stick", {-400, -200}, {200, 200});
  base->object().add_component<Joystick>();
  Object* pad = create_object("Look", canvas_);
  auto* area = pad->add_component<RectTransform>();
  area->anchor_min = {0.5f, 0};
  area->anchor_max = {1, 1};
  area->size_delta = {0, 0};
  pad->add_component<TouchPad>();
  frame();

  const Vec2 stick = window_point(*base);
  touch(1, input::TouchPhase::kBegan, stick);
  touch(2, input::TouchPhase::kBegan, {1500, 500});
  frame();
  touch(1, input::TouchPhase::kMoved, stick + Vec2(75, 0));  // 50 canvas units
  touch(2, input::TouchPhase::kMoved, {1530, 485});          // 20 right, 10 up in canvas units
  frame();
  EXPECT_NEAR(input::axis("Horizontal"), 0.5f, 1e-4);
  EXPECT_NEAR(input::axis("Mouse X"), 20 * input::kMouseAxisPerPixel, 1e-4);
  EXPECT_NEAR(input::axis("Mouse Y"), 10 * input::kMouseAxisPerPixel, 1e-4);
  // No move is fed before this frame. The pad reports movement per frame and falls back to 0,
  // whereas the stick reports a position and keeps it.
  frame();
  EXPECT_EQ(input::axis("Mouse X"), 0) << "a finger that rests turns nothing";
  EXPECT_NEAR(input::axis("Horizontal"), 0.5f, 1e-4) << "the stick holds its value";
}

// The pad covers the whole canvas, so the button lies inside it and only the rule about elements
// under a touch separates the two. Which control owns a finger is settled when it lands and stays
// so while it moves.
TEST_F(TouchControlsTest, TouchesOnNoElementReachTheTouchPadOthersDoNot) {
  Object* pad = create_object("Look", canvas_);
  auto* area = pad->add_component<RectTransform>();
  area->anchor_min = {0, 0};
  area->anchor_max = {1, 1};
  area->size_delta = {0, 0};
  auto* look = pad->add_component<TouchPad>();
  look->x_sensitivity = 2;
  RectTransform* fire = element("Fire", {500, -250}, {120, 120});
  fire->object().add_component<VirtualButton>()->button_name = "Fire1";
  frame();

  const Vec2 on_fire = window_point(*fire);
  touch(7, input::TouchPhase::kBegan, on_fire);
  frame();
  touch(7, input::TouchPhase::kMoved, on_fire + Vec2(-40, 0));
  frame();
  EXPECT_FALSE(look->is_held());
  EXPECT_EQ(input::axis("Mouse X"), 0) << "a drag that began on a button does not look";
  EXPECT_TRUE(input::button("Fire1"));

  touch(8, input::TouchPhase::kBegan, {300, 300});
  frame();
  touch(8, input::TouchPhase::kMoved, {310, 300});
  frame();
  EXPECT_TRUE(look->is_held());
  // 10 pixels at canvas scale 1, doubled by x_sensitivity; finger 7, still held on the button,
  // adds nothing.
  EXPECT_NEAR(input::axis("Mouse X"), 10 * input::kMouseAxisPerPixel * 2, 1e-4);
  touch(8, input::TouchPhase::kEnded, {310, 300});
  touch(7, input::TouchPhase::kEnded, on_fire);
  frame();
  EXPECT_FALSE(look->is_held());
  EXPECT_EQ(input::axis("Mouse X"), 0);
  EXPECT_FALSE(input::button("Fire1"));
}

TEST_F(TouchControlsTest, AHeldVirtualButtonCallsItsMethodEveryFrame) {
  RectTransform* r = element("Shoot", {0, 0}, {120, 120});
  auto* shoot = r->object().add_component<VirtualButton>();
  shoot->on_held = MethodBinding{Ref<Behaviour>(recorder_), "Fire", {}};
  shoot->button_name = "Jump";

  press(window_point(*r));
  EXPECT_TRUE(input::button_down("Jump"));
  EXPECT_EQ(recorder_->calls.size(), 1u) << "from the frame it is pressed";
  // The press itself left one call, so four more frames bring the count to 5. button_down holds
  // just for the frame of the press, while button stays true until the release.
  frame(4);
  EXPECT_FALSE(input::button_down("Jump"));
  EXPECT_TRUE(input::button("Jump"));
  EXPECT_EQ(recorder_->calls.size(), 5u);
  release();
  EXPECT_TRUE(input::button_up("Jump"));
  frame(3);
  EXPECT_EQ(recorder_->calls.size(), 5u) << "not once released";
}

TEST_F(TouchControlsTest, ADeactivatedControlLetsGoOfItsTouch) {
  RectTransform* r = element("Shoot", {0, 0}, {120, 120});
  auto* shoot = r->object().add_component<VirtualButton>();
  shoot->button_name = "Jump";
  RectTransform* base = element("Stick", {-400, 0}, {200, 200});
  base->object().add_component<Joystick>();

  touch(1, input::TouchPhase::kBegan, window_point(*r));
  touch(2, input::TouchPhase::kBegan, window_point(*base));
  frame();
  touch(2, input::TouchPhase::kMoved, window_point(*base) + Vec2(100, 0));
  frame();
  ASSERT_TRUE(input::button("Jump"));
  ASSERT_NEAR(input::axis("Horizontal"), 1, 1e-4);
  r->object().set_active(false);
  base->object().set_active(false);
  // No frame runs between deactivation and these checks: the controls must clear their button and
  // axis at once, or a hidden control would leave input stuck.
  EXPECT_FALSE(input::button("Jump"));
  EXPECT_EQ(input::axis("Horizontal"), 0);
  r->object().set_active(true);
  base->object().set_active(true);
  touch(1, input::TouchPhase::kEnded, window_point(*r));
  // Finger 2 never lifted. Were it taken up again by the reactivated stick, 50 of 100 units would
  // read as 0.5.
  touch(2, input::TouchPhase::kMoved, window_point(*base) + Vec2(50, 0));
  frame();
  EXPECT_FALSE(input::button("Jump"));
  EXPECT_EQ(input::axis("Horizontal"), 0) << "the stick does not pick the old touch up again";
}

}  // namespace
}  // namespace rt::ui
