/*
 * Sizes, lays out and paints a text element, and holds the one text scale that the elements share.
 * layout and paint both go through laid_out, which keeps the last result and rebuilds it when an
 * input differs; drawn_size picks the em during that rebuild.
 */
#include "runtime/ui/text.h"

#include <cmath>

namespace rt::ui {
namespace {
float current_scale = 1;
}  // namespace

float text_scale() {
  return current_scale;
}

void set_text_scale(float scale) {
  if (std::isfinite(scale) && scale > 0) current_scale = scale;
}

float Text::drawn_size(const Rect& rect) const {
  const float scale = text_scale();
  const Font* font = ui_font();
  if (scale <= 1 || !font) return font_size * scale;
  // Tries the full scale, then halfway back to 1: at font_size 20 and scale 1.2 that is 24, then
  // 22. If neither fits, the plain 20 is used without a test.
  for (const float s : {scale, (1 + scale) / 2})
    if (text_fits(*font, text, TextStyle{font_size * s, line_spacing, alignment, wrap}, rect))
      return font_size * s;
  return font_size;
}

// The reference points into the element's own cache, which the next call with other inputs
// overwrites.
const Text::LaidOut& Text::laid_out(const Font& font, const Rect& rect) const {
  LaidOut& l = laid_out_;
  // Whatever the layout depends on must be both compared here and stored below, or a change to it
  // would leave the old layout on screen. The scale counts because drawn_size reads it.
  const bool same = l.font == &font && l.text == text && l.font_size == font_size &&
                    l.scale == text_scale() && l.line_spacing == line_spacing &&
                    l.alignment == alignment && l.wrap == wrap && l.rect.x == rect.x &&
                    l.rect.y == rect.y && l.rect.width == rect.width &&
                    l.rect.height == rect.height;
  if (same) return l;
  l.font = &font;
  l.text = text;
  l.font_size = font_size;
  l.scale = text_scale();
  l.line_spacing = line_spacing;
  l.alignment = alignment;
  l.wrap = wrap;
  l.rect = rect;
  l.size = drawn_size(rect);
  l.layout = layout_text(font, text, TextStyle{l.size, line_spacing, alignment, wrap}, rect);
  return l;
}

TextLayout Text::layout(const RectFrame& frame) const {
  const Font* font = ui_font();
  if (!font || text.empty()) return {};
  return laid_out(*font, frame.rect).layout;
}

void Text::paint(const RectFrame& frame, UiPainter& painter) const {
  const Font* font = ui_font();
  const Color colour = drawn_color();
  if (!font || text.empty() || colour.a <= 0) return;
  // Bake at the size the text appears on screen, so glyphs map one texel to one pixel.
  const float pixels_per_unit = glm::length(frame.to_screen.x_axis);
  if (pixels_per_unit <= 0) return;
  const LaidOut& laid = laid_out(*font, frame.rect);
  const float size = laid.size;
  const FontAtlas& atlas = font->atlas(static_cast<int>(std::lround(size * pixels_per_unit)));
  // Dividing by the atlas's own pixel size keeps the text at the right size even if that differs
  // from the size asked for. An em of 20 on a 30 pixel atlas gives 2/3 of a unit per texel.
  const float units_per_texel = size / static_cast<float>(atlas.pixel_size());
  for (const PlacedGlyph& g : laid.layout.glyphs) {
    const Glyph* glyph = atlas.glyph(g.c);
    if (!glyph || glyph->size.x <= 0) continue;
    const Vec2 size = glyph->size * units_per_texel;
    // The glyph's offset is measured downwards and the pen's y upwards, hence the minus.
    const Vec2 top_left = g.pen + Vec2(glyph->offset.x, -glyph->offset.y) * units_per_texel;
    // A Rect starts at its bottom-left corner, so the height comes off the top.
    const Rect local{top_left.x, top_left.y - size.y, size.x, size.y};
    painter.quad(frame, local, &atlas.image(), glyph->uv_min, glyph->uv_max, colour);
  }
}

void Text::describe(TypeBuilder<Text>& t) {
  describe_graphic(t);
  t.field("text", &Text::text)
      .field("font_size", &Text::font_size)
      .field("line_spacing", &Text::line_spacing)
      .field("alignment", &Text::alignment)
      .field("wrap", &Text::wrap);
}

}  // namespace rt::ui
