/*
 * Turns a UTF-8 string into placed glyphs and lines, and tests whether a text fits a box. The
 * string is decoded, made drawable and cut into paragraphs; LineBreaker cuts those into spans
 * using the font's advances and kerning, and layout_text places the spans from the top line down.
 * text_fits runs the same layout and measures what comes out.
 */
#include "runtime/ui/text_layout.h"

namespace rt::ui {
namespace {

// A line as a range of characters of its paragraph.
struct Span {
  // Half open: `end` is one past the last character.
  size_t begin;
  size_t end;
};

class LineBreaker {
 public:
  // The extra 0.001 keeps a line exactly as wide as the rectangle from breaking through rounding
  // error. The font is held by reference and must outlive the breaker.
  LineBreaker(const Font& font, const TextStyle& style, float max_width)
      : font_(font), size_(style.size), wrap_(style.wrap), max_width_(max_width + 1e-3f) {}

  // Splits one paragraph (no '\n') into lines; an empty paragraph is one empty line.
  std::vector<Span> split(const std::u32string& p) const {
    std::vector<Span> out;
    size_t start = 0;
    // The test comes last so that an empty paragraph still goes through once.
    do {
      const Span line = next_line(p, start);
      out.push_back(line);
      start = line.end;
      while (start < p.size() && p[start] == U' ')
        ++start;  // a wrapped line drops its spaces
    } while (start < p.size());
    return out;
  }

  // The first character of a line gets no kerning, since the one before it is not on that line.
  float step(const std::u32string& p, size_t i, size_t start) const {
    const float k = i > start ? font_.kerning(p[i - 1], p[i], size_) : 0.0f;
    return font_.advance(p[i], size_) + k;
  }

  // The width of p[begin, end) without its trailing spaces.
  float width(const std::u32string& p, Span s) const {
    while (s.end > s.begin && p[s.end - 1] == U' ')
      --s.end;
    float x = 0;
    for (size_t i = s.begin; i < s.end; ++i)
      x += step(p, i, s.begin);
    return x;
  }

 private:
  Span next_line(const std::u32string& p, size_t start) const {
    float x = 0;
    size_t last_space = std::u32string::npos;
    size_t i = start;
    for (; i < p.size(); ++i) {
      const float w = step(p, i, start);
      // Spaces never trigger a break, so they may hang over the edge. Requiring i > start gives
      // each line at least one character; without it, a rectangle narrower than a glyph would keep
      // split looping forever.
      if (wrap_ && i > start && p[i] != U' ' && x + w > max_width_) break;
      if (p[i] == U' ') last_space = i;
      x += w;
    }
    if (i == p.size()) return {start, i};
    // With room for six characters of width 1, "aa bb cc" overflows at the first c and breaks at
    // the space at index 5, leaving "aa bb" and then "cc". A space at `start` is no break point,
    // as it would give an empty line.
    if (last_space != std::u32string::npos && last_space > start) return {start, last_space};
    return {start, i};  // one word wider than the line: break inside it
  }

