// The options screen's store: what the readers give for absent and out-of-range values, and that
// showing the screen writes nothing while a change is saved at once.

#include <gtest/gtest.h>

#include <filesystem>

#include "missions/options_screen.h"
#include "player/mouse_look.h"
#include "runtime/audio/audio_system.h"
#include "runtime/input/input.h"
#include "runtime/input/input_feed.h"
#include "runtime/input/input_system.h"
#include "runtime/render/shadows.h"
#include "runtime/ui/slider.h"
#include "runtime/ui/text.h"
#include "tests/fixtures/mission_fixture.h"

namespace {

using fixtures::MissionTest;
namespace options = game::options;

// Lies outside the values the table stores, so it cannot be taken for a stored one such as -4.
constexpr int kAbsent = -1000;  // the key is not in the store

// One row holds what is written to the store and what the readers must then give. Mute has no
// absent form: its key is written in every row.
struct ReaderCase {
  const char* name;
  int sensitivity;
  int volume;
  int mute;
  int want_sensitivity;
  int want_volume;
  bool want_muted;
};

void PrintTo(const ReaderCase& c, std::ostream* out) {
  *out << c.name;
}

class OptionReaders : public MissionTest, public ::testing::WithParamInterface<ReaderCase> {};

TEST_P(OptionReaders, FillDefaultsAndClamp) {
  const ReaderCase c = GetParam();
  // Written straight to the store, past the screen, so raw values such as 99 or -4 reach the
  // readers. A skipped write leaves the defaults to answer: 5 for the sensitivity and 10 for the
  // volume.
  if (c.sensitivity != kAbsent) store->set_int(options::kSensitivity, c.sensitivity);
  if (c.volume != kAbsent) store->set_int(options::kVolume, c.volume);
  store->set_int(options::kMute, c.mute);
  EXPECT_EQ(options::look_sensitivity(), c.want_sensitivity);
  EXPECT_EQ(options::sound_volume(), c.want_volume);
  EXPECT_EQ(options::sound_muted(), c.want_muted);
}

// A stored 0 is a real setting for the volume (silence) but below the sensitivity's range.
INSTANTIATE_TEST_SUITE_P(Store, OptionReaders,
                         ::testing::Values(ReaderCase{"Absent", kAbsent, kAbsent, 0, 5, 10, false},
                                           ReaderCase{"Stored", 7, 3, 1, 7, 3, true},
                                           ReaderCase{"Zeros", 0, 0, 0, 1, 0, false},
                                           ReaderCase{"OutOfRange", 99, -4, 5, 10, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class OptionsScreenTest : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    root = make("Options");
    root->set_active(false);
    screen = root->add_component<game::OptionsScreen>();
    screen->sensitivity_slider = slider("Sensitivity", 1, 10, "set_sensitivity");
    screen->sensitivity_value = make("SensitivityValue", root)->add_component<rt::ui::Text>();
    screen->volume_slider = slider("Volume", 0, 10, "set_volume");
    screen->volume_value = make("VolumeValue", root)->add_component<rt::ui::Text>();
    screen->mute_mark = make("MuteTick", root);
    screen->lefthanded_mark = make("LeftTick", root);
    screen->gyro_mark = make("GyroTick", root);
    screen->shadows_mark = make("ShadowsTick", root);
    screen->gunlimits_mark = make("GunLimitsTick", root);
  }
  void TearDown() override {
    rt::set_shadows_enabled(true);
    MissionTest::TearDown();
  }
  rt::ui::Slider* slider(const std::string& name, float lo, float hi, const char* method) {
    auto* s = make(name, root)->add_component<rt::ui::Slider>();
    s->min_value = lo;
    s->max_value = hi;
    s->whole_numbers = true;
    s->on_value_changed.target = screen;
    s->on_value_changed.method = method;
    s->on_value_changed.arg = 0;
    return s;
  }
  bool saved() const { return std::filesystem::exists(prefs_path); }

  rt::Object* root = nullptr;
  game::OptionsScreen* screen = nullptr;
};

TEST_F(OptionsScreenTest, OpeningShowsTheStoreAndWritesNothing) {
  store->set_int(options::kVolume, 4);
  store->set_int(options::kMute, 1);
  root->set_active(true);
  frames(2);
  // The sensitivity was never stored, so its slider shows the default 5, while the volume shows
  // the stored 4.
  EXPECT_EQ(screen->sensitivity_slider->value, 5);
  EXPECT_EQ(screen->sensitivity_value->text, "5");
  EXPECT_EQ(screen->volume_slider->value, 4);
  EXPECT_EQ(screen->volume_value->text, "4");
  EXPECT_TRUE(screen->mute_mark->active_self());
  EXPECT_FALSE(screen->lefthanded_mark->active_self());
  // Changing a slider can run its saving callback, so a screen that filled its sliders that way
  // would leave a file here.
  EXPECT_FALSE(saved()) << "showing the settings saved the store";
}

TEST_F(OptionsScreenTest, ChangesAreSavedAtOnce) {
  root->set_active(true);
  frames(1);
  screen->sensitivity_slider->set_value(9);
  EXPECT_EQ(stored(options::kSensitivity), 9);
  EXPECT_EQ(screen->sensitivity_value->text, "9");
  screen->volume_slider->set_value(0);
  // has_key tells a stored 0 from a missing key, which the reader would turn into full volume, 10.
  EXPECT_TRUE(store->has_key(options::kVolume));
  EXPECT_EQ(stored(options::kVolume), 0);
  screen->toggle_lefthanded();
  EXPECT_EQ(stored(options::kLeftHanded), 1);
  EXPECT_TRUE(screen->lefthanded_mark->active_self());
  screen->toggle_lefthanded();
  EXPECT_EQ(stored(options::kLeftHanded), 0);
  EXPECT_FALSE(screen->lefthanded_mark->active_self());
}

// A store from before the setting has no key: shadows stay on, and its tick shows.
TEST_F(OptionsScreenTest, ShadowsAreOnUntilTurnedOffAndTheRendererFollows) {
  root->set_active(true);
  frames(1);
  EXPECT_TRUE(options::shadows());
  EXPECT_TRUE(screen->shadows_mark->active_self());
  screen->toggle_shadows();
  EXPECT_EQ(stored(options::kShadows), 0);
  EXPECT_FALSE(screen->shadows_mark->active_self());
  EXPECT_FALSE(rt::shadows_enabled());
  screen->toggle_shadows();
  EXPECT_EQ(stored(options::kShadows), 1);
  EXPECT_TRUE(rt::shadows_enabled());
  store->set_int(options::kShadows, 0);
  options::apply_shadows();
  EXPECT_FALSE(rt::shadows_enabled()) << "a stored 0 is read at start";
}

// Sights and range are on in a store from before the option; its toggle saves the change at once.
TEST_F(OptionsScreenTest, SightsAndRangeAreOnUntilTurnedOff) {
  root->set_active(true);
  frames(1);
  EXPECT_TRUE(options::gun_limits());
  EXPECT_TRUE(screen->gunlimits_mark->active_self());
  screen->toggle_gunlimits();
  EXPECT_EQ(stored(options::kGunLimits), 0);
  EXPECT_FALSE(options::gun_limits());
  EXPECT_FALSE(screen->gunlimits_mark->active_self());
  screen->toggle_gunlimits();
  EXPECT_EQ(stored(options::kGunLimits), 1);
  EXPECT_TRUE(screen->gunlimits_mark->active_self());
}

TEST_F(OptionsScreenTest, VolumeAndMuteSetTheMasterVolume) {
  rt::AudioSystem audio(true);
  root->set_active(true);
  frames(1);
  screen->volume_slider->set_value(4);
  // The master volume is the setting divided by 10, so 4 gives 0.4. Muting sets it to 0 but keeps
  // the setting, which is why the second toggle brings 0.4 back.
  EXPECT_FLOAT_EQ(audio.master_volume(), 0.4f);
  screen->toggle_mute();
  EXPECT_FLOAT_EQ(audio.master_volume(), 0.0f);
  screen->toggle_mute();
  EXPECT_FLOAT_EQ(audio.master_volume(), 0.4f);
}

// Gyro aim, fed as the platform feeds a phone's gyro: off by default and in a store from before
// the option (which loads as it is), on and saved by its toggle, and then the device's turn turns
// the view; the row's recentre levels it.
TEST_F(OptionsScreenTest, GyroAimIsStoredAndTurnsTheViewOnlyWhenOn) {
  rt::input::InputSystem input;
  engine->add_system(&input);
  store->set_int(options::kSensitivity, 5);  // a store saved before gyro aim existed
  options::apply_gyro();
  auto* look = make("Head")->add_component<game::MouseLook>();
  look->axes = game::RotationAxes::MouseY;
  root->set_active(true);
  frames(1);
  EXPECT_FALSE(screen->gyro_mark->active_self());
  rt::input::feed_gyro({0, 4});
  frames(1);
  EXPECT_EQ(look->rotationY, 0) << "gyro aim is off until the player turns it on";

  screen->toggle_gyro();
  EXPECT_EQ(stored(options::kGyroAim), 1);
  EXPECT_TRUE(screen->gyro_mark->active_self());
  EXPECT_TRUE(rt::input::gyro_enabled());
  rt::input::feed_gyro({0, 2});
  frames(1);
  // The look's 15 degrees per unit, 1.25 units per degree of the device.
  EXPECT_FLOAT_EQ(look->rotationY, 2 * 1.25f * look->sensitivityY);

  screen->recentre_gyro();
  frames(1);
  EXPECT_EQ(look->rotationY, 0) << "a recentre levels the view";
  screen->toggle_gyro();
  EXPECT_EQ(stored(options::kGyroAim), 0);
  EXPECT_FALSE(rt::input::gyro_enabled());
  engine->remove_system(&input);
}

}  // namespace
