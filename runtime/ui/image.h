#pragma once
// A UI picture: a sprite (or a plain colour) over the element's rectangle, optionally cut to the
// ellipse inside it (a scope) or filled only partly (bars, gauges).

#include <array>

#include "runtime/core/asset.h"
#include "runtime/render/image.h"
#include "runtime/ui/graphic.h"

namespace rt::ui {

// How much of the rectangle a partly filled image covers: a fraction of the width from the left,
// or of the height from the bottom.
enum class FillMethod { kNone, kHorizontal, kVertical };

class Image : public Graphic {
 public:
  AssetRef<rt::Image> sprite;  // none: a solid rectangle of `color`
  bool circular_mask = false;
  FillMethod fill_method = FillMethod::kNone;
  float fill_amount = 1;  // 0 to 1

  void paint(const RectFrame& frame, UiPainter& painter) const override;
  // A circular image is hit only inside its ellipse.
  bool hit(const RectFrame& frame, Vec2 screen_point) const override;

  static void describe(TypeBuilder<Image>& t);
};

}  // namespace rt::ui

namespace rt {
template <>
struct EnumNames<ui::FillMethod> {
  static constexpr std::array names{"None", "Horizontal", "Vertical"};
};
}  // namespace rt
