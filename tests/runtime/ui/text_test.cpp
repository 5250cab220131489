/*
 * Checks text from its bytes to the screen: decoding UTF-8, breaking and aligning lines, packing
 * glyphs into atlases and drawing them as quads. The layout tests call layout_text directly with
 * the UI font and need no engine, while the drawing test at the end goes through the fixture's
 * canvas and frames. Expected positions are worked out from the font's own measurements, so they
 * do not depend on exact glyph widths. Layout rectangles have y pointing up, while glyph offsets
 * and quads have it pointing down.
 */
#include <string>
#include <vector>

#include "runtime/ui/font.h"
#include "runtime/ui/text.h"
#include "runtime/ui/text_layout.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace rt::ui {
namespace {

// The UI font, and the text of each laid-out line.
class TextLayoutTest : public ::testing::Test {
 protected:
  // The font is fetched here and not in a constructor because ASSERT macros need a function that
  // returns void. A failure here also skips the test body, so the tests use font_ without checking
  // it.
  void SetUp() override {
    font_ = ui_font();
    ASSERT_NE(font_, nullptr) << "DejaVu Sans is needed for these tests";
  }
  // A line holds no characters itself, only a range of the layout's glyphs: count of them from
  // first on. Spaces place no glyph, so "one two" on one line reads back as "onetwo".
  std::vector<std::u32string> line_texts(const TextLayout& layout) const {
    std::vector<std::u32string> out;
    for (const TextLine& l : layout.lines) {
      std::u32string s;
      for (size_t i = 0; i < l.count; ++i)
        s += layout.glyphs[l.first + i].c;
      out.push_back(s);
    }
    return out;
  }
  // With wrapping off and a very wide rectangle the text stays on one line, whose width is the
  // natural one. The default size matches the size 20 used in the tests below.
  float width_of(std::string_view s, float size = 20) const {
    TextStyle wide{size, 1, TextAlignment::kUpperLeft, false};
    return layout_text(*font_, s, wide, Rect{0, 0, 1e6f, 100}).lines[0].width;
  }
  const Font* font_ = nullptr;
};

TEST_F(TextLayoutTest, BreaksAtNewlinesAndWrapsAtSpaces) {
  const float three_words = width_of("one two three");
  struct Case {
    std::string text;
    float width;
    bool wrap;
    std::vector<std::u32string> lines;
  };
  // Each width is that of some words plus 1, so they fit with a little to spare and the next word
  // does not. A word wider than the line is split between characters, as "three" is in the width
  // of "one". An empty line between two newlines is kept, and an empty text still has one line.
  const std::vector<Case> cases = {
      {"one two three", three_words + 1, true, {U"onetwothree"}},
      {"one two three", width_of("one two") + 1, true, {U"onetwo", U"three"}},
      {"one two three", width_of("three") + 1, true, {U"one", U"two", U"three"}},
      {"one two three", width_of("one") + 1, true, {U"one", U"two", U"thr", U"ee"}},
      {"one two three", width_of("one") + 1, false, {U"onetwothree"}},
      {"one\ntwo\n\nthree", 1e4f, true, {U"one", U"two", U"", U"three"}},
      {"abcdefgh", width_of("abcd") + 1, true, {U"abcd", U"efgh"}},
      {"", 100, true, {U""}},
  };
  for (const Case& c : cases) {
    const TextLayout layout =
        layout_text(*font_, c.text, TextStyle{20, 1, TextAlignment::kUpperLeft, c.wrap},
                    Rect{0, 0, c.width, 100});
    EXPECT_EQ(line_texts(layout), c.lines) << c.text << " in " << c.width;
  }
}

// A long paragraph wrapped into many lines keeps every character once, in order, on lines no
// wider than the rectangle (each line used to carry a copy of its whole paragraph).
TEST_F(TextLayoutTest, LongParagraphWrapsIntoManyLinesKeepingEveryCharacter) {
  // Each "hunt" is followed by the length so far, so the words differ and a lost, repeated or
  // swapped piece shows up in the comparison.
  std::string text;
  while (text.size() < 100'000)
    text += "hunt " + std::to_string(text.size()) + " ";
  // The longest pair is "hunt" with five digits, so a line holds about one pair. At some 11
  // characters each, 100,000 characters make about 9,000 pairs, well over the 5,000 lines asked
  // for below.
  const float width = width_of("hunt 99999") + 1;
  const TextLayout layout = layout_text(
      *font_, text, TextStyle{20, 1, TextAlignment::kUpperLeft, true}, Rect{0, 0, width, 100});
  std::u32string placed;
  for (const PlacedGlyph& g : layout.glyphs)
    placed += g.c;
  // The text is plain ASCII, so each byte is one character and can be widened directly; spaces are
  // left out as they place no glyph.
  std::u32string expected;
  for (const char c : text)
    if (c != ' ') expected += static_cast<char32_t>(c);
  EXPECT_EQ(placed, expected);
  EXPECT_GT(layout.lines.size(), 5'000u);
  for (const TextLine& line : layout.lines)
    ASSERT_LE(line.width, width);
}

TEST_F(TextLayoutTest, AlignsTheBlockOfLinesInTheRect) {
  const Rect rect{-100, -50, 200, 100};
  const float line = font_->line_height(20);
  const float ascent = font_->ascent(20);
  const float descent = font_->descent(20);
  const float w = width_of("Go");
  struct Case {
    TextAlignment alignment;
    float left;
    float first_baseline;
  };
  // Ascent above the first baseline, one line down to the second, then the descent, which is
  // negative and so is subtracted. For kLowerLeft the second baseline comes to -50 - descent, just
  // far enough above the bottom edge for the descenders.
  const float block = line + ascent - descent;  // two lines
  const std::vector<Case> cases = {
      {TextAlignment::kUpperLeft, -100, 50 - ascent},
      {TextAlignment::kUpperRight, 100 - w, 50 - ascent},
      {TextAlignment::kMiddleCenter, -w / 2, block / 2 - ascent},
      {TextAlignment::kLowerLeft, -100, -50 + block - ascent},
  };
  for (const Case& c : cases) {
    const TextLayout layout =
        layout_text(*font_, "Go\nGo", TextStyle{20, 1, c.alignment, true}, rect);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_NEAR(layout.lines[0].left, c.left, 1e-3) << static_cast<int>(c.alignment);
    EXPECT_NEAR(layout.lines[0].baseline, c.first_baseline, 1e-3);
    EXPECT_NEAR(layout.lines[1].baseline, c.first_baseline - line, 1e-3);
    EXPECT_NEAR(layout.glyphs[0].pen.x, c.left, 1e-3);
  }
}

TEST_F(TextLayoutTest, ReadsUtf8AndStandsInForWhatTheFontLacks) {
  EXPECT_EQ(decode_utf8("a\xC3\xA9\xE2\x82\xAC"), U"a\u00E9\u20AC");
  // The literal is split because a hex escape takes in every hex digit after it, and b is one. The
  // stray byte and the sequence cut off at the end each become one U+FFFD, and the b between them
  // survives.
  EXPECT_EQ(decode_utf8("\xFF"
                        "b\xC3"),
            U"\uFFFD"
            "b\uFFFD");
  const TextLayout layout =
      layout_text(*font_, "\xC3\xA9\xF0\x9F\x90\xBB", TextStyle{}, Rect{0, 0, 500, 50});
  ASSERT_EQ(layout.glyphs.size(), 2u);
  EXPECT_EQ(layout.glyphs[0].c, U'\u00E9');
  EXPECT_EQ(layout.glyphs[1].c, U'?') << "a bear the font has no glyph of";
}

TEST_F(TextLayoutTest, AtlasesAreWhiteWithCoverageInAlpha) {
  const FontAtlas& atlas = font_->atlas(24);
  ASSERT_FALSE(atlas.image().empty());
  const Glyph* g = atlas.glyph(U'W');
  ASSERT_NE(g, nullptr);
  EXPECT_GT(g->size.x, 10);
  EXPECT_LT(g->offset.y, 0) << "above the baseline";
  float coverage = 0;
  const int x0 = static_cast<int>(g->uv_min.x * atlas.image().width());
  const int y0 = static_cast<int>(g->uv_min.y * atlas.image().height());
  for (int y = 0; y < static_cast<int>(g->size.y); ++y)
    for (int x = 0; x < static_cast<int>(g->size.x); ++x) {
      const Color p = atlas.image().pixel(x0 + x, y0 + y);
      // White holds even where alpha is 0, so the shape lies in alpha alone.
      EXPECT_EQ(p.r, 1);
      coverage += p.a;
    }
  EXPECT_GT(coverage, 20);
  EXPECT_EQ(&font_->atlas(24), &atlas) << "baked once per size";
}

// Once the renderer has its texture, an atlas frees its pixels; asked again (a second renderer),
// it packs the same picture.
TEST_F(TextLayoutTest, AFreedAtlasPacksTheSamePixelsAgain) {
  const FontAtlas& atlas = font_->atlas(17);
  // A copy, since the atlas is about to drop its own pixels.
  const std::vector<uint8_t> baked = atlas.image().pixels();
  const uint32_t version = atlas.image().version();
  ASSERT_TRUE(atlas.image().release_pixels());
  EXPECT_FALSE(atlas.image().holds_pixels());
  // Asking for the pixels is what makes the atlas pack them again.
  EXPECT_EQ(atlas.image().pixels(), baked);
  EXPECT_EQ(atlas.image().version(), version) << "the same picture: no new upload";
}

class TextDrawTest : public UiFixture {};

TEST_F(TextDrawTest, DrawsOneAtlasQuadPerVisibleGlyphInsideItsRect) {
  // 300 by 60 around the middle of the window covers x from 490 to 790 and y from 330 to 390, the
  // bounds checked below.
  RectTransform* r = element("Counter", {0, 0}, {300, 60}, nullptr, false);
  auto* text = r->object().add_component<Text>();
  text->text = "1 / 7";
  text->font_size = 30;
  text->alignment = TextAlignment::kMiddleCenter;
  text->color = Color(1, 0, 0, 1);
  frame();
  const auto& quads = ui_draw_list().quads();
  ASSERT_EQ(quads.size(), 3u) << "spaces draw nothing";
  for (const UiQuad& q : quads) {
    ASSERT_NE(q.image, nullptr);
    EXPECT_EQ(q.colour, Color(1, 0, 0, 1));
    for (Vec2 c : q.corners) {
      EXPECT_GT(c.x, 490);
      EXPECT_LT(c.x, 790);
      EXPECT_GT(c.y, 330);
      EXPECT_LT(c.y, 390);
    }
  }
  EXPECT_LT(quads[0].corners[0].x, quads[1].corners[0].x) << "left to right";
  // Taken out now because quads refers to the live draw list, which the next frame fills again.
  const rt::Image* small_atlas = quads[0].image;

  resize({1920, 1080});
  frame();
  const auto& big = ui_draw_list().quads();
  ASSERT_EQ(big.size(), 3u);
  EXPECT_NE(big[0].image, small_atlas) << "a larger atlas for the larger text";
  // The quad's width in pixels must equal the texels it spans, the atlas width times its share of
  // u; text merely stretched from the smaller atlas would span fewer texels than pixels.
  EXPECT_NEAR(big[0].corners[1].x - big[0].corners[0].x,
              big[0].image->width() * (big[0].uv_max.x - big[0].uv_min.x), 0.01)
      << "baked at the size it shows: one texel per pixel";
}

}  // namespace
}  // namespace rt::ui
