#include "runtime/ui/layout_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "runtime/core/object.h"
#include "runtime/render/screen.h"
#include "runtime/ui/font.h"
#include "runtime/ui/image.h"
#include "runtime/ui/layout_marks.h"
#include "runtime/ui/pointer_handler.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/slider.h"
#include "runtime/ui/text.h"
#include "runtime/ui/touch_pad.h"
#include "runtime/ui/ui_tree.h"
#include "runtime/ui/virtual_button.h"

namespace rt::ui {
namespace {

// Half a pixel either way is rounding, not a fault.
constexpr float kSlackPx = 0.5f;

// A box on the screen, in screen points.
struct Box {
  Vec2 lo{0};
  Vec2 hi{0};

  bool empty() const { return hi.x - lo.x <= kSlackPx || hi.y - lo.y <= kSlackPx; }
  bool overlaps(const Box& b) const {
    return std::min(hi.x, b.hi.x) - std::max(lo.x, b.lo.x) > kSlackPx &&
           std::min(hi.y, b.hi.y) - std::max(lo.y, b.lo.y) > kSlackPx;
  }
  bool holds(const Box& b) const {
    return b.lo.x >= lo.x - kSlackPx && b.lo.y >= lo.y - kSlackPx && b.hi.x <= hi.x + kSlackPx &&
           b.hi.y <= hi.y + kSlackPx;
  }
};

Box box_of(const RectFrame& frame, const Rect& local) {
  const Vec2 corners[4] = {{local.x, local.y},
                           {local.x, local.y + local.height},
                           {local.x + local.width, local.y + local.height},
                           {local.x + local.width, local.y}};
  Box b{Vec2(INFINITY), Vec2(-INFINITY)};
  for (const Vec2& c : corners) {
    const Vec2 p = frame.to_screen.apply(c);
    b.lo = glm::min(b.lo, p);
    b.hi = glm::max(b.hi, p);
  }
  return b;
}

// Where a text's letters are drawn (its box can be wider than its words).
Box ink_box(const Text& text, const RectFrame& frame) {
  const Font* font = ui_font();
  const TextLayout layout = font ? text.layout(frame) : TextLayout{};
  if (layout.lines.empty()) return box_of(frame, frame.rect);
  Rect ink{INFINITY, INFINITY, 0, 0};
  float right = -INFINITY, top = -INFINITY;
  for (const TextLine& line : layout.lines) {
    if (line.width <= 0) continue;
    ink.x = std::min(ink.x, line.left);
    right = std::max(right, line.left + line.width);
    const float size = text.drawn_size(frame.rect);
    ink.y = std::min(ink.y, line.baseline + font->descent(size));
    top = std::max(top, line.baseline + font->ascent(size));
  }
  if (right < ink.x) return {};
  ink.width = right - ink.x;
  ink.height = top - ink.y;
  return box_of(frame, ink);
}

bool is_touch_target(const Object& o) {
  for (const auto& c : o.components())
    if (c->enabled() && dynamic_cast<PointerHandler*>(c.get()) && !dynamic_cast<TouchPad*>(c.get()))
      return true;
  return false;
}

bool below(const Object& descendant, const Object& ancestor) {
  for (const Object* p = &descendant; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

// One drawn element of the layout.
struct Item {
  const Object* object;
  const Graphic* graphic;
  RectFrame frame;
  Box box;  // its rectangle (a text: its letters) on the screen
  bool target = false;
  bool hidden = false;  // entirely under a touch-taking element drawn later
};

std::string mm_text(float mm) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f mm", mm);
  return buf;
}

class Checker {
 public:
  explicit Checker(const UiTree& tree) : screen_{Vec2(0), screen_size()} {
    const Vec4 s = screen_safe_rect();
    safe_ = {{s.x, s.y}, {s.x + s.z, s.y + s.w}};
    gather(tree);
  }

  std::vector<LayoutFault> run() {
    hide_covered_targets();
    for (size_t i = 0; i < items_.size(); ++i) {
      check_bounds(items_[i]);
      if (const auto* text = dynamic_cast<const Text*>(items_[i].graphic))
        check_text(items_[i], *text);
      if (!items_[i].target || items_[i].hidden) continue;
      check_touch_size(items_[i]);
      check_handle(items_[i]);
      check_overlaps(i);
    }
    return std::move(faults_);
  }

 private:
  bool full_screen(const Box& b) const {
    return b.lo.x <= kSlackPx && b.lo.y <= kSlackPx && b.hi.x >= screen_.hi.x - kSlackPx &&
           b.hi.y >= screen_.hi.y - kSlackPx;
  }

  // What lies under the last full-screen touch-taking layer cannot be seen or touched.
  void gather(const UiTree& tree) {
    for (const PlacedGraphic& p : tree.graphics()) {
      const Object& o = p.graphic->object();
      if (o.get_component_in_parent<Backdrop>()) continue;
      const auto* text = dynamic_cast<const Text*>(p.graphic);
      if (text && text->text.empty()) continue;
      Item item{&o, p.graphic, p.frame,
                text ? ink_box(*text, p.frame) : box_of(p.frame, p.frame.rect)};
      if (item.box.empty()) continue;
      if (p.graphic->raycast_target && full_screen(item.box)) items_.clear();
      item.target = is_touch_target(o) && !seen_target(o);
      items_.push_back(item);
    }
  }

  bool seen_target(const Object& o) const {
    for (const Item& i : items_)
      if (i.target && i.object == &o) return true;
    return false;
  }

  // A cover drawn over a target on purpose: touch-taking, and hiding all of it.
  void hide_covered_targets() {
    for (size_t i = 0; i < items_.size(); ++i) {
      if (!items_[i].target) continue;
      for (size_t j = i + 1; j < items_.size() && !items_[i].hidden; ++j)
        items_[i].hidden = items_[j].graphic->raycast_target &&
                           !below(*items_[j].object, *items_[i].object) &&
                           items_[j].box.holds(items_[i].box);
    }
  }

  // Spans the whole width or height of the screen: a band or a backdrop, not content.
  bool spans_screen(const Box& b) const {
    return (b.lo.x <= kSlackPx && b.hi.x >= screen_.hi.x - kSlackPx) ||
           (b.lo.y <= kSlackPx && b.hi.y >= screen_.hi.y - kSlackPx);
  }

  // One line for an element out of bounds, not another for each of its parts.
  void check_bounds(const Item& item) {
    if (spans_screen(item.box) || below_any(*item.object, out_of_bounds_)) return;
    if (screen_.holds(item.box) && safe_.holds(item.box)) return;
    out_of_bounds_.push_back(item.object);
    fault(item, screen_.holds(item.box) ? "reaches outside the safe area" : "runs off the screen");
  }

  static bool below_any(const Object& o, const std::vector<const Object*>& ancestors) {
    for (const Object* a : ancestors)
      if (below(o, *a)) return true;
    return false;
  }

  void check_text(const Item& item, const Text& text) {
    const Font* font = ui_font();
    if (!font) return;
    const Rect& r = item.frame.rect;
    const TextLayout layout = text.layout(item.frame);
    const float lines = static_cast<float>(layout.lines.size());
    const float size = text.drawn_size(r);
    const float needed = (lines - 1) * font->line_height(size) * text.line_spacing +
                         font->ascent(size) - font->descent(size);
    if (needed > r.height + 0.5f)
      fault(item, "text is cut off: " + std::to_string(layout.lines.size()) + " lines need " +
                      std::to_string(std::lround(needed)) + " units, the box is " +
                      std::to_string(std::lround(r.height)) + " high");
    for (const TextLine& line : layout.lines)
      if (line.width > r.width + 0.5f) {
        fault(item, std::string(text.wrap ? "a word is" : "a line is") +
                        " wider than the text's box (" + std::to_string(std::lround(line.width)) +
                        " units in " + std::to_string(std::lround(r.width)) + ")");
        break;
      }
    check_words(item, text, *font);
  }

  // A word too long for its line is broken inside it, which reads as a cut-off word.
  void check_words(const Item& item, const Text& text, const Font& font) {
    const std::u32string s = decode_utf8(text.text);
    const float size = text.drawn_size(item.frame.rect);
    float width = 0;
    for (size_t i = 0; i <= s.size(); ++i) {
      if (i == s.size() || s[i] == U' ' || s[i] == U'\n') {
        if (text.wrap && width > item.frame.rect.width + 0.5f)
          return fault(item, "a word is wider than the text's box and breaks inside it");
        width = 0;
        continue;
      }
      width += font.advance(s[i], size);
    }
  }

  static float needed_mm(const Object& o) {
    return o.get_component<VirtualButton>() || o.get_component<PrimaryControl>()
               ? kMinPrimaryTouchMm
               : kMinTouchMm;
  }

  static float smaller_side_mm(const RectFrame& f) {
    const float w = f.rect.width * glm::length(f.to_screen.x_axis);
    const float h = f.rect.height * glm::length(f.to_screen.y_axis);
    return pixels_to_mm(std::min(std::abs(w), std::abs(h)));
  }

  void check_touch_size(const Item& item) {
    const float need = needed_mm(*item.object);
    const float mm = smaller_side_mm(item.frame);
    if (mm + 0.05f < need)
      fault(item, "touch target is " + mm_text(mm) + " across, needs " + mm_text(need));
  }

  // A slider is taken by its handle as much as by its track: the handle needs a thumb's size too.
  void check_handle(const Item& item) {
    const auto* slider = item.object->get_component<Slider>();
    const RectTransform* handle = slider ? slider->handle_rect.get() : nullptr;
    if (!handle || !handle->object().active_in_hierarchy()) return;
    const float mm = smaller_side_mm(handle->frame());
    if (mm + 0.05f < kMinTouchMm)
      faults_.push_back({handle->object().path(), "slider handle is " + mm_text(mm) +
                                                      " across, needs " + mm_text(kMinTouchMm)});
  }

  // Elements that share part of a target's place: another target, or anything drawn over or
  // under it that is not part of it, nor its panel, nor a band across the screen.
  void check_overlaps(size_t t) {
    const Item& target = items_[t];
    std::vector<const Object*> reported;  // an element's parts are not named again
    // A control inside another (a lock on a card) may lie over that one's parts.
    const Object* host = target.object->parent();
    while (host && !is_touch_target(*host))
      host = host->parent();
    if (host) reported.push_back(host);
    for (size_t j = 0; j < items_.size(); ++j) {
      const Item& other = items_[j];
      if (j == t || below(*other.object, *target.object) || below(*target.object, *other.object))
        continue;
      if (!other.box.overlaps(target.box) || below_any(*other.object, reported)) continue;
      if (other.target) {
        if (j < t || other.hidden) continue;  // each pair once
        fault(other, "overlaps the touch target " + target.object->path());
      } else if (!covers(other) || (j < t && spans_screen(other.box))) {
        continue;
      } else {
        fault(target, (j > t ? "partly covered by " : "lies over ") + other.object->path());
      }
      reported.push_back(other.object);
    }
  }

  // Whether an element drawn over a target hides or takes part of it.
  bool covers(const Item& item) const {
    if (!item.graphic->raycast_target && full_screen(item.box)) return false;  // a tint
    if (item.graphic->raycast_target || dynamic_cast<const Text*>(item.graphic)) return true;
    return item.graphic->drawn_color().a >= 0.5f;
  }

  void fault(const Item& item, std::string problem) {
    faults_.push_back({item.object->path(), std::move(problem)});
  }

  Box screen_;
  Box safe_;
  std::vector<Item> items_;
  std::vector<const Object*> out_of_bounds_;
  std::vector<LayoutFault> faults_;
};

}  // namespace

std::vector<LayoutFault> check_layout() {
  UiTree tree;
  tree.build(screen_size());
  return Checker(tree).run();
}

}  // namespace rt::ui
