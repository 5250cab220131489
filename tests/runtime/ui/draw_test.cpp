/*
 * Builds small canvases with the fixture's helpers, runs a frame and checks the quads it leaves in
 * the shared UI draw list: their corners, colours, images and order. Quad corners count y down
 * from the top of the window, while the centres that scripts ask for count it up from the bottom.
 * A changed scene needs a frame before its quads can be read; the visibility queries in the last
 * test answer without one.
 */
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/asset.h"
#include "runtime/ui/button.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_query.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace rt::ui {
namespace {

class DrawTest : public UiFixture {};

TEST_F(DrawTest, ImagesBecomeQuadsInPixelsFromTheTopLeftInSceneOrder) {
  auto sprite = std::make_shared<rt::Image>(4, 4, Color(1));
  RectTransform* back = element("Back", {0, 0}, {200, 100});
  back->object().get_component<Image>()->sprite = AssetRef<rt::Image>::wrap(sprite, "white");
  RectTransform* front = element("Front", {0, 0}, {0, 0}, &back->object());
  // Anchors on the parent's corners with a zero size make Front as large as Back, 200 by 100, so a
  // fill of 0.25 ends 50 pixels in, at x = 540 + 50 = 590.
  front->anchor_min = {0, 0};
  front->anchor_max = {1, 1};
  auto* bar = front->object().get_component<Image>();
  bar->color = Color(0, 1, 0, 0.5f);
  bar->fill_method = FillMethod::kHorizontal;
  bar->fill_amount = 0.25f;
  frame();

  const auto& quads = ui_draw_list().quads();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].image, sprite.get());
  // A 200 by 100 element centred on the 1280 by 720 screen starts at 640 - 100 = 540 and 360 - 50
  // = 310.
  EXPECT_EQ(quads[0].corners[0], Vec2(540, 310)) << "top-left";
  EXPECT_EQ(quads[0].corners[2], Vec2(740, 410)) << "bottom-right";
  EXPECT_EQ(quads[1].image, nullptr) << "no sprite: a solid colour";
  EXPECT_EQ(quads[1].colour, Color(0, 1, 0, 0.5f));
  EXPECT_EQ(quads[1].corners[1], Vec2(590, 310)) << "a quarter of the width";
  EXPECT_EQ(quads[1].uv_max.x, 0.25f);
}

TEST_F(DrawTest, CanvasesDrawBySortOrderAndHiddenThingsDrawNothing) {
  Object* hud = create_object("Hud");
  hud->add_component<Canvas>()->sort_order = 5;
  RectTransform* over = element("Over", {0, 0}, {10, 10}, hud);
  over->object().get_component<Image>()->color = Color(1, 0, 0, 1);
  element("Under", {0, 0}, {10, 10});
  RectTransform* invisible = element("Invisible touch area", {0, 0}, {500, 500});
  // Zero alpha and an inactive object each leave no quad, so the five elements give three.
  invisible->object().get_component<Image>()->color.a = 0;
  element("Off", {0, 0}, {10, 10})->object().set_active(false);
  RectTransform* scope = element("Scope", {0, 0}, {10, 10});
  scope->object().get_component<Image>()->circular_mask = true;
  frame();
  const auto& quads = ui_draw_list().quads();
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].colour, Color(1)) << "the default canvas first";
  EXPECT_TRUE(quads[1].circular_mask);
  EXPECT_EQ(quads[2].colour, Color(1, 0, 0, 1)) << "sort order 5 on top";

  // At equal sort orders scene order decides, however the canvases came and went.
  hud->get_component<Canvas>()->sort_order = 0;
  // Turning the first canvas off and on would put it last if canvases drew in the order they were
  // enabled; the red quad must stay last.
  canvas_->get_component<Canvas>()->set_enabled(false);
  canvas_->get_component<Canvas>()->set_enabled(true);
  frame();
  ASSERT_EQ(ui_draw_list().quads().size(), 3u);
  EXPECT_EQ(ui_draw_list().quads()[2].colour, Color(1, 0, 0, 1)) << "the later canvas on top";
}

TEST_F(DrawTest, APressedButtonTintsItsGraphic) {
  RectTransform* r = element("Play", {0, 0}, {100, 100});
  auto* b = r->object().add_component<Button>();
  b->pressed_color = Color(0.5f, 0.5f, 0.5f, 1);
  press(window_point(*r));
  EXPECT_EQ(ui_draw_list().quads()[0].colour, Color(0.5f, 0.5f, 0.5f, 1));
  release();
  // The mouse that pressed it is still over it.
  EXPECT_EQ(ui_draw_list().quads()[0].colour, b->highlighted_color);
}

TEST_F(DrawTest, TheDrawListIsFilledOnceAFrameWhoeverAsksFirst) {
  element("One", {0, 0}, {10, 10});
  frame();
  ASSERT_EQ(ui_draw_list().quads().size(), 1u);
  paint_ui();  // the renderer asking again in the same frame
  EXPECT_EQ(ui_draw_list().quads().size(), 1u);
}

TEST_F(DrawTest, ScriptsSeeWhetherAnElementIsShownAndWhere) {
  RectTransform* r = element("Play", {100, 50}, {100, 40});
  EXPECT_EQ(why_not_shown(r->object()), "");
  // The centre is 640 + 100 = 740 across and 360 + 50 = 410 up from the bottom edge.
  EXPECT_EQ(element_center(r->object()), Vec2(740, 410));
  // A zero width alone is enough to leave no area, whatever the height.
  r->size_delta = {0, 40};
  EXPECT_EQ(why_not_shown(r->object()), "has no area");
  r->object().set_active(false);
  EXPECT_EQ(why_not_shown(r->object()), "is not active");
  Object* loose = create_object("Loose");
  loose->add_component<RectTransform>();
  EXPECT_EQ(why_not_shown(*loose), "is not on an enabled canvas");
}

}  // namespace
}  // namespace rt::ui
