#pragma once
// Where a UI element sits inside its parent: anchors (fractions of the parent's rectangle), a
// pivot (a fraction of its own), the pivot's offset from the anchors, the size beyond the anchors'
// span, a rotation about the screen's normal and a scale. Objects between a canvas and an element
// that have no rect transform pass their parent's rectangle through unchanged.

#include <array>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/ui/rect_frame.h"

namespace rt::ui {

// What an element's anchors are fractions of.
enum class RectFit {
  kParent,    // the parent's rectangle
  kSafeArea,  // the screen's safe area (clear of notches and rounded corners)
  kScreen,    // the whole screen, whatever the parent (backdrops that must reach every edge)
};

class RectTransform : public Behaviour {
 public:
  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchored_position{0, 0};  // the pivot, from the point the pivot picks between the anchors
  Vec2 size_delta{100, 100};     // the size less the anchors' span
  float rotation = 0;            // degrees, counter-clockwise on screen
  Vec2 scale{1, 1};
  // The safe area and the screen are mapped into the parent's space, so the parent must not be
  // turned for them to come out as rectangles.
  RectFit fit = RectFit::kParent;

  // The element laid out now (computed from the tree above on each call).
  RectFrame frame() const;
  // Its rectangle in its own coordinates: origin at the pivot, canvas units.
  Rect rect() const { return frame().rect; }
  Vec2 size() const;
  // Bottom-left, top-left, top-right, bottom-right, in its own coordinates.
  std::array<Vec2, 4> local_corners() const { return frame().local_corners(); }
  // The same corners in screen points (pixels from the bottom-left of the screen).
  std::array<Vec2, 4> world_corners() const { return frame().screen_corners(); }
  Vec2 screen_center() const { return frame().screen_center(); }
  Vec2 screen_to_local(Vec2 screen_point) const { return frame().to_local(screen_point); }
  bool contains_screen_point(Vec2 screen_point) const { return frame().contains(screen_point); }
  // Sets size_delta so that the rectangle has this size with the current anchors.
  void set_size(Vec2 size);

  static void describe(TypeBuilder<RectTransform>& t);
};

// The frame an object's children lay out in: its own if it has a rect transform, else its
// parent's; a top-level canvas starts a new one.
RectFrame frame_of(const Object& object);

}  // namespace rt::ui

namespace rt {
template <>
struct EnumNames<ui::RectFit> {
  static constexpr std::array names{"Parent", "SafeArea", "Screen"};
};
}  // namespace rt
