#pragma once
// The options screen of the menu, and of the pause menu's settings in a mission: look
// sensitivity, sound volume, mute, left-handed controls, large text, sun shadows, gyro aim
// (with its recentre) and the guns' sights and range, kept as integers in the preference store and
// saved at every change, so they outlive the game and apply at once.

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/ui/slider.h"
#include "runtime/ui/text.h"

namespace game {

namespace options {

// Keys in the preference store. An absent key reads as the default below.
inline constexpr const char* kSensitivity = "sensitivity";  // 1 to 10, default 5
inline constexpr const char* kVolume = "volume";            // 0 to 10, default 10
inline constexpr const char* kMute = "mute";                // 0 or 1
inline constexpr const char* kLeftHanded = "lefthanded";    // 0 or 1
inline constexpr const char* kLargeText = "largetext";      // 0 or 1
inline constexpr const char* kShadows = "shadows";          // 0 or 1, default 1
inline constexpr const char* kGyroAim = "gyroaim";          // 0 or 1, default 0
inline constexpr const char* kGunLimits = "gunlimits";      // 0 or 1, default 1

inline constexpr int kMinSensitivity = 1;
inline constexpr int kMaxSensitivity = 10;
inline constexpr int kDefaultSensitivity = 5;
inline constexpr int kMaxVolume = 10;

// The stored settings, defaults filled in and values clamped to their ranges: what the player's
// look, the sound and the mission controls read.
int look_sensitivity();
// The stored sensitivity as a factor on the look's own sensitivities: 1 at the default setting
// (and with no store installed), 0.2 at the lowest, 2 at the highest.
float look_scale();
int sound_volume();
bool sound_muted();
// Sets the game's master volume from the stored volume and mute (at start and on every change).
void apply_sound();
// Whether the controls overlay is mirrored for the left hand; false with no store installed.
bool left_handed();
// Whether the menus' and the HUD's texts are drawn large; false with no store installed.
bool large_text();
// Sets the UI's text scale from the stored setting (at start and on every change): the largest
// scale the layout check lays every screen out at, or 1.
void apply_text_size();
// Whether the sun casts shadows; true when never set and with no store installed.
bool shadows();
// Turns the renderer's sun shadows on or off from the stored setting (at start and on a change).
void apply_shadows();
// Whether the device's rotation turns the view; false with no store installed.
bool gyro_aim();
// Hands the stored gyro setting to the input (at start and on every change).
void apply_gyro();
// Whether each gun zooms only as far as its sights do (its `zoomLimit`) and its shot carries only
// its `range`; off, every gun takes the slider's whole range and its ray goes as far as it goes, as
// the game's rules have it. True when never set and with no store installed.
bool gun_limits();

}  // namespace options

class OptionsScreen : public rt::Behaviour {
 public:
  rt::Ref<rt::ui::Slider> sensitivity_slider;  // whole numbers 1 to 10
  rt::Ref<rt::ui::Text> sensitivity_value;     // the number beside it
  rt::Ref<rt::ui::Slider> volume_slider;       // whole numbers 0 to 10
  rt::Ref<rt::ui::Text> volume_value;
  rt::Ref<rt::Object> mute_mark;        // the tick of the mute toggle, shown while muted
  rt::Ref<rt::Object> lefthanded_mark;  // the tick of the left-handed toggle
  rt::Ref<rt::Object> largetext_mark;   // the tick of the large-text toggle
  rt::Ref<rt::Object> shadows_mark;     // the tick of the sun-shadows toggle
  rt::Ref<rt::Object> gyro_mark;        // the tick of the gyro-aim toggle
  rt::Ref<rt::Object> gunlimits_mark;   // the tick of the sights-and-range toggle

  static void describe(rt::TypeBuilder<OptionsScreen>& t);

  // Each time the screen opens, its controls show what is stored.
  void on_enable() override;
  // The sliders' bindings (the slider passes its value rounded).
  void set_sensitivity(int value);
  void set_volume(int value);
  // The toggles' buttons.
  void toggle_mute();
  void toggle_lefthanded();
  void toggle_largetext();
  void toggle_shadows();
  void toggle_gyro();
  void toggle_gunlimits();
  // The gyro row's recentre button: the phone as it is held now is the rest, and a mission's
  // view comes level.
  void recentre_gyro();
  // The exit button: ends the game (the store is saved on the way out).
  void quit();

 private:
  void show_stored();
};

}  // namespace game
