/*
 * Loads a TrueType file through stb_truetype, answers metric queries in text units, and bakes
 * glyph atlases on demand. Font::atlas() finds or creates the entry for a pixel size; bake() then
 * tries growing squares with pack() until the glyphs fit, turns coverage into white pixels with
 * alpha, and records each glyph's box. At the end a single lazily loaded UI font is shared by
 * callers of ui_font(), and set_ui_font_path() resets it.
 */
#include "runtime/ui/font.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

#include "runtime/core/asset.h"
#include "runtime/core/log.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace rt::ui {
namespace {

// The font the game ships, under the content folder (DejaVu Sans; its licence lies beside it).
constexpr const char* kShippedFont = "fonts/DejaVuSans.ttf";
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 96;  // larger texts scale this atlas up
constexpr int kMaxAtlasSide = 4096;

// Printable ASCII, Latin-1, and the punctuation and symbols a game's texts use.
std::vector<int> baked_codepoints() {
  std::vector<int> out;
  for (int c = 32; c < 127; ++c)
    out.push_back(c);
  for (int c = 160; c < 256; ++c)
    out.push_back(c);
  for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122,
                0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2606, 0x25B2, 0x25B6, 0x25BC, 0x25C0})
    out.push_back(c);
  return out;
}

}  // namespace

struct Font::Impl {
  std::vector<unsigned char> data;
  // Points into `data`, so those bytes must stay in place for as long as the font is used.
  stbtt_fontinfo info{};
  std::vector<int> codepoints;  // what every atlas carries and the font has
  // Entries are held by pointer and stay put as sizes are added, so references from atlas() remain
  // valid while the font lives.
  mutable std::map<int, std::unique_ptr<FontAtlas>> atlases;

  // Font units to text units: in a font of 2048 units per em, an advance of 1024 at size 16 comes
  // out as 8.
  float scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }
  void bake(FontAtlas& atlas) const;
  // Packs every glyph at `pixel_size` into a `side` x `side` coverage map; false if they do not
  // all fit, and with `coverage` empty too if stb cannot start.
  bool pack(int pixel_size, int side, std::vector<unsigned char>& coverage,
            std::vector<stbtt_packedchar>& packed) const;
};

const Glyph* FontAtlas::glyph(char32_t c) const {
  const auto it = glyphs_.find(c);
  return it == glyphs_.end() ? nullptr : &it->second;
}

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read font " + path;
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Index 0 takes the first font when the file is a collection; a negative offset means the data
  // is no font.
  const int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
    error = "not a TrueType font: " + path;
    return nullptr;
  }
  // Glyph index 0 means the font lacks the character. Dropping those here keeps them out of the
  // atlases.
  for (int c : baked_codepoints())
    if (stbtt_FindGlyphIndex(&impl->info, c) != 0) impl->codepoints.push_back(c);
  return std::unique_ptr<Font>(new Font(std::move(impl)));
}

float Font::advance(char32_t c, float size) const {
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(c), &advance, &bearing);
  return static_cast<float>(advance) * impl_->scale(size);
}

float Font::kerning(char32_t left, char32_t right, float size) const {
  const int k =
      stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right));
  return static_cast<float>(k) * impl_->scale(size);
}

float Font::ascent(float size) const {
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
  return static_cast<float>(ascent) * impl_->scale(size);
}

float Font::descent(float size) const {
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
  return static_cast<float>(descent) * impl_->scale(size);
}

float Font::line_height(float size) const {
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
  // Descent is negative, so subtracting it adds its depth: ascent 1900, descent -500 and gap 100
  // make 2500 font units.
  return static_cast<float>(ascent - descent + gap) * impl_->scale(size);
}

bool Font::has_glyph(char32_t c) const {
  return std::binary_search(impl_->codepoints.begin(), impl_->codepoints.end(),
                            static_cast<int>(c));
}

const FontAtlas& Font::atlas(int pixel_size) const {
  // Clamping before the lookup lets sizes 96 and 200 share one atlas.
  pixel_size = std::clamp(pixel_size, kMinPixelSize, kMaxPixelSize);
  auto& slot = impl_->atlases[pixel_size];
  if (!slot) {
    slot = std::make_unique<FontAtlas>();
    slot->pixel_size_ = pixel_size;
    impl_->bake(*slot);
  }
  return *slot;
}

bool Font::Impl::pack(int pixel_size, int side, std::vector<unsigned char>& coverage,
                      std::vector<stbtt_packedchar>& packed) const {
  packed.assign(codepoints.size(), stbtt_packedchar{});
  stbtt_pack_range range{};
  // The macro tells stb to read the size as the em's height instead of ascent to descent, which
  // matches the scale the metrics use.
  range.font_size = STBTT_POINT_SIZE(static_cast<float>(pixel_size));
  // stb's field is a non-const pointer, though packing just reads the codepoints.
  range.array_of_unicode_codepoints = const_cast<int*>(codepoints.data());
  range.num_chars = static_cast<int>(codepoints.size());
  range.chardata_for_range = packed.data();
  coverage.assign(static_cast<size_t>(side) * side, 0);
  stbtt_pack_context ctx;
  // Stride 0 means tightly packed rows; a padding of 1 pixel keeps neighbouring glyphs from
  // bleeding into each other when the texture is filtered.
  if (!stbtt_PackBegin(&ctx, coverage.data(), side, side, 0, 1, nullptr)) {
    // Empty coverage lets bake() tell a failed start, where a larger side is not tried, from
    // glyphs that did not fit.
    coverage.clear();
    return false;
  }
  const int ok = stbtt_PackFontRanges(&ctx, data.data(), 0, &range, 1);
  stbtt_PackEnd(&ctx);
  return ok != 0;
}

