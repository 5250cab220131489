// The gun switcher: E and Q cycle the guns, one a press, and undo the zoom; the wheel is the
// zoom's and switches nothing.

#include <gtest/gtest.h>

#include "runtime/input/input.h"
#include "runtime/input/input_feed.h"
#include "tests/fixtures/weapon_fixture.h"
#include "weapons/weapon_controller.h"

namespace {

using fixtures::WeaponTest;

// Feeds keys and wheel movement to a WeaponController holding three guns, then checks its index,
// the guns' active flags and the camera's field of view. The first frame makes the controller take
// up the tagged camera and sets its index to 0, so a test that chooses a starting index must step
// a frame beforehand.
class Switcher : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    rt::Object* view = make("View");
    view->set_tag("MainCamera");
    camera = view->add_component<rt::Camera>();
    camera->field_of_view = 55;
    for (int i = 0; i < 3; ++i)
      guns.push_back(make("Gun" + std::to_string(i)));
    controller = make("Guns")->add_component<game::WeaponController>();
    for (rt::Object* g : guns)
      controller->weapons.push_back(g);
  }
  // A key pressed for a frame and let go; "" presses nothing.
  void press(const std::string& key) {
    // The second frame, with the key up, makes the next call count as a new press.
    if (!key.empty()) rt::input::feed_key(key, true);
    frames(1);
    if (!key.empty()) rt::input::feed_key(key, false);
    frames(1);
  }
  std::vector<bool> active() const {
    std::vector<bool> out;
    for (rt::Object* g : guns)
      out.push_back(g->active_self());
    return out;
  }

  std::vector<rt::Object*> guns;
  game::WeaponController* controller = nullptr;
};

TEST_F(Switcher, EAndQMakeTheNextOrPreviousGunTheOnlyActiveOne) {
  struct Case {
    int from;
    const char* key;
    int to;
  };
  // The ends wrap: "e" from 2 gives 0, and "q" from 0 gives 2.
  const Case cases[] = {{2, "e", 0}, {0, "e", 1}, {0, "q", 2}, {2, "q", 1}, {1, "", 1}};
  frames(1);
  for (const Case& c : cases) {
    controller->index = c.from;
    // With all guns on, a switch has to turn the other two off, and the case without a key shows
    // that nothing was touched.
    for (rt::Object* g : guns)
      g->set_active(true);
    camera->field_of_view = 20;  // zoomed in
    press(c.key);
    EXPECT_EQ(controller->index, c.to) << c.from << " by " << c.key;
    EXPECT_EQ(controller->GetIndex(), c.to);
    if (!*c.key) {
      EXPECT_EQ(active(), std::vector<bool>(3, true)) << "no switch, no change";
      EXPECT_FLOAT_EQ(camera->field_of_view, 20);
      continue;
    }
    std::vector<bool> expected(3, false);
    expected[c.to] = true;
    EXPECT_EQ(active(), expected) << c.from << " by " << c.key;
    EXPECT_FLOAT_EQ(camera->field_of_view, 55) << "the zoom is undone";
  }
}

TEST_F(Switcher, BeforeTheFirstPressTheGunsStayAsTheSceneSetThem) {
  guns[1]->set_active(false);
  // Set before the first frame, so the 0 expected below shows that starting overwrites it.
  controller->index = 2;
  frames(5);
  EXPECT_EQ(active(), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(controller->index, 0);
  EXPECT_TRUE(controller->cam == camera);
  EXPECT_FLOAT_EQ(controller->camFOV, 55);
}

TEST_F(Switcher, AHeldKeySwitchesOnceAndTheWheelNever) {
  frames(1);
  rt::input::feed_key("e", true);
  frames(4);
  rt::input::feed_key("e", false);
  frames(1);
  EXPECT_EQ(controller->index, 1);
  // Tries both directions and a larger step.
  for (float notches : {-0.1f, 0.1f, -0.3f}) {
    rt::input::set_axis("Mouse ScrollWheel", notches);
    frames(2);
  }
  rt::input::set_axis("Mouse ScrollWheel", 0);
  EXPECT_EQ(controller->index, 1) << "the wheel is the zoom's";
}

TEST_F(Switcher, AnEmptyListSwitchesNothing) {
  // Emptied before the first frame, so the controller also starts without guns; the index must
  // stay 0 and not step or wrap.
  controller->weapons.clear();
  frames(1);
  press("e");
  press("q");
  EXPECT_EQ(controller->index, 0);
}

}  // namespace
