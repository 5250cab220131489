#pragma once
// A UI text: a UTF-8 string laid out in the element's rectangle in the UI font, drawn as one atlas
// quad per glyph. Touches pass through texts unless raycast_target is switched on.

#include <string>

#include "runtime/ui/graphic.h"
#include "runtime/ui/text_layout.h"

namespace rt::ui {

// Every text's size is multiplied by this (the player's text-size setting); 1 by default.
float text_scale();
// Ignores a value that is not positive and finite.
void set_text_scale(float scale);
// The largest text scale the game offers; the layout check lays every screen out at it too.
constexpr float kMaxTextScale = 1.25f;

class Text : public Graphic {
 public:
  Text() { raycast_target = false; }

  std::string text;
  float font_size = 14;  // the em, in canvas units, before the text scale
  float line_spacing = 1;
  TextAlignment alignment = TextAlignment::kUpperLeft;
  bool wrap = true;  // false: lines run past the rectangle's sides

  // The em drawn in this rectangle: font_size times the text scale, or, where a larger text would
  // not fit its box, as large as fits (never below font_size).
  float drawn_size(const Rect& rect) const;
  // The layout in the element's own coordinates; empty without a font.
  TextLayout layout(const RectFrame& frame) const;
  void paint(const RectFrame& frame, UiPainter& painter) const override;

  static void describe(TypeBuilder<Text>& t);

 private:
  // The last layout and everything it was made from: most texts read the same frame after frame,
  // and laying a text out again (kerning every pair of letters) is most of painting the UI.
  struct LaidOut {
    const Font* font = nullptr;
    std::string text;
    float font_size = 0;
    float scale = 0;
    float line_spacing = 0;
    TextAlignment alignment = TextAlignment::kUpperLeft;
    bool wrap = true;
    Rect rect;
    float size = 0;  // drawn_size(rect)
    TextLayout layout;
  };
  // The layout for `rect`, made again only when something it was made from has changed.
  const LaidOut& laid_out(const Font& font, const Rect& rect) const;
  mutable LaidOut laid_out_;
};

}  // namespace rt::ui