  const Font& font_;
  float size_;
  bool wrap_;
  float max_width_;
};

// The characters to lay out: tabs as spaces, characters the font lacks as '?'.
std::u32string drawable(const Font& font, std::string_view utf8) {
  std::u32string s = decode_utf8(utf8);
  for (char32_t& c : s) {
    if (c == U'\t') c = U' ';
    if (c != U'\n' && c != U' ' && !font.has_glyph(c)) c = U'?';
  }
  return s;
}

// A newline at the end opens an empty last paragraph, so "a\n" takes two lines.
std::vector<std::u32string> paragraphs(const std::u32string& s) {
  std::vector<std::u32string> out(1);
  for (char32_t c : s) {
    if (c == U'\n') {
      out.emplace_back();
    } else if (c != U'\r') {
      out.back() += c;
    }
  }
  return out;
}

// Both helpers rely on the order of TextAlignment, three rows of three: kMiddleRight is 5, so
// column 2 and row 1.
int column(TextAlignment a) {
  return static_cast<int>(a) % 3;
}
int row(TextAlignment a) {
  return static_cast<int>(a) / 3;
}

}  // namespace

TextLayout layout_text(const Font& font, std::string_view utf8, const TextStyle& style,
                       const Rect& rect) {
  TextLayout out;
  const LineBreaker breaker(font, style, rect.width);
  // A line refers to its paragraph, so a long text is held once, not once per wrapped line.
  struct Pending {
    const std::u32string* text;
    Span span;
  };
  // The pending lines point into this vector, so it must stay alive and unchanged until they are
  // placed.
  const std::vector<std::u32string> paras = paragraphs(drawable(font, utf8));
  std::vector<Pending> pending;
  for (const std::u32string& p : paras)
    for (const Span& s : breaker.split(p))
      pending.push_back({&p, s});

  const float line_height = font.line_height(style.size) * style.line_spacing;
  const float ascent = font.ascent(style.size);
  // From the top of the first line to the bottom of the last; the descent is subtracted, so it is
  // negative below the baseline. There is at least one pending line, so the size less one cannot
  // wrap around.
  const float block =
      static_cast<float>(pending.size() - 1) * line_height + ascent - font.descent(style.size);
  const float top_edge = rect.y + rect.height;
  // In a rectangle from y 0 to 100, a block 40 high gets its top at 100, 70 or 40 for the upper,
  // middle and lower rows.
  const float top = row(style.alignment) == 0   ? top_edge
                    : row(style.alignment) == 1 ? rect.y + rect.height / 2 + block / 2
                                                : rect.y + block;
  for (size_t n = 0; n < pending.size(); ++n) {
    const Span span = pending[n].span;
    const std::u32string& text = *pending[n].text;
    TextLine line;
    line.first = out.glyphs.size();
    line.width = breaker.width(text, span);
    line.baseline = top - ascent - static_cast<float>(n) * line_height;
    // Negative when a line overflows: a centred line then spills equally on both sides, and a
    // right-aligned one to the left.
    const float slack = rect.width - line.width;
    line.left = rect.x + (column(style.alignment) == 0   ? 0
                          : column(style.alignment) == 1 ? slack / 2
                                                         : slack);
    float x = line.left;
    for (size_t i = span.begin; i < span.end; ++i) {
      // Must match LineBreaker::step, or the glyphs would drift from the width that the alignment
      // used.
      if (i > span.begin) x += font.kerning(text[i - 1], text[i], style.size);
      if (text[i] != U' ') out.glyphs.push_back({text[i], Vec2(x, line.baseline)});
      x += font.advance(text[i], style.size);
    }
    line.count = out.glyphs.size() - line.first;
    out.lines.push_back(line);
  }
  return out;
}

std::u32string decode_utf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the number of bytes that follow; -1 marks a byte that cannot
    // start a character.
    const int extra = b < 0x80           ? 0
                      : (b >> 5) == 0x6  ? 1
                      : (b >> 4) == 0xE  ? 2
                      : (b >> 3) == 0x1E ? 3
                                         : -1;
    // Also catches a sequence cut short by the end of the string. Just one byte is skipped, so
    // valid characters after it are still read.
    if (extra < 0 || s.size() - i <= static_cast<size_t>(extra)) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits. For 0xC3 0xA9, `extra` is 1, the mask 0x1F
    // leaves 3, and 3 << 6 | 0x29 gives 0xE9.
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cont = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cont & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (cont & 0x3F);
    }
    if (!ok) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    out += c;
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

bool text_fits(const Font& font, std::string_view utf8, const TextStyle& style, const Rect& rect) {
  const TextLayout layout = layout_text(font, utf8, style, rect);
  const float lines = static_cast<float>(layout.lines.size());
  // The same height as `block` in layout_text; the half unit allowed here and on widths absorbs
  // small overruns.
  const float needed = (lines - 1) * font.line_height(style.size) * style.line_spacing +
                       font.ascent(style.size) - font.descent(style.size);
  if (needed > rect.height + 0.5f) return false;
  if (!style.wrap) {
    for (const TextLine& line : layout.lines)
      if (line.width > rect.width + 0.5f) return false;
    return true;
  }
  // Wrapping hides a word that is too wide by breaking inside it, so words are measured again
  // here, by their advances without kerning.
  float word = 0;
  for (const char32_t c : decode_utf8(utf8)) {
    word = c == U' ' || c == U'\n' ? 0 : word + font.advance(c, style.size);
    if (word > rect.width + 0.5f) return false;
  }
  return true;
}

}  // namespace rt::ui
