/*
 * Checks the arithmetic that turns anchors, pivot, position and size into rectangles on the
 * screen, and how the canvas scale follows the screen size. Elements are laid out through the
 * fixture and their corners are read back in screen points, with y upward, then compared as boxes.
 * The remaining tests cover rotation, parents without a rect transform, and the tree of graphics
 * and touch pads gathered each frame.
 */
#include <array>
#include <string>
#include <vector>

#include "runtime/ui/touch_pad.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace rt::ui {
namespace {

struct Box {
  float left, bottom, right, top;  // screen points
};

// Takes the smallest and largest coordinates, so the order of the corners does not matter. For a
// turned rectangle this gives the upright box around it.
Box bounds(const std::array<Vec2, 4>& corners) {
  Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (Vec2 c : corners) {
    b.left = std::min(b.left, c.x);
    b.bottom = std::min(b.bottom, c.y);
    b.right = std::max(b.right, c.x);
    b.top = std::max(b.top, c.y);
  }
  return b;
}

void expect_box(const Box& got, const Box& want, const std::string& what) {
  EXPECT_NEAR(got.left, want.left, 1e-3) << what;
  EXPECT_NEAR(got.bottom, want.bottom, 1e-3) << what;
  EXPECT_NEAR(got.right, want.right, 1e-3) << what;
  EXPECT_NEAR(got.top, want.top, 1e-3) << what;
}

// One element setup with the results expected on two screens. The box at 1920x1080 is the one at
// 1280x720 times 1.5, while the size in canvas units stays the same.
struct LayoutCase {
  std::string name;
  Vec2 anchor_min, anchor_max, pivot, position, size_delta;
  bool in_panel;        // inside a 400x200 centred panel instead of on the canvas
  Vec2 rect_size;       // canvas units, the same on every screen
  Box at_720, at_1080;  // screen points on 1280x720 and 1920x1080
};

// When the anchors coincide, size_delta is the size itself; when they are apart, it is added to
// the distance between them. Stretched along the bottom, 1280 - 40 = 1240 wide, centred from 20 to
// 1260. The panel covers 440 to 840 by 260 to 460, so filling it with -20, -20 gives 380 by 180
// and leaves a margin of 10 on each side.
const std::vector<LayoutCase> kLayoutCases = {
    {"centred",
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {0, 0},
     {200, 100},
     false,
     {200, 100},
     {540, 310, 740, 410},
     {810, 465, 1110, 615}},
    {"top-left corner",
     {0, 1},
     {0, 1},
     {0, 1},
     {20, -20},
     {100, 50},
     false,
     {100, 50},
     {20, 650, 120, 700},
     {30, 975, 180, 1050}},
    {"stretched along the bottom",
     {0, 0},
     {1, 0},
     {.5f, 0},
     {0, 10},
     {-40, 80},
     false,
     {1240, 80},
     {20, 10, 1260, 90},
     {30, 15, 1890, 135}},
    {"bottom-right, pivot off centre",
     {1, 0},
     {1, 0},
     {1, 0},
     {-10, 10},
     {60, 40},
     false,
     {60, 40},
     {1210, 10, 1270, 50},
     {1815, 15, 1905, 75}},
    {"panel's top-right corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {0, 0},
     {50, 50},
     true,
     {50, 50},
     {790, 410, 840, 460},
     {1185, 615, 1260, 690}},
    {"filling the panel with a margin",
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {0, 0},
     {-20, -20},
     true,
     {380, 180},
     {450, 270, 830, 450},
     {675, 405, 1245, 675}},
};

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, AnchorsAndPivotGiveTheScaledRectsOnBothScreens) {
  RectTransform* panel = element("Panel", {0, 0}, {400, 200});
  for (const LayoutCase& c : kLayoutCases) {
    RectTransform* r =
        element(c.name, c.position, c.size_delta, c.in_panel ? &panel->object() : nullptr);
    r->anchor_min = c.anchor_min;
    r->anchor_max = c.anchor_max;
    r->pivot = c.pivot;
    // The previous case left the screen at 1920x1080, so the smaller size has to be set again each
    // time round.
    resize({1280, 720});
    expect_box(bounds(r->world_corners()), c.at_720, c.name + " at 1280x720");
    EXPECT_NEAR(r->size().x, c.rect_size.x, 1e-3) << c.name;
    EXPECT_NEAR(r->size().y, c.rect_size.y, 1e-3) << c.name;
    resize({1920, 1080});
    expect_box(bounds(r->world_corners()), c.at_1080, c.name + " at 1920x1080");
    EXPECT_NEAR(r->size().x, c.rect_size.x, 1e-3) << c.name << " keeps its canvas size";
  }
}

TEST_F(LayoutTest, CornersRunFromBottomLeftClockwiseAndFollowRotationAndScale) {
  RectTransform* r = element("Turned", {0, 0}, {100, 50});
  const std::array<Vec2, 4> local = r->local_corners();
  EXPECT_EQ(local[0], Vec2(-50, -25));
  EXPECT_EQ(local[1], Vec2(-50, 25));
  EXPECT_EQ(local[2], Vec2(50, 25));
  EXPECT_EQ(local[3], Vec2(50, -25));

  r->rotation = 90;  // counter-clockwise on screen
  r->scale = {2, 2};
  const std::array<Vec2, 4> world = r->world_corners();
  // The first corner, for example: -50, -25 is doubled to -100, -50, turned counter-clockwise to
  // 50, -100, and added to the centre 640, 360 to give 690, 260. The corners keep their order, so
  // the first is no longer at the bottom left.
  const std::array<Vec2, 4> want = {Vec2(690, 260), Vec2(590, 260), Vec2(590, 460), Vec2(690, 460)};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(world[i].x, want[i].x, 1e-3) << i;
    EXPECT_NEAR(world[i].y, want[i].y, 1e-3) << i;
  }
  EXPECT_EQ(r->local_corners()[0], Vec2(-50, -25)) << "local corners ignore rotation and scale";
  // A rotated element is hit inside its turned shape, not its upright one.
  EXPECT_TRUE(r->contains_screen_point({640, 440}));
  // The turned shape spans 590 to 690 by 260 to 460. Unturned it would span 540 to 740 by 310 to
  // 410, so each of the two points lies in just one of the shapes.
  EXPECT_FALSE(r->contains_screen_point({700, 360}));
}

