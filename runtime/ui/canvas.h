#pragma once
// The root of a UI tree: lays its elements out on a reference resolution and scales them to the
// screen, blending between matching the width and matching the height.

#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/math/math.h"

namespace rt::ui {

class Canvas : public Behaviour {
 public:
  Vec2 reference_resolution{1280, 720};
  // 0 scales with the width, 1 with the height; between them the scale is their geometric blend.
  float match_width_or_height = 0.5f;
  // Canvases draw by ascending sort order, then in scene order; later ones are on top.
  int sort_order = 0;
  // A canvas unit is never drawn smaller than this many millimetres at the screen's density, so
  // controls sized in units keep a thumb's size on small, dense screens (0: no floor).
  float min_unit_mm = 0;

  // Screen pixels per canvas unit on a screen of this size, at the screen's density.
  float scale_for(Vec2 screen_size) const;

  // Every canvas that is enabled on an active object, in no particular order (the UI finds its
  // trees here without walking the scene).
  static const std::vector<Canvas*>& live();
  void on_enable() override;
  void on_disable() override;

  static void describe(TypeBuilder<Canvas>& t);
};

}  // namespace rt::ui
