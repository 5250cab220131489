// The options screen's settings as a mission applies them: the look sensitivity scales the look's
// turns (exactly 1 at the default), and the left-handed setting mirrors the controls overlay.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "missions/options_screen.h"
#include "player/mouse_look.h"
#include "runtime/content/content.h"
#include "runtime/prefs/prefs.h"
#include "runtime/ui/rect_transform.h"
#include "tests/fixtures/game_process.h"
#include "tests/fixtures/player_fixture.h"

namespace {

using fixtures::PlayerTest;
using game::MouseLook;
using game::RotationAxes;
namespace options = game::options;

// The player scene with a preference store of its own, as the options screen left it.
class PlayerSettings : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    ASSERT_TRUE(folder.made());
    store = std::make_unique<rt::Prefs>((folder.path() / "prefs.json").string());
    rt::set_prefs(store.get());
  }
  void TearDown() override {
    PlayerTest::TearDown();
    rt::set_prefs(nullptr);
  }

  fixtures::TempFolder folder{"tundra-player-settings"};
  std::unique_ptr<rt::Prefs> store;
};

struct SensitivityCase {
  const char* name;
  int stored;         // the options screen's setting; -1: never set
  float sensitivity;  // the look's own, as content or the gun's zoom sets it
  float degrees;      // yaw for one unit of "Mouse X", and pitch for one unit of "Mouse Y"
};

void PrintTo(const SensitivityCase& c, std::ostream* out) {
  *out << c.name;
}

class LookSensitivity : public PlayerSettings,
                        public ::testing::WithParamInterface<SensitivityCase> {};

TEST_P(LookSensitivity, ScalesBothTurnsOfTheLook) {
  const SensitivityCase c = GetParam();
  if (c.stored >= 0) store->set_int(options::kSensitivity, c.stored);
  rt::Object* view = make("View");
  auto* look = view->add_component<MouseLook>();
  look->axes = RotationAxes::MouseXAndY;
  look->sensitivityX = look->sensitivityY = c.sensitivity;
  axis("Mouse X", 1);
  axis("Mouse Y", 1);
  frames(1);
  EXPECT_FLOAT_EQ(look->rotationY, c.degrees);
  EXPECT_NEAR(view->transform().local_euler_angles().y, c.degrees, 1e-3f);
}

