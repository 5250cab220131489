#include "runtime/ui/pad_focus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "runtime/core/object.h"
#include "runtime/input/input.h"
#include "runtime/ui/touch_router.h"
#include "runtime/ui/ui_painter.h"

namespace rt::ui {
namespace {

using input::PadDirection;

constexpr std::array kDirections{PadDirection::kUp, PadDirection::kDown, PadDirection::kLeft,
                                 PadDirection::kRight};
// The focus frame: canvas units outside the control, and its width.
constexpr float kFrameGap = 5;
constexpr float kFrameWidth = 5;
constexpr Color kFrameColour{1.0f, 0.82f, 0.35f, 1};
// A control that lies more across a push than along it counts this much farther away.
constexpr float kAcrossWeight = 2.5f;

Vec2 unit(PadDirection d) {
  switch (d) {
    case PadDirection::kUp:
      return {0, 1};
    case PadDirection::kDown:
      return {0, -1};
    case PadDirection::kLeft:
      return {-1, 0};
    case PadDirection::kRight:
      return {1, 0};
  }
  return {0, 0};
}

bool wants_focus(const Behaviour* control) {
  if (const auto* b = dynamic_cast<const Button*>(control)) return b->focusable && b->interactable;
  if (const auto* s = dynamic_cast<const Slider*>(control)) return s->focusable && s->interactable;
  return false;
}

bool bound_to_pressed(const Button& button) {
  for (const std::string& name : button.pad_buttons)
    if (const auto b = input::pad_button_named(name); b && input::pad_button_down(*b)) return true;
  return false;
}

bool pad_holds(const VirtualButton& button) {
  if (button.pad_button.empty()) return false;
  const auto b = input::pad_button_named(button.pad_button);
  return b && input::pad_button(*b);
}

// A button B presses goes back: the focus does not start there.
bool goes_back(const Behaviour* control) {
  const auto* b = dynamic_cast<const Button*>(control);
  return b && std::count(b->pad_buttons.begin(), b->pad_buttons.end(), "B") > 0;
}

// Screen points in reading order: higher first; within a few pixels of height, further left.
bool reads_before(Vec2 a, Vec2 b) {
  constexpr float kSameRow = 12;
  if (std::fabs(a.y - b.y) > kSameRow) return a.y > b.y;
  return a.x < b.x;
}

// Moves a slider by a tenth of its range (one step for whole numbers over a short range).
void nudge(Slider& s, float sign) {
  const float range = s.max_value - s.min_value;
  const float step = s.whole_numbers ? std::max(1.0f, std::round(range / 10)) : range / 10;
  s.set_value(s.value + sign * step);
}

}  // namespace

void PadFocus::update(const UiTree& tree) {
  const std::vector<Target> targets = reachable(tree);
  hold(targets);
  const Target* focus =
      input::pad_connected() ? move(targets, find(targets, focus_.get())) : nullptr;
  focus_ = focus ? Ref<Behaviour>(focus->control) : Ref<Behaviour>();
  if (focus) focus_frame_ = focus->frame;
  press(targets, focus);
}

// A control takes part when a tap at the centre of one of its graphics reaches it. Its frame is
// that of the graphic on its own object where it has one (a slider's track, not its knob).
std::vector<PadFocus::Target> PadFocus::reachable(const UiTree& tree) const {
  std::vector<Target> out;
  for (const PlacedGraphic& g : tree.graphics()) {
    if (!g.graphic->raycast_target) continue;
    Behaviour* owner = TouchRouter::control_of(g.graphic->object());
    if (!owner || TouchRouter::control_at(tree, g.frame.screen_center()) != owner) continue;
    const auto known = std::find_if(out.begin(), out.end(),
                                    [owner](const Target& t) { return t.control == owner; });
    const bool own = &owner->object() == &g.graphic->object();
    if (known == out.end()) {
      out.push_back({owner, g.frame});
    } else if (own) {
      known->frame = g.frame;
    }
  }
  return out;
}

const PadFocus::Target* PadFocus::find(const std::vector<Target>& targets,
                                       const Behaviour* control) const {
  for (const Target& t : targets)
    if (t.control == control && wants_focus(control)) return &t;
  return nullptr;
}

const PadFocus::Target* PadFocus::move(const std::vector<Target>& targets,
                                       const Target* from) const {
  const Target* best = from;
  for (PadDirection d : kDirections) {
    if (!input::pad_moved(d) || !best) continue;
    auto* slider = dynamic_cast<Slider*>(best->control);
    const bool sideways = d == PadDirection::kLeft || d == PadDirection::kRight;
    if (slider && sideways) {
      nudge(*slider, d == PadDirection::kRight ? 1.0f : -1.0f);
      continue;
    }
    best = nearest_towards(targets, *best, unit(d));
  }
  if (best) return best;
  // A screen the focus has just come to starts at its first control in reading order (top
  // first, then left), leaving out the way back (B's button) unless there is nothing else.
  for (const bool back_too : {false, true}) {
    for (const Target& t : targets) {
      if (!wants_focus(t.control) || (goes_back(t.control) && !back_too)) continue;
      if (!best || reads_before(t.frame.screen_center(), best->frame.screen_center())) best = &t;
    }
    if (best) return best;
  }
  return nullptr;
}

namespace {

// The screen box of a control's frame.
struct Box {
  Vec2 min{0};
  Vec2 max{0};
};

Box box_of(const RectFrame& frame) {
  Box b{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
  for (Vec2 c : frame.screen_corners()) {
    b.min = glm::min(b.min, c);
    b.max = glm::max(b.max, c);
  }
  return b;
}

// How a control lies from the focus for a push: in its lane (sharing at least half of the smaller
// one's width across the push, a row or a column), else within 45 degrees, else farther round.
// Lower ranks win, then lower scores.
struct Way {
  int rank;
  float score;
};

Way way_to(const Box& from, const Box& to, Vec2 push) {
  const int along = push.x != 0 ? 0 : 1;
  const int across = 1 - along;
  const float sign = push[along];
  const float centre_along = ((to.min + to.max) - (from.min + from.max))[along] * 0.5f * sign;
  const float centre_across = std::fabs(((to.min + to.max) - (from.min + from.max))[across] * 0.5f);
  const float overlap =
      std::min(from.max[across], to.max[across]) - std::max(from.min[across], to.min[across]);
  const float narrower =
      std::min(from.max[across] - from.min[across], to.max[across] - to.min[across]);
  const float gap =
      std::max(0.0f, sign > 0 ? to.min[along] - from.max[along] : from.min[along] - to.max[along]);
  if (overlap >= 0.5f * narrower) return {0, gap + centre_across * 0.01f};
  const int rank = centre_across <= centre_along ? 1 : 2;
  return {rank, centre_along + kAcrossWeight * centre_across};
}

}  // namespace

// The control a push that way goes to (see way_to); `from` itself when there is none on that
// side.
const PadFocus::Target* PadFocus::nearest_towards(const std::vector<Target>& targets,
                                                  const Target& from, Vec2 push) {
  const Target* best = &from;
  Way best_way{3, 0};
  const Box origin = box_of(from.frame);
  const Vec2 centre = from.frame.screen_center();
  for (const Target& t : targets) {
    if (&t == &from || !wants_focus(t.control)) continue;
    if (dot(t.frame.screen_center() - centre, push) <= 0) continue;
    const Way way = way_to(origin, box_of(t.frame), push);
    if (way.rank > best_way.rank || (way.rank == best_way.rank && way.score >= best_way.score))
      continue;
    best = &t, best_way = way;
  }
  return best;
}

void PadFocus::press(const std::vector<Target>& targets, const Target* focus) {
  std::vector<Button*> clicks;
  for (const Target& t : targets)
    if (auto* b = dynamic_cast<Button*>(t.control); b && bound_to_pressed(*b)) clicks.push_back(b);
  if (focus && input::pad_button_down(input::PadButton::kA))
    if (auto* b = dynamic_cast<Button*>(focus->control);
        b && std::count(clicks.begin(), clicks.end(), b) == 0)
      clicks.push_back(b);
  // Clicked after the search: a click may open another screen or remove these very buttons.
  std::vector<Ref<Button>> refs(clicks.begin(), clicks.end());
  for (const Ref<Button>& b : refs)
    if (Button* live = b.get()) live->click();
}

void PadFocus::hold(const std::vector<Target>& targets) {
  std::vector<Ref<VirtualButton>> now;
  for (const Target& t : targets)
    if (auto* v = dynamic_cast<VirtualButton*>(t.control); v && pad_holds(*v)) now.emplace_back(v);
  for (const Ref<VirtualButton>& was : held_)
    if (VirtualButton* v = was.get(); v && std::find(now.begin(), now.end(), was) == now.end())
      v->set_pad_held(false);
  for (const Ref<VirtualButton>& v : now)
    v->set_pad_held(true);
  held_ = std::move(now);
}

void PadFocus::clear() {
  focus_ = Ref<Behaviour>();
  held_.clear();
}

void PadFocus::paint(UiPainter& painter) const {
  if (!focus_.get() || !input::pad_connected()) return;
  const Rect r = focus_frame_.rect;
  const float g = kFrameGap, w = kFrameWidth;
  const float left = r.x - g - w, bottom = r.y - g - w;
  const float wide = r.width + 2 * (g + w), tall = r.height + 2 * (g + w);
  const std::array<Rect, 4> bars{
      Rect{left, bottom, wide, w}, Rect{left, bottom + tall - w, wide, w},
      Rect{left, bottom, w, tall}, Rect{left + wide - w, bottom, w, tall}};
  for (const Rect& bar : bars)
    painter.quad(focus_frame_, bar, nullptr, Vec2(0), Vec2(1), kFrameColour);
}

}  // namespace rt::ui
