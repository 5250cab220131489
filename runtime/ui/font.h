#pragma once
// A TrueType font for UI text: metrics at any size, and glyph atlases baked per pixel size
// (white images with each glyph's coverage in alpha) that the renderer draws from.

#include <memory>
#include <string>
#include <unordered_map>

#include "runtime/render/image.h"

namespace rt::ui {

// One baked glyph of an atlas.
struct Glyph {
  Vec2 uv_min{0};  // its box in the atlas, (0, 0) the atlas's top-left
  Vec2 uv_max{0};
  Vec2 offset{0};  // the box's top-left from the pen on the baseline, pixels, y down
  Vec2 size{0};    // the box in pixels
};

// The glyphs of one pixel size.
class FontAtlas {
 public:
  int pixel_size() const { return pixel_size_; }
  const rt::Image& image() const { return image_; }
  // Null for a character the atlas has no glyph of (the layout has already replaced those).
  const Glyph* glyph(char32_t c) const;

 private:
  friend class Font;
  int pixel_size_ = 0;
  rt::Image image_;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  // Reads a .ttf file. Null with `error` set when it cannot.
  static std::unique_ptr<Font> load(const std::string& path, std::string& error);

  // Metrics for text whose em is `size` units tall, in those units.
  float advance(char32_t c, float size) const;
  float kerning(char32_t left, char32_t right, float size) const;
  float ascent(float size) const;
  float descent(float size) const;  // below the baseline: negative
  float line_height(float size) const;
  // Whether the font draws c and its atlases carry it; other characters show as '?'.
  bool has_glyph(char32_t c) const;

  // The atlas for an em of `pixel_size` pixels, baked on first use (sizes are clamped to 4..96).
  const FontAtlas& atlas(int pixel_size) const;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The UI font: the file content/settings.json names under "font" (a path under the content folder
// or an absolute one), else the DejaVu Sans shipped in content/fonts. Null, logged once, when
// unreadable.
const Font* ui_font();
// Uses this file for the UI font from now on (tests, the command line).
void set_ui_font_path(std::string path);

}  // namespace rt::ui
