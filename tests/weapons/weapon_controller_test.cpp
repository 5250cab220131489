// The gun switcher: one notch of the scroll axis a frame cycles the guns and undoes the zoom.

#include <gtest/gtest.h>

#include "runtime/input/input.h"
#include "tests/fixtures/weapon_fixture.h"
#include "weapons/weapon_controller.h"

namespace {

using fixtures::WeaponTest;

// Three bare objects serve as guns, since these tests look only at which of them are active.
class Switcher : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    rt::Object* view = make("View");
    view->set_tag("MainCamera");
    // The controller is not handed this camera; a test below expects it to have found it by
    // itself.
    camera = view->add_component<rt::Camera>();
    camera->field_of_view = 55;
    for (int i = 0; i < 3; ++i)
      guns.push_back(make("Gun" + std::to_string(i)));
    controller = make("Guns")->add_component<game::WeaponController>();
    for (rt::Object* g : guns)
      controller->weapons.push_back(g);
  }
  // Holds the axis for a single frame and then clears it, so one call is one notch.
  void scroll(float value) {
    rt::input::set_axis("Mouse ScrollWheel", value);
    frames(1);
    rt::input::set_axis("Mouse ScrollWheel", 0);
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

TEST_F(Switcher, OneNotchMakesTheNextOrPreviousGunTheOnlyActiveOne) {
  struct Case {
    int from;
    float scroll;
    int to;
  };
  // A negative scroll steps forward and wraps from 2 to 0; a positive one steps back and wraps
  // from 0 to 2. Zero must change nothing.
  const Case cases[] = {{2, -0.1f, 0}, {0, -0.1f, 1}, {0, 0.1f, 2}, {2, 0.1f, 1}, {1, 0, 1}};
  // The first frame resets the index to 0 and records 55 as the normal field of view, so it must
  // pass before the cases set an index or zoom in.
  frames(1);
  for (const Case& c : cases) {
    controller->index = c.from;
    // With every gun on beforehand, a lone active gun proves that the switch turned the others
    // off.
    for (rt::Object* g : guns)
      g->set_active(true);
    camera->field_of_view = 20;  // zoomed in
    scroll(c.scroll);
    EXPECT_EQ(controller->index, c.to) << c.from << " by " << c.scroll;
    EXPECT_EQ(controller->GetIndex(), c.to);
    if (c.scroll == 0) {
      EXPECT_EQ(active(), std::vector<bool>(3, true)) << "no switch, no change";
      EXPECT_FLOAT_EQ(camera->field_of_view, 20);
      continue;
    }
    std::vector<bool> expected(3, false);
    expected[c.to] = true;
    EXPECT_EQ(active(), expected) << c.from << " by " << c.scroll;
    EXPECT_FLOAT_EQ(camera->field_of_view, 55) << "the zoom is undone";
  }
}

TEST_F(Switcher, BeforeTheFirstScrollTheGunsStayAsTheSceneSetThem) {
  guns[1]->set_active(false);
  // Set before the first frame, this index does not survive: the controller starts from 0.
  controller->index = 2;
  frames(5);
  EXPECT_EQ(active(), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(controller->index, 0);
  EXPECT_TRUE(controller->cam == camera);
  EXPECT_FLOAT_EQ(controller->camFOV, 55);
}

TEST_F(Switcher, HoldingTheScrollSwitchesOnceAFrame) {
  frames(1);
  rt::input::set_axis("Mouse ScrollWheel", -0.1f);
  frames(4);
  rt::input::set_axis("Mouse ScrollWheel", 0);
  EXPECT_EQ(controller->index, 1);  // 0 -> 1 -> 2 -> 0 -> 1
}

TEST_F(Switcher, AnEmptyListSwitchesNothing) {
  // Both directions are tried because each wraps at an end of the list, and here there are no
  // ends.
  controller->weapons.clear();
  frames(1);
  scroll(-0.1f);
  scroll(0.1f);
  EXPECT_EQ(controller->index, 0);
}

}  // namespace