// The default setting leaves the look's own rules exact: 15 degrees per unit, bit for bit.
TEST_F(PlayerSettings, TheDefaultSensitivityTurnsExactlyAsTheLookAlone) {
  for (const int stored : {-1, options::kDefaultSensitivity}) {
    if (stored >= 0) store->set_int(options::kSensitivity, stored);
    rt::Object* view = make("View" + std::to_string(stored));
    auto* look = view->add_component<MouseLook>();
    look->axes = RotationAxes::MouseY;
    axis("Mouse Y", 0.7f);
    frames(1);
    EXPECT_EQ(look->rotationY, 0.7f * 15) << stored;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, LookSensitivity,
    ::testing::Values(SensitivityCase{"NeverSet", -1, 15, 15},
                      SensitivityCase{"Default", 5, 15, 15}, SensitivityCase{"Lowest", 1, 15, 3},
                      SensitivityCase{"Highest", 10, 15, 30},
                      SensitivityCase{"AboveTheRangeCountsAsHighest", 40, 15, 30},
                      SensitivityCase{"ZeroCountsAsLowest", 0, 15, 3},
                      // The gun writes 0.5 while zoomed in: the setting scales that too.
                      SensitivityCase{"ZoomedGunAtHighest", 10, 0.5f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerSettings, PitchLimitsHoldAtTheHighestSensitivity) {
  store->set_int(options::kSensitivity, options::kMaxSensitivity);
  auto* look = make("View")->add_component<MouseLook>();
  look->axes = RotationAxes::MouseY;
  axis("Mouse Y", 3);  // 90 degrees a frame
  frames(1);
  EXPECT_EQ(look->rotationY, 60);
}

// Where a control of the overlay sits across the screen: its anchors' x span, pivot x and offset x.
struct Across {
  float anchor_min, anchor_max, pivot, offset;
};

Across across(const rt::Object& overlay, const char* control) {
  const rt::Object* o = overlay.find_child(control);
  EXPECT_TRUE(o) << control;
  if (!o) return {};
  const auto* r = o->get_component<rt::ui::RectTransform>();
  return {r->anchor_min.x, r->anchor_max.x, r->pivot.x, r->anchored_position.x};
}

constexpr const char* kControls[] = {"LookPad",        "MoveJoystick",         "JumpButton",
                                     "FireButtonSlot", "CameraShotButtonSlot", "ZoomSliderSlot"};

class ControlsHand : public PlayerSettings, public ::testing::WithParamInterface<bool> {};

TEST_P(ControlsHand, TheOverlayIsMirroredOnlyForTheLeftHand) {
  const bool left = GetParam();
  store->set_int(options::kLeftHanded, left ? 1 : 0);
  rt::Object* templ = rt::load_template("touch_controls");
  ASSERT_TRUE(templ);
  rt::Object* overlay = rt::spawn(*templ);
  ASSERT_TRUE(overlay);
  for (const char* control : kControls) {
    const Across was = across(*templ, control);
    const Across now = across(*overlay, control);
    const Across want =
        left ? Across{1 - was.anchor_max, 1 - was.anchor_min, 1 - was.pivot, -was.offset} : was;
    EXPECT_FLOAT_EQ(now.anchor_min, want.anchor_min) << control;
    EXPECT_FLOAT_EQ(now.anchor_max, want.anchor_max) << control;
    EXPECT_FLOAT_EQ(now.pivot, want.pivot) << control;
    EXPECT_FLOAT_EQ(now.offset, want.offset) << control;
  }
  // Fire under the thumb of the player's chosen hand, the joystick under the other.
  EXPECT_EQ(across(*overlay, "FireButtonSlot").anchor_min, left ? 0 : 1);
  EXPECT_EQ(across(*overlay, "MoveJoystick").anchor_min, left ? 1 : 0);
  // The look pad still takes the whole overlay.
  const Across pad = across(*overlay, "LookPad");
  EXPECT_EQ(pad.anchor_min, 0);
  EXPECT_EQ(pad.anchor_max, 1);
}

INSTANTIATE_TEST_SUITE_P(Hands, ControlsHand, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Left" : "Right"; });

TEST_F(PlayerSettings, TheOverlayIsMirroredOnceHoweverOftenItComesOn) {
  store->set_int(options::kLeftHanded, 1);
  rt::Object* templ = rt::load_template("touch_controls");
  ASSERT_TRUE(templ);
  rt::Object* overlay = rt::spawn(*templ);
  ASSERT_TRUE(overlay);
  const float mirrored = across(*overlay, "FireButtonSlot").offset;
  for (int i = 0; i < 3; ++i) {
    overlay->set_active(false);
    frames(1);
    overlay->set_active(true);
    frames(1);
  }
  EXPECT_EQ(across(*overlay, "FireButtonSlot").offset, mirrored);
  EXPECT_GT(mirrored, 0);
}

// The pause menu's settings screen changes the settings in the middle of a mission: the look
// turns by the new sensitivity and the overlay changes hands in the next frame, and back again.
TEST_F(PlayerSettings, ChangesFromTheSettingsScreenTakeEffectAtOnce) {
  rt::Object* templ = rt::load_template("touch_controls");
  ASSERT_TRUE(templ);
  rt::Object* overlay = rt::spawn(*templ);
  auto* look = make("View")->add_component<MouseLook>();
  look->axes = RotationAxes::MouseY;
  auto* screen = make("Settings")->add_component<game::OptionsScreen>();
  const float right_hand = across(*overlay, "FireButtonSlot").offset;
  frames(1);

  screen->set_sensitivity(options::kMaxSensitivity);
  screen->toggle_lefthanded();
  axis("Mouse Y", 1);
  frames(1);
  axis("Mouse Y", 0);
  EXPECT_FLOAT_EQ(look->rotationY, 30);
  EXPECT_EQ(across(*overlay, "FireButtonSlot").offset, -right_hand);
  EXPECT_EQ(across(*overlay, "FireButtonSlot").anchor_min, 0);

  screen->toggle_lefthanded();
  frames(2);
  EXPECT_EQ(across(*overlay, "FireButtonSlot").offset, right_hand);
  EXPECT_EQ(across(*overlay, "FireButtonSlot").anchor_min, 1);
}

}  // namespace
