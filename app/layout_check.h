#pragma once
// tundra --check-layout: brings up every screen of every scene headless and checks its layout on
// each phone and tablet shape the game supports (runtime/ui/layout_check.h says the rules).

#include <string>
#include <vector>

#include "runtime/render/screen.h"

namespace app {

// A screen the game must lay out well on: pixels, density and the edges hardware takes.
struct ScreenShape {
  std::string name;    // "2400x1080"
  std::string device;  // what it stands for, in the check's lines
  rt::Vec2 size;
  float dpi;
  rt::SafeInsets insets;
};

// The shapes the check runs at, from a 4:3 tablet to a 21:9 phone.
const std::vector<ScreenShape>& layout_shapes();

// Checks every screen of every scene of the content folder at every shape: one line per fault;
// 0 when there is none, else 2.
int check_all_layouts();

}  // namespace app
