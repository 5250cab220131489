/*
 * Holds the current screen size and ignores a new one with either side below one pixel.
 */
#include "runtime/render/screen.h"

namespace rt {
namespace {
Vec2 current_size{1280, 720};
}  // namespace

Vec2 screen_size() {
  return current_size;
}

void set_screen_size(Vec2 size_px) {
  if (size_px.x >= 1 && size_px.y >= 1) current_size = size_px;
}

}  // namespace rt