TEST_F(LayoutTest, ObjectsWithoutRectTransformPassTheirParentsRectThrough) {
  RectTransform* panel = element("Panel", {100, 0}, {400, 200});
  // The group has no rectangle of its own, so anchors of 0 and 1 inside it must reach the edges of
  // the panel above.
  Object* group = create_object("Group", &panel->object());
  RectTransform* r = element("Inside", {0, 0}, {0, 0}, group);
  r->anchor_min = {0, 0};
  r->anchor_max = {1, 1};
  expect_box(bounds(r->world_corners()), bounds(panel->world_corners()), "stretched in the group");
  // set_size takes the final size, whatever the anchors. Written into size_delta instead, 100
  // would be added to the panel's 400 and give 500.
  r->set_size({100, 40});
  EXPECT_NEAR(r->size().x, 100, 1e-3);
  EXPECT_NEAR(r->size().y, 40, 1e-3);
}

// Classes the layout must recognise through their bases, each known once per class.
class Badge : public Image {};
class WidePad : public TouchPad {};

TEST_F(LayoutTest, TheTreeFindsGraphicsAndPadsByTheirBaseClassesWhereverTheyStand) {
  Object* o = create_object("Mixed", canvas_);
  o->add_component<Recorder>();  // not the first component: the rect transform still places it
  auto* r = o->add_component<RectTransform>();
  r->anchored_position = {100, 50};
  r->size_delta = {80, 40};
  Badge* badge = o->add_component<Badge>();
  WidePad* pad = o->add_component<WidePad>();
  RectTransform* plain = element("Plain", {0, 0}, {10, 10});
  // The tree is read only after a frame has run with the new components in place.
  frame();
  const UiTree& tree = ui_.tree();
  // Badge is found as a graphic although it is only derived from Image, and it comes before Plain
  // because its object stands earlier in the scene.
  ASSERT_EQ(tree.graphics().size(), 2u);
  EXPECT_EQ(tree.graphics()[0].graphic, badge);
  EXPECT_EQ(tree.graphics()[1].graphic, plain->object().get_component<Image>());
  expect_box(bounds(tree.graphics()[0].frame.screen_corners()), bounds(r->world_corners()),
             "laid out by its rect transform");
  ASSERT_EQ(tree.touch_pads().size(), 1u);
  EXPECT_EQ(tree.touch_pads()[0].pad, pad);
}

TEST(CanvasScale, BlendsWidthAndHeightByTheMatchFactor) {
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  };
  // The width is compared with 1280 and the height with 720, and the two ratios are blended as
  // powers: width ratio to the power of 1 - match, times height ratio to the power of match. At
  // 2560x720 the ratios are 2 and 1, so match 0 gives 2, match 1 gives 1 and 0.5 gives the square
  // root of 2. An ordinary average would give 1.5 there.
  const std::vector<Case> cases = {
      {{1280, 720}, 0.5f, 1},
      {{1920, 1080}, 0.5f, 1.5f},
      {{640, 360}, 0.5f, 0.5f},
      {{2560, 720}, 0.5f, 1.41421f},
      {{2560, 720}, 0, 2},
      {{2560, 720}, 1, 1},
      {{2400, 1080}, 0.5f, 1.67705f},
      {{1280, 1440}, 0.25f, 1.18921f},
  };
  for (const Case& c : cases) {
    Canvas canvas;
    canvas.match_width_or_height = c.match;
    EXPECT_NEAR(canvas.scale_for(c.screen), c.scale, 1e-4)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

class WideScreenLayoutTest : public UiFixture {
 protected:
  WideScreenLayoutTest() : UiFixture({2400, 1080}) {}
};

// At 2400x1080 the ratios are 1.875 and 1.5, which blend to 1.67705. The canvas is then about 1431
// units wide instead of 1280, so an element meant for the right edge must be anchored there rather
// than placed at a fixed offset.
TEST_F(WideScreenLayoutTest, ACanvasOnAWiderScreenIsWiderInCanvasUnits) {
  RectTransform* right = element("Right edge", {0, 0}, {100, 100});
  // Anchor and pivot both sit on the right edge, so a position of 0 puts the element flush against
  // it.
  right->anchor_min = right->anchor_max = {1, 0.5f};
  right->pivot = {1, 0.5f};
  const Box b = bounds(right->world_corners());
  EXPECT_NEAR(b.right, 2400, 1e-2) << "anchored to the screen's right edge";
  EXPECT_NEAR(b.right - b.left, 100 * 1.67705f, 1e-2);
  const RectFrame canvas = frame_of(*canvas_);
  EXPECT_NEAR(canvas.rect.width, 2400 / 1.67705f, 1e-1);
}

}  // namespace
}  // namespace rt::ui
