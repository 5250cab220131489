#pragma once
// Game controllers as the input sees them: every connected pad's sticks, triggers and buttons,
// merged into one state (any pad drives the game), with the edges of each frame. Sticks run -1 to
// 1 with up and right positive; triggers 0 to 1. Pads come and go while the game runs.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "runtime/math/math.h"

namespace rt::input {

// A controller's buttons in the standard layout (an Xbox pad's names). The two triggers also
// count as buttons when pulled past half way, and `kDisconnected` is pressed for the one frame in
// which a pad goes away, so that content can bind "pause when the controller is lost".
enum class PadButton {
  kA,
  kB,
  kX,
  kY,
  kBack,
  kGuide,
  kStart,
  kLeftStick,
  kRightStick,
  kLeftShoulder,
  kRightShoulder,
  kDpadUp,
  kDpadDown,
  kDpadLeft,
  kDpadRight,
  kLeftTrigger,
  kRightTrigger,
  kDisconnected,
};
inline constexpr int kPadButtonCount = 18;
// The buttons a pad reports itself (the triggers and kDisconnected are derived).
inline constexpr int kPadReportedButtons = 15;

enum class PadAxis { kLeftX, kLeftY, kRightX, kRightY, kLeftTrigger, kRightTrigger };
inline constexpr int kPadAxisCount = 6;

// The four ways a focus moves between menu buttons.
enum class PadDirection { kUp, kDown, kLeft, kRight };

// "A", "Start", "RightTrigger", "DpadLeft", "Disconnected"...: the names content binds.
std::optional<PadButton> pad_button_named(std::string_view name);
std::string_view pad_button_name(PadButton button);

class GamePads {
 public:
  // The last frame's edges go.
  void age();
  void add(int64_t device);
  // A pad that goes away lets go of whatever it held and presses kDisconnected for this frame.
  void remove(int64_t device);
  // Events of a device never added (or already removed) are ignored. False for a release of a
  // press made this same frame: it must wait for the next frame, so the press is seen.
  bool set_button(int64_t device, PadButton button, bool down);
  void set_axis(int64_t device, PadAxis axis, float value);
  // Recomputes the merged state and its edges from every pad; once per frame, after the events.
  // `real_dt` is the frame's real seconds, which time a held direction's repeats.
  void update(float real_dt);

  bool connected() const { return !pads_.empty(); }
  bool held(PadButton b) const { return merged_[index(b)].held; }
  bool down(PadButton b) const { return merged_[index(b)].down; }
  bool up(PadButton b) const { return merged_[index(b)].up; }
  // The value of largest size across the pads.
  float axis(PadAxis a) const { return axes_[static_cast<size_t>(a)]; }
  // The d-pad or the left stick pushed past half way this frame, for moving a menu focus; held
  // there, it moves again after kRepeatDelay_s and then every kRepeatInterval_s, as a held key
  // repeats.
  bool moved(PadDirection d) const { return moved_[static_cast<size_t>(d)]; }

  static constexpr float kRepeatDelay_s = 0.4f;
  static constexpr float kRepeatInterval_s = 0.12f;

 private:
  struct Pad {
    std::array<bool, kPadReportedButtons> buttons{};
    std::array<bool, kPadReportedButtons> pressed_now{};  // went down during this frame's events
    std::array<float, kPadAxisCount> axes{};
  };
  struct Edge {
    bool held = false;
    bool down = false;
    bool up = false;
  };
  static size_t index(PadButton b) { return static_cast<size_t>(b); }
  void merge_axes();
  bool merged_button(PadButton b) const;
  void update_directions(float real_dt);

  std::map<int64_t, Pad> pads_;
  std::array<Edge, kPadButtonCount> merged_{};
  std::array<float, kPadAxisCount> axes_{};
  std::array<bool, 4> pushed_{};        // directions held last frame
  std::array<bool, 4> moved_{};         // directions newly pushed, or repeating, this frame
  std::array<float, 4> repeat_in_s_{};  // real seconds until a held direction moves again
  bool lost_ = false;                   // a pad went away this frame
};

}  // namespace rt::input
