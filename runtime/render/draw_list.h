#pragma once
// The 2D layer drawn over the cameras each frame: GUI hooks' textures first, then the UI.
// The UI fills ui_draw_list() with screen-space quads (text is one quad per glyph, cut from a font
// atlas Image that is white with the glyph's coverage in alpha); the renderer draws both lists in
// the order they were filled and clears them. Headless, nobody draws: a list filled in a new
// frame drops the previous frame's quads first, so it never grows.

#include <functional>
#include <vector>

#include "runtime/math/math.h"
#include "runtime/render/image.h"
#include "runtime/render/rect.h"

namespace rt {

// One quad of the 2D layer. The image must outlive the frame's draw step.
struct UiQuad {
  const Image* image = nullptr;  // null: a solid colour
  // Top-left, top-right, bottom-right, bottom-left of the quad as the image shows it, in pixels
  // from the top-left of the screen (rotated quads are fine).
  Vec2 corners[4] = {};
  // The part of the image shown, (0, 0) being its top-left and (1, 1) its bottom-right.
  Vec2 uv_min{0, 0};
  Vec2 uv_max{1, 1};
  Color colour{1, 1, 1, 1};    // multiplies the image
  bool circular_mask = false;  // only the ellipse inside the quad is drawn (round minimaps)
};

// The quads of one frame, drawn in order (later ones on top).
class UiDrawList {
 public:
  void add(const UiQuad& quad);
  // An axis-aligned quad over `rect_px` (pixels from the top-left) showing the whole image.
  void add_rect(const Rect& rect_px, const Image* image, Color colour);
  const std::vector<UiQuad>& quads() const { return quads_; }
  bool empty() const { return quads_.empty(); }
  void clear() { quads_.clear(); }

 private:
  std::vector<UiQuad> quads_;
  uint64_t frame_ = 0;  // the engine frame the quads belong to
};

// The UI's list for this frame.
UiDrawList& ui_draw_list();
// The GUI hooks' list for this frame (drawn below the UI).
UiDrawList& gui_draw_list();

// For GUI hooks: draws `image` (null: a solid colour) over `rect_px`, pixels from the top-left.
void gui_draw_texture(const Rect& rect_px, const Image* image, Color colour = Color(1));

// The UI's own draw, which fills ui_draw_list(); the renderer calls it each frame it draws,
// after the GUI hooks.
void set_ui_painter(std::function<void()> painter);
// Runs the painter if one is set.
void paint_ui();

}  // namespace rt
