#pragma once
// The rules a screen's layout must keep on a phone or tablet, checked on the UI as it is laid out
// now (at the screen's size, density and safe area): no two touch targets overlap and nothing
// else is drawn over part of one; every touch target is big enough for a thumb (7 mm, 9 mm for
// fire and jump); no text is cut off or leaves its box; nothing lies off the screen or outside
// its safe area. What a full-screen touch-taking layer (a modal card, a panel) hides is not
// looked at, nor are elements entirely hidden under a touch-taking one on purpose (a lock over a
// mission button), nor scenery marked Backdrop.

#include <string>
#include <vector>

namespace rt::ui {

// Thumb sizes, in millimetres on the screen.
constexpr float kMinTouchMm = 7.0f;
constexpr float kMinPrimaryTouchMm = 9.0f;

struct LayoutFault {
  std::string path;     // the object at fault
  std::string problem;  // what is wrong, in a few plain words
};

// Every fault of the UI shown now, in draw order of the element at fault.
std::vector<LayoutFault> check_layout();

}  // namespace rt::ui
