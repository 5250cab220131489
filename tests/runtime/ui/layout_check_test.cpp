// The layout rules on small hand-built screens: thumb sizes at the screen's density, the safe
// area, touch targets that overlap or are covered, and texts that do not fit.

#include "runtime/ui/layout_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/ui/button.h"
#include "runtime/ui/layout_marks.h"
#include "runtime/ui/text.h"
#include "runtime/ui/virtual_button.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace rt::ui {
namespace {

// Compares the whole list of faults as text, so a test also fails on a fault it did not expect or
// on a change in their order.
class LayoutCheck : public UiFixture {
 protected:
  // Density and insets are set through free functions and outlive the engine of one test, so they
  // are put back here, even when a test stops early at a failed assertion.
  ~LayoutCheck() override {
    set_screen_dpi(default_screen_dpi());
    set_screen_safe_insets({});
  }

  RectTransform* button(const std::string& name, Vec2 position, Vec2 size,
                        Object* parent = nullptr) {
    RectTransform* r = element(name, position, size, parent);
    r->object().add_component<Button>();
    return r;
  }

  // The faults as "path: problem".
  static std::vector<std::string> faults() {
    std::vector<std::string> out;
    for (const LayoutFault& f : check_layout())
      out.push_back(f.path + ": " + f.problem);
    return out;
  }
};

struct Density {
  const char* what;
  float dpi;
  // The target's height. Its width is a fixed 200 units, so the height is the shorter side, the
  // one the fault reports.
  float size_units;
  bool fire;          // a virtual button: 9 mm
  // The least size of one canvas unit in millimetres; with 0 the canvas does not grow.
  float min_unit_mm;  // the canvas's floor
  const char* fault;  // empty: none
};

TEST_F(LayoutCheck, TouchTargetsNeedAThumbsSizeAtTheScreensDensity) {
  // A unit is one pixel on this screen unless the floor grows it, so the size is units / dpi *
  // 25.4: 90 at 294 dpi gives 7.8 mm, 90 at 405 gives 5.6, and 100 at 294 gives 8.6, too little
  // for fire but enough for a plain button. A floor of 7/90 mm per unit brings 90 units to just 7
  // mm.
  const std::vector<Density> cases = {
      {"90 units on a 5-inch 720p phone", 294, 90, false, 0, ""},
      {"90 units at 405 dpi", 405, 90, false, 0,
       "Canvas/Target: touch target is 5.6 mm across, needs 7.0 mm"},
      {"the canvas floor grows it", 405, 90, false, 7.0f / 90, ""},
      {"fire of 116 units at 294 dpi", 294, 116, true, 0, ""},
      {"fire of 100 units at 294 dpi", 294, 100, true, 0,
       "Canvas/Target: touch target is 8.6 mm across, needs 9.0 mm"},
  };
  for (const Density& c : cases) {
    set_screen_dpi(c.dpi);
    canvas_->get_component<Canvas>()->min_unit_mm = c.min_unit_mm;
    RectTransform* t = element("Target", {0, 0}, {200, c.size_units});
    if (c.fire)
      t->object().add_component<VirtualButton>();
    else
      t->object().add_component<Button>();
    const std::vector<std::string> found = faults();
    if (*c.fault)
      EXPECT_EQ(found, std::vector<std::string>{c.fault}) << c.what;
    else
      EXPECT_TRUE(found.empty()) << c.what << ": " << ::testing::PrintToString(found);
    // The cases share one name and place, so a target left behind would add its own faults to the
    // next case and overlap its target.
    engine_.scene().remove(&t->object());
  }
}

TEST_F(LayoutCheck, ContentKeepsInsideTheSafeAreaAndBackdropsMayLeaveIt) {
  set_screen_dpi(294);
  set_screen_safe_insets({100, 0, 100, 0});
  RectTransform* inside = button("Inside", {80, 0}, {120, 120});
  inside->anchor_min = inside->anchor_max = {0, 0.5f};
  // Measures the anchors from the safe area instead of the screen, so the left edge is at 100 + 80
  // - 60 = 120.
  inside->fit = RectFit::kSafeArea;
  // The same offset from the screen's own edge puts the left side at 80 - 60 = 20, on the screen
  // but short of the safe area's 100.
  RectTransform* outside = button("Outside", {80, 200}, {120, 120});
  outside->anchor_min = outside->anchor_max = {0, 0.5f};
  // Its left side is at -20 - 60 = -80, past the screen's edge. It has no button, so the rule
  // holds for plain images too.
  RectTransform* off = element("Off", {-20, -200}, {120, 60});
  off->anchor_min = off->anchor_max = {0, 0.5f};
  RectTransform* scenery = element("Scenery", {-20, -300}, {120, 60});
  scenery->anchor_min = scenery->anchor_max = {0, 0.5f};
  // Scenery sticks out just as far as Off; this component alone keeps it out of the list.
  scenery->object().add_component<Backdrop>();
  // The safe area's left edge is 100 pixels in: the fitted button's left edge is 120 in.
  EXPECT_FLOAT_EQ(inside->world_corners()[0].x, 120);
  EXPECT_EQ(faults(), (std::vector<std::string>{"Canvas/Outside: reaches outside the safe area",
                                                "Canvas/Off: runs off the screen"}));
}

TEST_F(LayoutCheck, TargetsMustNotOverlapNorBeCoveredInPart) {
  set_screen_dpi(294);
  button("Play", {0, 0}, {200, 100});
  // Play spans x from -100 to 100 and Quit from 0 to 200, so they share a strip 100 units wide.
  button("Quit", {100, 0}, {200, 100});
  // The text is centred on (-80, 40), inside Play's top left corner. It counts as a cover although
  // texts let touches through.
  RectTransform* label = element("Note", {-80, 40}, {120, 40}, nullptr, false);
  Text* note = label->object().add_component<Text>();
  note->text = "Hi";
  note->font_size = 24;
  note->alignment = TextAlignment::kMiddleCenter;
  // A lock over the whole of a button hides it on purpose.
  button("Locked", {0, -200}, {100, 100});
  element("Lock", {0, -200}, {100, 100});
  EXPECT_EQ(faults(),
            (std::vector<std::string>{"Canvas/Quit: overlaps the touch target Canvas/Play",
                                      "Canvas/Play: partly covered by Canvas/Note"}));
}

TEST_F(LayoutCheck, WhatAFullScreenLayerHidesIsNotLookedAt) {
  set_screen_dpi(294);
  button("Play", {0, 0}, {200, 100});
  button("Quit", {100, 0}, {200, 100});
  RectTransform* modal = element("Modal", {0, 0}, {0, 0});
  // Anchors at 0 and 1 with a zero size stretch the layer over the whole canvas. Without it, Play
  // and Quit would be reported as overlapping, as in the test before.
  modal->anchor_min = {0, 0};
  modal->anchor_max = {1, 1};
  // Lies exactly over Play, yet is no overlap, since Play is hidden by the layer between them.
  button("Ok", {0, 0}, {200, 100}, &modal->object());
  EXPECT_TRUE(faults().empty()) << ::testing::PrintToString(faults());
}

TEST_F(LayoutCheck, TextsMustFitTheirBoxes) {
  set_screen_dpi(294);
  RectTransform* tall = element("Tall", {0, 200}, {300, 30}, nullptr, false);
  Text* t = tall->object().add_component<Text>();
  t->font_size = 24;
  t->text = "Three deer graze by the frozen lake in the morning light";
  // Plenty of height but only 60 units of width, so the one long word is the only thing that can
  // go wrong.
  RectTransform* narrow = element("Narrow", {0, -200}, {60, 200}, nullptr, false);
  Text* n = narrow->object().add_component<Text>();
  n->font_size = 24;
  n->text = "Unbreakable";
  const std::vector<std::string> found = faults();
  ASSERT_EQ(found.size(), 2u) << ::testing::PrintToString(found);
  // A search with rfind from position 0 matches only at the start, which leaves the rest of the
  // message open.
  EXPECT_EQ(found[0].rfind("Canvas/Tall: text is cut off: ", 0), 0u) << found[0];
  EXPECT_EQ(found[1], "Canvas/Narrow: a word is wider than the text's box and breaks inside it");
}

// Large text grows each text as far as its box lets it, never below its own size.
TEST_F(LayoutCheck, LargeTextGrowsAsFarAsItsBoxAllows) {
  // These texts belong to no object or canvas: drawn_size works from the text, its font size and
  // the rectangle given.
  Text roomy, tight;
  roomy.text = tight.text = "Go hunting";
  roomy.font_size = tight.font_size = 20;
  const Rect wide{0, 0, 400, 80};
  const Rect snug{0, 0, 118, 26};
  set_text_scale(kMaxTextScale);
  EXPECT_FLOAT_EQ(roomy.drawn_size(wide), 20 * kMaxTextScale);
  EXPECT_FLOAT_EQ(tight.drawn_size(snug), 20);
  // The scale is shared by all texts, so it must go back to 1 for later tests. The checks above
  // are EXPECTs, which do not stop the test before this line.
  set_text_scale(1);
  EXPECT_FLOAT_EQ(roomy.drawn_size(wide), 20);
}

}  // namespace
}  // namespace rt::ui
