#pragma once
// Lays a UTF-8 string out in a rectangle on the CPU: line breaks at '\n', word wrapping at the
// rectangle's width, and one of nine alignments. Coordinates are those of the rectangle (y up).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/fields.h"
#include "runtime/render/rect.h"
#include "runtime/ui/font.h"

namespace rt::ui {

// Where the block of lines sits in the rectangle.
enum class TextAlignment {
  kUpperLeft,
  kUpperCenter,
  kUpperRight,
  kMiddleLeft,
  kMiddleCenter,
  kMiddleRight,
  kLowerLeft,
  kLowerCenter,
  kLowerRight,
};

struct TextStyle {
  float size = 14;         // the em, in the rectangle's units
  float line_spacing = 1;  // times the font's line height
  TextAlignment alignment = TextAlignment::kUpperLeft;
  bool wrap = true;  // break lines that are wider than the rectangle (else they overflow)
};

struct PlacedGlyph {
  char32_t c;  // what to draw ('?' stands in for characters the font lacks)
  Vec2 pen;    // on the baseline, at the glyph's left
};

struct TextLine {
  size_t first = 0;  // index into the glyphs
  size_t count = 0;
  float width = 0;
  float baseline = 0;
  float left = 0;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // spaces are not placed
  std::vector<TextLine> lines;
};

TextLayout layout_text(const Font& font, std::string_view utf8, const TextStyle& style,
                       const Rect& rect);

// Whether the text fits the rectangle at this style: its lines within the height, and no word
// (no line, without wrapping) wider than the rectangle.
bool text_fits(const Font& font, std::string_view utf8, const TextStyle& style, const Rect& rect);

// The characters of a UTF-8 string; malformed bytes read as U+FFFD.
std::u32string decode_utf8(std::string_view utf8);

}  // namespace rt::ui

namespace rt {
template <>
struct EnumNames<ui::TextAlignment> {
  static constexpr std::array names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                    "MiddleLeft", "MiddleCenter", "MiddleRight",
                                    "LowerLeft",  "LowerCenter",  "LowerRight"};
};
}  // namespace rt
