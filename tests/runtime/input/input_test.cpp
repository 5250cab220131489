/*
 * Events are queued with the feed_ functions, a frame makes them visible, and the free query
 * functions such as touches(), axis() and button_down() are then checked. A frame is input_step()
 * followed by draw(), in that order, and what is fed before it shows up in it. The query functions
 * take no system argument: they read from the InputSystem that exists at the time, here the
 * fixture's own. Window points count from the top-left and read back with y flipped by the screen
 * height.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/input/desktop_mapping.h"
#include "runtime/input/input.h"
#include "runtime/input/input_feed.h"
#include "runtime/input/input_system.h"

namespace rt::input {
namespace {

// An input system on a 1280x720 screen, and a frame that runs its steps as the engine would.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The size is queued like other events, so a frame has to run before a test body can rely on
    // it.
    feed_resize({1280, 720});
    frame();
  }
  void frame() {
    system_.input_step();
    system_.draw([] {});
  }
  // Keeps the order of touches(), so one comparison checks the number of touches, their order and
  // their phases.
  std::vector<TouchPhase> phases() const {
    std::vector<TouchPhase> out;
    for (const Touch& t : touches())
      out.push_back(t.phase);
    return out;
  }

  InputSystem system_;
};

TEST_F(InputTest, MouseActsAsTouchZeroThroughItsWholeLife) {
  feed_pointer_move({100, 700});
  feed_pointer_button(0, true);
  frame();
  ASSERT_EQ(touch_count(), 1);
  EXPECT_EQ(touch(0).id, 0);
  EXPECT_EQ(touch(0).phase, TouchPhase::kBegan);
  EXPECT_EQ(touch(0).position, Vec2(100, 20)) << "screen points count from the bottom-left";
  EXPECT_TRUE(pointer_button_down(0));

  frame();
  EXPECT_EQ(phases(), std::vector{TouchPhase::kStationary});
  EXPECT_FALSE(pointer_button_down(0));
  EXPECT_TRUE(pointer_button(0));

  // Window y falls from 700 to 690, so screen y rises from 20 to 30 and the delta is (30, 10).
  feed_pointer_move({130, 690});
  frame();
  EXPECT_EQ(phases(), std::vector{TouchPhase::kMoved});
  EXPECT_EQ(touch(0).delta, Vec2(30, 10));
  EXPECT_EQ(touch(0).start_position, Vec2(100, 20));

  // A lifted touch stays listed for the frame in which it ends and is gone in the next one.
  feed_pointer_button(0, false);
  frame();
  EXPECT_EQ(phases(), std::vector{TouchPhase::kEnded});
  EXPECT_TRUE(pointer_button_up(0));

  frame();
  EXPECT_EQ(touch_count(), 0);
  EXPECT_FALSE(pointer_button_up(0));
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenOnTwoFrames) {
  // A release cannot show in the same frame as its press, so it waits for the second frame. The
  // space key's release is put off in the same way, to the third.
  feed_pointer_move({10, 10});
  feed_pointer_button(0, true);
  feed_pointer_button(0, false);
  feed_pointer_move({500, 500});  // after the release: must not move the finger before it lifts
  feed_key("space", true);
  feed_key("space", false);
  frame();
  EXPECT_EQ(phases(), std::vector{TouchPhase::kBegan});
  EXPECT_TRUE(pointer_button_down(0));
  EXPECT_FALSE(key_down("space")) << "events after a deferred one wait too, in order";

  frame();
  EXPECT_EQ(phases(), std::vector{TouchPhase::kEnded});
  // The finger lifts where it was pressed, 720 - 10 = 710, although the pointer has moved on
  // within the same frame.
  EXPECT_EQ(touch(0).position, Vec2(10, 710));
  EXPECT_EQ(pointer_position(), Vec2(500, 220));
  EXPECT_TRUE(key_down("space"));
  EXPECT_TRUE(button_down("Jump"));

  frame();
  EXPECT_EQ(touch_count(), 0);
  EXPECT_TRUE(key_up("space"));
  EXPECT_TRUE(button_up("Jump"));
  EXPECT_FALSE(button("Jump"));
}

TEST_F(InputTest, FingersTakeTheLowestFreeIdAndKeepIt) {
  feed_touch(501, TouchPhase::kBegan, {10, 10});
  feed_touch(502, TouchPhase::kBegan, {20, 20});
  frame();
  ASSERT_EQ(touch_count(), 2);
  EXPECT_EQ(touch(0).id, 0);
  EXPECT_EQ(touch(1).id, 1);

  feed_touch(501, TouchPhase::kEnded, {10, 10});
  feed_touch(502, TouchPhase::kMoved, {25, 20});
  frame();
  EXPECT_EQ(phases(), (std::vector{TouchPhase::kEnded, TouchPhase::kMoved}));

  // Id 0 is free once the ended touch has left the list. The list keeps the order in which fingers
  // came down, so the older finger with id 1 stays in front of the new one with id 0.
  feed_touch(503, TouchPhase::kBegan, {30, 30});
  feed_touch(999, TouchPhase::kEnded, {0, 0});  // never began: ignored
  frame();
  ASSERT_EQ(touch_count(), 2);
  EXPECT_EQ(touch(0).id, 1);
  EXPECT_EQ(touch(0).phase, TouchPhase::kStationary);
  EXPECT_EQ(touch(1).id, 0) << "the lifted finger's id is free again";
  EXPECT_EQ(touch(1).position, Vec2(30, 690));

  feed_touch(502, TouchPhase::kCancelled, {25, 20});
  frame();
  EXPECT_EQ(phases(), (std::vector{TouchPhase::kCancelled, TouchPhase::kStationary}));
}

TEST_F(InputTest, KeyboardDrivesTheMovementAxes) {
  struct Case {
    std::vector<std::string> keys;
    float horizontal, vertical;
  };
  // Opposite keys cancel to 0, and two keys for one direction still give -1, not -2.
  const std::vector<Case> cases = {
      {{}, 0, 0},         {{"W"}, 0, 1},          {{"s"}, 0, -1},
      {{"a"}, -1, 0},     {{"right"}, 1, 0},      {{"up", "left"}, -1, 1},
      {{"a", "d"}, 0, 0}, {{"down", "s"}, 0, -1}, {{"x"}, 0, 0},
  };
  for (const Case& c : cases) {
    for (const std::string& k : c.keys)
      feed_key(k, true);
    frame();
    std::string held;
    for (const std::string& k : c.keys)
      held += k + " ";
    EXPECT_EQ(axis("Horizontal"), c.horizontal) << held;
    EXPECT_EQ(axis("Vertical"), c.vertical) << held;
    // The keys are released and a frame is run so that none is still held in the next case.
    for (const std::string& k : c.keys)
      feed_key(k, false);
    frame();
  }
}

TEST_F(InputTest, MouseMotionTurnsOnlyWithTheRightButtonOrALockedHiddenCursor) {
  feed_pointer_move({100, 100});
  frame();
  feed_pointer_move({120, 90});
  frame();
  EXPECT_EQ(axis("Mouse X"), 0);

  feed_pointer_button(1, true);
  // From (120, 90) to (150, 70) is 30 to the right and 90 - 70 = 20 up.
  feed_pointer_move({150, 70});
  frame();
  EXPECT_FLOAT_EQ(axis("Mouse X"), 30 * kMouseAxisPerPixel);
  EXPECT_FLOAT_EQ(axis("Mouse Y"), 20 * kMouseAxisPerPixel) << "moving up the window is up";
  EXPECT_EQ(touch_count(), 0) << "only the left button is a finger";

  frame();
  EXPECT_EQ(axis("Mouse X"), 0) << "no motion this frame";

  feed_pointer_button(1, false);
  frame();
  set_cursor_locked(true);
  feed_pointer_move({140, 70});
  frame();
  EXPECT_EQ(axis("Mouse X"), 0) << "locked and shown, the mouse is still the pointer";
  set_cursor_visible(false);
  feed_pointer_move({130, 70});
  frame();
  EXPECT_FLOAT_EQ(axis("Mouse X"), -10 * kMouseAxisPerPixel);
}

TEST_F(InputTest, ANewSceneStartsWithTheCursorFreeAndShown) {
  set_cursor_locked(true);
  set_cursor_visible(false);
  Scene scene;
  system_.scene_unloading(scene);
  EXPECT_FALSE(cursor_locked());
  EXPECT_TRUE(cursor_visible());
}

TEST_F(InputTest, WheelFeedsTheScrollAxisForOneFrame) {
  // Wheel events within one frame add up: 1 + 2 = 3.
  feed_wheel(1);
  feed_wheel(2);
  frame();
  EXPECT_EQ(wheel(), 3);
  EXPECT_FLOAT_EQ(axis("Mouse ScrollWheel"), 3 * kScrollAxisPerNotch);
  frame();
  EXPECT_EQ(axis("Mouse ScrollWheel"), 0);
}

TEST_F(InputTest, ACodeSetAxisStaysAndTheLargerSourceWins) {
  set_axis("Horizontal", 0.5f);
  frame();
  frame();
  EXPECT_EQ(axis("Horizontal"), 0.5f);
  // Size is compared without the sign, so the key's -1 beats the 0.5 set by code.
  feed_key("a", true);
  frame();
  EXPECT_EQ(axis("Horizontal"), -1) << "the key is larger";
  set_axis("Horizontal", 0);
  EXPECT_EQ(axis("Horizontal"), -1);
  EXPECT_EQ(axis("Unknown"), 0);
}

TEST_F(InputTest, AButtonSetBetweenFramesIsPressedInTheNextFrame) {
  // Between frames the held state changes at once, while the pressed edge is kept for the next
  // frame; otherwise that frame's code would miss it.
  set_button("Fire", true);
  EXPECT_TRUE(button("Fire"));
  frame();
  EXPECT_TRUE(button_down("Fire"));
  frame();
  EXPECT_FALSE(button_down("Fire"));
  EXPECT_TRUE(button("Fire"));

  system_.input_step();  // inside a frame, the edge belongs to it
  set_button("Fire", false);
  EXPECT_TRUE(button_up("Fire"));
  EXPECT_FALSE(button("Fire"));
  system_.draw([] {});
  frame();
  EXPECT_FALSE(button_up("Fire"));
}

TEST_F(InputTest, ResizeChangesTheFlipOfLaterEvents) {
  // The resize is ahead of the move in the queue, so y = 0 is flipped with the new height and
  // gives 1080, not 720.
  feed_resize({1920, 1080});
  feed_dpi(320);
  feed_pointer_move({0, 0});
  frame();
  EXPECT_EQ(screen_size(), Vec2(1920, 1080));
  EXPECT_EQ(dpi(), 320);
  EXPECT_EQ(pointer_position(), Vec2(0, 1080));
}

TEST(InputWithoutSystem, ReadsZeroAndDropsEvents) {
  feed_key("space", true);
  set_axis("Horizontal", 1);
  EXPECT_EQ(axis("Horizontal"), 0);
  EXPECT_FALSE(button("Jump"));
  EXPECT_EQ(touch_count(), 0);
  EXPECT_EQ(screen_size(), Vec2(1280, 720));
  // Created only after the key was fed: the event was dropped, not kept for a later system.
  InputSystem system;
  system.input_step();
  EXPECT_FALSE(key("space"));
}

}  // namespace
}  // namespace rt::input
