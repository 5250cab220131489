#pragma once
// A UI text: a UTF-8 string laid out in the element's rectangle in the UI font, drawn as one atlas
// quad per glyph. Touches pass through texts unless raycast_target is switched on.

#include <string>

#include "runtime/ui/graphic.h"
#include "runtime/ui/text_layout.h"

namespace rt::ui {

class Text : public Graphic {
 public:
  Text() { raycast_target = false; }

  std::string text;
  float font_size = 14;  // the em, in canvas units
  float line_spacing = 1;
  TextAlignment alignment = TextAlignment::kUpperLeft;
  bool wrap = true;  // false: lines run past the rectangle's sides

  // The layout in the element's own coordinates; empty without a font.
  TextLayout layout(const RectFrame& frame) const;
  void paint(const RectFrame& frame, UiPainter& painter) const override;

  static void describe(TypeBuilder<Text>& t);
};

}  // namespace rt::ui
