#pragma once
// The size of the screen being drawn to, in pixels. The platform sets it when it opens and when
// the window changes size; cameras and the UI read it. 1280 x 720 until a platform says otherwise.

#include "runtime/math/math.h"

namespace rt {

Vec2 screen_size();
void set_screen_size(Vec2 size_px);

}  // namespace rt
