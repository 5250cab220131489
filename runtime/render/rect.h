#pragma once
// An axis-aligned rectangle: x and y of its first corner, then its size.

namespace rt {

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  bool contains(float px, float py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
};

}  // namespace rt
