/*
 * Reads and changes the player's settings, with the preference store as the only place they are
 * kept. The functions in options fill in defaults, clamp values and hand them to the audio, text,
 * shadow and input systems. Each control of the screen works out a new value, stores it and
 * updates its own mark or number. Where a system has to be told, the apply function is called
 * last, because it reads the value back from the store.
 */
#include "missions/options_screen.h"

#include <algorithm>
#include <string>

#include "missions/scene_refs.h"
#include "runtime/audio/audio_system.h"
#include "runtime/core/engine.h"
#include "runtime/input/input.h"
#include "runtime/prefs/prefs.h"
#include "runtime/render/shadows.h"

namespace game {
namespace options {
namespace {

// Testing for the key tells a stored 0 from a setting never made: a volume of 0 stays 0 instead of
// becoming 10.
int stored_or(const char* key, int fallback) {
  const rt::Prefs& p = rt::prefs();
  return p.has_key(key) ? p.get_int(key) : fallback;
}

}  // namespace

int look_sensitivity() {
  // A value outside the range is corrected on reading only; a stored 14 counts as 10 and stays 14
  // in the store.
  return std::clamp(stored_or(kSensitivity, kDefaultSensitivity), kMinSensitivity, kMaxSensitivity);
}

float look_scale() {
  // Must come first, since look_sensitivity goes to the store without asking whether there is one.
  if (!rt::has_prefs()) return 1;
  // The cast keeps this from being an integer division: 7 gives 1.4, not 1.
  return static_cast<float>(look_sensitivity()) / kDefaultSensitivity;
}

int sound_volume() {
  return std::clamp(stored_or(kVolume, kMaxVolume), 0, kMaxVolume);
}

bool sound_muted() {
  return rt::prefs().get_int(kMute) != 0;
}

void apply_sound() {
  rt::AudioSystem* audio = rt::AudioSystem::current();
  if (!audio || !rt::has_prefs()) return;
  // Muting leaves the stored volume untouched, so unmuting brings it back; a volume of 7 gives
  // 0.7.
  audio->set_master_volume(sound_muted() ? 0.0f : sound_volume() / float(kMaxVolume));
}

bool left_handed() {
  return rt::has_prefs() && rt::prefs().get_int(kLeftHanded) != 0;
}

bool large_text() {
  return rt::has_prefs() && rt::prefs().get_int(kLargeText) != 0;
}

void apply_text_size() {
  rt::ui::set_text_scale(large_text() ? rt::ui::kMaxTextScale : 1.0f);
}

bool shadows() {
  // The first test also keeps stored_or from being reached without a store.
  return !rt::has_prefs() || stored_or(kShadows, 1) != 0;
}

void apply_shadows() {
  rt::set_shadows_enabled(shadows());
}

bool gyro_aim() {
  return rt::has_prefs() && rt::prefs().get_int(kGyroAim) != 0;
}

void apply_gyro() {
  rt::input::set_gyro_enabled(gyro_aim());
}

bool gun_limits() {
  return !rt::has_prefs() || stored_or(kGunLimits, 1) != 0;
}

}  // namespace options

namespace {

// Writes and saves only a real change, so dragging over one step does not save every frame.
void store(const char* key, int value) {
  rt::Prefs& p = rt::prefs();
  // The key must exist as well as match, so a first choice is written even if it equals what an
  // absent key reads as.
  if (p.has_key(key) && p.get_int(key) == value) return;
  p.set_int(key, value);
  p.save();
}

void show_number(const rt::Ref<rt::ui::Text>& t, int value) {
  if (t) t->text = std::to_string(value);
}

// Sets the slider without calling its binding: showing a value is not changing it.
void show_on_slider(const rt::Ref<rt::ui::Slider>& s, int value) {
  if (s) s->value = static_cast<float>(value);
}

}  // namespace

void OptionsScreen::describe(rt::TypeBuilder<OptionsScreen>& t) {
  t.field("sensitivity_slider", &OptionsScreen::sensitivity_slider)
      .field("sensitivity_value", &OptionsScreen::sensitivity_value)
      .field("volume_slider", &OptionsScreen::volume_slider)
      .field("volume_value", &OptionsScreen::volume_value)
      .field("mute_mark", &OptionsScreen::mute_mark)
      .field("lefthanded_mark", &OptionsScreen::lefthanded_mark)
      .field("largetext_mark", &OptionsScreen::largetext_mark)
      .field("shadows_mark", &OptionsScreen::shadows_mark)
      .field("gyro_mark", &OptionsScreen::gyro_mark)
      .field("gunlimits_mark", &OptionsScreen::gunlimits_mark)
      .method("set_sensitivity", &OptionsScreen::set_sensitivity)
      .method("set_volume", &OptionsScreen::set_volume)
      .method("toggle_mute", &OptionsScreen::toggle_mute)
      .method("toggle_lefthanded", &OptionsScreen::toggle_lefthanded)
      .method("toggle_largetext", &OptionsScreen::toggle_largetext)
      .method("toggle_shadows", &OptionsScreen::toggle_shadows)
      .method("toggle_gyro", &OptionsScreen::toggle_gyro)
      .method("recentre_gyro", &OptionsScreen::recentre_gyro)
      .method("toggle_gunlimits", &OptionsScreen::toggle_gunlimits)
      .method("quit", &OptionsScreen::quit);
}

void OptionsScreen::on_enable() {
  show_stored();
}

// Takes its values from the options functions, so the sliders receive numbers already within range
// and the marks show defaults for settings never made.
void OptionsScreen::show_stored() {
  const int sensitivity = options::look_sensitivity();
  const int volume = options::sound_volume();
  show_on_slider(sensitivity_slider, sensitivity);
  show_number(sensitivity_value, sensitivity);
  show_on_slider(volume_slider, volume);
  show_number(volume_value, volume);
  set_active(mute_mark, options::sound_muted());
  set_active(lefthanded_mark, options::left_handed());
  set_active(largetext_mark, options::large_text());
  set_active(shadows_mark, options::shadows());
  set_active(gyro_mark, options::gyro_aim());
  set_active(gunlimits_mark, options::gun_limits());
}

void OptionsScreen::set_sensitivity(int value) {
  // Clamped before storing, so the store and the number beside the slider agree.
  value = std::clamp(value, options::kMinSensitivity, options::kMaxSensitivity);
  store(options::kSensitivity, value);
  show_number(sensitivity_value, value);
}

void OptionsScreen::set_volume(int value) {
  value = std::clamp(value, 0, options::kMaxVolume);
  store(options::kVolume, value);
  show_number(volume_value, value);
  // While muted, the new volume is stored but the output stays at 0.
  options::apply_sound();
}

void OptionsScreen::toggle_mute() {
  // Flips the setting as it reads now, not the mark on the screen.
  const bool muted = !options::sound_muted();
  store(options::kMute, muted ? 1 : 0);
  set_active(mute_mark, muted);
  options::apply_sound();
}

void OptionsScreen::toggle_lefthanded() {
  // Nothing is applied here; the new value takes effect where left_handed is next read.
  const bool left = !options::left_handed();
  store(options::kLeftHanded, left ? 1 : 0);
  set_active(lefthanded_mark, left);
}

void OptionsScreen::toggle_largetext() {
  const bool large = !options::large_text();
  store(options::kLargeText, large ? 1 : 0);
  set_active(largetext_mark, large);
  options::apply_text_size();
}

void OptionsScreen::toggle_shadows() {
  // Shadows never set read as on, so the first press stores 0.
  const bool on = !options::shadows();
  store(options::kShadows, on ? 1 : 0);
  set_active(shadows_mark, on);
  options::apply_shadows();
}

void OptionsScreen::toggle_gyro() {
  const bool on = !options::gyro_aim();
  store(options::kGyroAim, on ? 1 : 0);
  set_active(gyro_mark, on);
  options::apply_gyro();
}

void OptionsScreen::toggle_gunlimits() {
  // An absent key also counts as on here, so the first press turns the limits off.
  const bool on = !options::gun_limits();
  store(options::kGunLimits, on ? 1 : 0);
  set_active(gunlimits_mark, on);
}

// An action and not a setting: nothing is stored and no mark changes.
void OptionsScreen::recentre_gyro() {
  rt::input::recentre_gyro();
}

void OptionsScreen::quit() {
  rt::quit();
}

}  // namespace game
