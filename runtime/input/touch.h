#pragma once
// One finger on the screen (or the mouse acting as a finger), as behaviours and the UI read it.

#include "runtime/math/math.h"

namespace rt::input {

// Where a touch is in its life; each phase lasts at least one frame.
enum class TouchPhase { kBegan, kMoved, kStationary, kEnded, kCancelled };

struct Touch {
  int id = 0;  // small and stable while the finger is down; reused after it lifts
  TouchPhase phase = TouchPhase::kBegan;
  Vec2 position{0};        // screen points: pixels from the bottom-left
  Vec2 delta{0};           // movement since the last frame
  Vec2 start_position{0};  // where it began
  // Ended or cancelled: this is the touch's last frame.
  bool is_over() const { return phase == TouchPhase::kEnded || phase == TouchPhase::kCancelled; }
};

}  // namespace rt::input