namespace {

// White with each glyph's coverage in alpha.
void fill_atlas_pixels(const std::vector<unsigned char>& coverage, std::vector<uint8_t>& pixels) {
  for (size_t i = 0; i < coverage.size(); ++i) {
    // Expects `pixels` to hold four bytes per coverage byte already; nothing is resized here.
    std::fill_n(&pixels[i * 4], 3, uint8_t{255});
    pixels[i * 4 + 3] = coverage[i];
  }
}

}  // namespace

// Doubles the side from 128 until everything fits, and settles for 4096 even if some glyphs did
// not. If stb cannot start, the atlas keeps no image or glyphs, and atlas() still caches it.
void Font::Impl::bake(FontAtlas& atlas) const {
  std::vector<stbtt_packedchar> packed;
  int side = 128;
  std::vector<unsigned char> coverage;
  for (;; side *= 2) {
    const bool fits = pack(atlas.pixel_size_, side, coverage, packed);
    if (coverage.empty()) return;
    if (fits || side >= kMaxAtlasSide) break;
  }
  atlas.image_ = rt::Image(side, side);
  fill_atlas_pixels(coverage, atlas.image_.mutable_pixels());
  atlas.image_.mark_changed();
  // Once drawn, the renderer keeps the atlas as a texture; its pixels are packed again if ever
  // asked for (the packing is the same every time).
  const int pixel_size = atlas.pixel_size_;
  atlas.image_.set_pixel_source(
      [this, pixel_size, side](std::vector<uint8_t>& pixels, std::string& error) {
        std::vector<unsigned char> again;
        std::vector<stbtt_packedchar> unused;
        pack(pixel_size, side, again, unused);
        // A pack that could not start leaves `again` empty; the mismatch is reported before any
        // pixel is written.
        if (again.size() * 4 != pixels.size()) {
          error = "the font atlas of " + std::to_string(pixel_size) + " px";
          return false;
        }
        fill_atlas_pixels(again, pixels);
        return true;
      });
  const float inv = 1.0f / static_cast<float>(side);
  for (size_t i = 0; i < codepoints.size(); ++i) {
    const stbtt_packedchar& p = packed[i];
    Glyph g;
    // Atlas pixels become fractions of the side: x0 = 64 in a 256 atlas gives 0.25.
    g.uv_min = Vec2(p.x0, p.y0) * inv;
    g.uv_max = Vec2(p.x1, p.y1) * inv;
    g.offset = Vec2(p.xoff, p.yoff);
    g.size = Vec2(p.xoff2 - p.xoff, p.yoff2 - p.yoff);
    // `packed` and `codepoints` run in parallel, so index i names the same character in both.
    atlas.glyphs_[static_cast<char32_t>(codepoints[i])] = g;
  }
}

namespace {

struct FontSlot {
  std::string path;  // empty: not chosen yet
  std::unique_ptr<Font> font;
  // Set on the first attempt, whether or not it succeeded.
  bool tried = false;
};

FontSlot& slot() {
  static FontSlot s;
  return s;
}

// The "font" of content/settings.json, if the file names one.
std::string settings_font_path() {
  std::ifstream in(content_path("settings.json"));
  if (!in) return {};
  // With exceptions off, malformed JSON yields a discarded value, which fails the is_object() test
  // and falls back to the shipped font.
  const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
  if (!settings.is_object() || !settings.contains("font") || !settings["font"].is_string())
    return {};
  const std::string path = settings["font"].get<std::string>();
  if (path.empty() || path.front() == '/') return path;
  return content_path(path);
}

}  // namespace

const Font* ui_font() {
  FontSlot& s = slot();
  if (s.tried) return s.font.get();
  // Marked before loading, so a font that fails is neither reopened nor logged again on later
  // calls.
  s.tried = true;
  // A path from set_ui_font_path() wins over the settings file, which wins over the shipped font.
  if (s.path.empty()) s.path = settings_font_path();
  if (s.path.empty()) s.path = content_path(kShippedFont);
  std::string error;
  s.font = Font::load(s.path, error);
  if (!s.font) log_error("ui", error + "; texts will not show");
  return s.font.get();
}

void set_ui_font_path(std::string path) {
  FontSlot& s = slot();
  s.path = std::move(path);
  // Destroys the current font and its atlases, so pointers and references obtained earlier must
  // not be used afterwards. The new file is read at the next ui_font() call.
  s.font.reset();
  s.tried = false;
}

}  // namespace rt::ui
