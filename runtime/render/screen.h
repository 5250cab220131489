#pragma once
// The screen being drawn to: its size in pixels, its density and the part of it that is safe for
// content (clear of a notch, a camera hole or rounded corners). The platform sets them when it
// opens and when the window changes; cameras and the UI read them. Until a platform says
// otherwise: 1280 x 720, the density of a 6.5-inch 2400 x 1080 phone, and no unsafe edges.

#include "runtime/math/math.h"

namespace rt {

// Pixels each edge of the screen loses to hardware that covers it.
struct SafeInsets {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  bool operator==(const SafeInsets&) const = default;
};

// Dots per inch of a 6.5-inch phone of 2400 x 1080 pixels (about 405).
float default_screen_dpi();

Vec2 screen_size();
void set_screen_size(Vec2 size_px);

// Pixels per inch; always positive.
float screen_dpi();
// Ignores a value that is not positive and finite.
void set_screen_dpi(float dpi);

SafeInsets screen_safe_insets();
// Negative insets count as 0.
void set_screen_safe_insets(SafeInsets insets);
// The safe part of the screen in screen points (pixels from the bottom-left): x, y of its
// bottom-left corner, then its size; never smaller than one pixel a side.
Vec4 screen_safe_rect();

// Millimetres that `pixels` span on this screen.
float pixels_to_mm(float pixels);

}  // namespace rt
