/*
 * Runs script command lines such as tap, press, drag and expect-text against a live canvas and
 * checks both the outcome and the effect on the controls. The test class is also the script
 * context: a line is parsed into an action, the action is called with the test itself, and its
 * requests for frames come back through run_frames to the fixture's frame(). Parsing is separate
 * from running, so a malformed line is rejected before anything happens. A command that fails
 * while running reports go_on false, exit code 3 and a message.
 */
#include "app/script_ui.h"

#include <string>
#include <vector>

#include "runtime/input/input.h"
#include "runtime/ui/button.h"
#include "runtime/ui/slider.h"
#include "runtime/ui/text.h"
#include "runtime/ui/virtual_button.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace rt::ui {
namespace {

// A platform that is never asked anything by these commands.
class NoPlatform : public Platform {
 public:
  bool open(const PlatformOptions&, std::string&) override { return true; }
  PlatformKind kind() const override { return PlatformKind::kHeadless; }
  bool close_requested() const override { return false; }
  Vec2 screen_size() const override { return {1280, 720}; }
  bool screenshot(const std::string&, std::string&) override { return false; }
  double measure_frame_seconds() override { return 1.0 / 60; }
};

// Runs script lines of the UI commands against the fixture's engine, at 60 frames a second.
class ScriptUiTest : public UiFixture, public app::ScriptContext {
 protected:
  // Counts only the frames that commands ask for; a direct call to frame() in a test leaves the
  // counter alone.
  bool run_frames(int64_t count) override {
    frames_run_ += count;
    frame(static_cast<int>(count));
    return true;
  }
  // Rounds to the nearest whole frame, so 0.5 seconds is 30 frames.
  bool run_seconds(double seconds) override { return run_frames(std::llround(seconds * 60)); }
  Platform& platform() override { return platform_; }

  // Parses and runs one line; a line that does not parse fails the test.
  app::StepOutcome run(const std::string& line) {
    std::string error;
    app::ScriptAction action;
    if (!parse(line, action, error)) {
      ADD_FAILURE() << line << ": " << error;
      // ADD_FAILURE does not leave the function, so an outcome still has to be returned.
      return app::StepOutcome::error(error);
    }
    return action(*this);
  }
  // Picks the command by the first word and hands it the rest. The line must hold at least one
  // word, since the first is read straight from the list.
  static bool parse(const std::string& line, app::ScriptAction& action, std::string& error) {
    std::vector<std::string> words;
    if (!app::split_script_words(line, words, error)) return false;
    for (const app::ScriptCommand& c : app::ui_script_commands()) {
      if (c.name != words.front()) continue;
      return c.parse(std::vector<std::string>(words.begin() + 1, words.end()), action, error);
    }
    error = "no such command";
    return false;
  }

  NoPlatform platform_;
  int64_t frames_run_ = 0;
};

TEST_F(ScriptUiTest, MalformedLinesAreRejectedWhenParsed) {
  // Between them these lines have missing or surplus words, text where a number belongs, a
  // negative duration and an unknown key state. None is run, so it does not matter that the named
  // elements do not exist.
  const std::vector<std::string> bad = {
      "tap",
      "tap 1 2 3",
      "tap x 2",
      "press",
      "release now",
      "drag 1 2 3 4",
      "drag 1 2 3 4 -1",
      "drag 1 2 x 4 1",
      "key space",
      "key space sideways",
      "axis Horizontal",
      "axis Horizontal fast",
      "expect-text Canvas/Label",
  };
  for (const std::string& line : bad) {
    app::ScriptAction action;
    std::string error;
    EXPECT_FALSE(parse(line, action, error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
}

TEST_F(ScriptUiTest, TapByPathOrPointClicksTheButton) {
  RectTransform* r = element("Play", {100, 50}, {160, 60});
  r->object().add_component<Button>()->on_click =
      MethodBinding{Ref<Behaviour>(recorder_), "Count", 2};
  frame();
  // A path starts at the canvas object, and the tap goes to the element's centre.
  EXPECT_TRUE(run("tap Canvas/Play").go_on);
  EXPECT_EQ(frames_run_, 2) << "one frame pressed, one released";
  // The button sits 50 units above the centre, which is y 310 when counted down from the top.
  EXPECT_TRUE(run("tap 740 310").go_on);  // the same centre, from the window's top-left
  // Tapping a point needs no element there, so the script goes on.
  EXPECT_TRUE(run("tap 10 10").go_on);    // on nothing
  EXPECT_EQ(recorder_->calls, (std::vector<std::string>{"Count 2", "Count 2"}));
}

TEST_F(ScriptUiTest, TapFailsOnAnElementThatIsNotShown) {
  element("Hidden", {0, 0}, {100, 100})->object().set_active(false);
  // 2000 units right of the centre is x 2640, far beyond the 1280-wide screen.
  element("Away", {2000, 0}, {100, 100});
  struct Case {
    std::string line, reason;
  };
  const std::vector<Case> cases = {
      {"tap Canvas/Hidden", "is not active"},
      {"tap Canvas/Nothing", "does not exist"},
      {"press Canvas/Away", "lies off the screen"},
  };
  for (const Case& c : cases) {
    const app::StepOutcome out = run(c.line);
    EXPECT_FALSE(out.go_on) << c.line;
    EXPECT_EQ(out.exit_code, 3) << c.line;
    EXPECT_NE(out.message.find(c.reason), std::string::npos) << out.message;
  }
}

TEST_F(ScriptUiTest, PressHoldsUntilRelease) {
  RectTransform* r = element("Fire", {0, 0}, {100, 100});
  auto* fire = r->object().add_component<VirtualButton>();
  fire->button_name = "Fire1";
  fire->on_held = MethodBinding{Ref<Behaviour>(recorder_), "Fire", {}};
  run("press Canvas/Fire");
  // The press already ran one frame with the button held; these 9 bring the calls to 10, and the
  // release adds none.
  frame(9);
  EXPECT_TRUE(input::button("Fire1"));
  run("release");
  EXPECT_FALSE(input::button("Fire1"));
  EXPECT_EQ(recorder_->calls.size(), 10u);
}

TEST_F(ScriptUiTest, DragMovesAFingerOverTheGivenTime) {
  RectTransform* track = element("Volume", {0, 0}, {200, 20});
  auto* slider = track->object().add_component<Slider>();
  frame();
  // The words are the start point, the distance to move and the seconds. The track begins at 540,
  // so the finger goes from 560 to 720, which is 180 of 200, or 0.9.
  run("drag 560 360 160 0 0.5");
  EXPECT_NEAR(slider->value, 0.9f, 1e-4);
  // 30 frames of movement plus one each for press and lift make 32; the upper bound leaves room
  // for one more.
  EXPECT_GE(frames_run_, 32) << "half a second of frames, plus the press and the lift";
  EXPECT_LE(frames_run_, 33);
}

TEST_F(ScriptUiTest, KeysAndAxesReachTheNamedControls) {
  run("key space down");
  EXPECT_TRUE(input::button("Jump"));
  run("key space up");
  EXPECT_FALSE(input::button("Jump"));
  run("axis Vertical -0.5");
  // An exact comparison is fine here, since -0.5 has an exact floating-point form.
  EXPECT_EQ(input::axis("Vertical"), -0.5f);
}

TEST_F(ScriptUiTest, ExpectTextComparesTheWholeRestOfTheLine) {
  RectTransform* r = element("Counter", {0, 0}, {100, 40}, nullptr, false);
  r->object().add_component<Text>()->text = "1 / 7";
  element("Bare", {0, 0}, {10, 10});
  // The text contains spaces, so the words after the path have to be taken together. Quoting them
  // gives the same text, but spaces inside it count, so 1/7 does not match.
  EXPECT_TRUE(run("expect-text Canvas/Counter 1 / 7").go_on);
  EXPECT_TRUE(run("expect-text Canvas/Counter \"1 / 7\"").go_on);
  const app::StepOutcome wrong = run("expect-text Canvas/Counter 1/7");
  EXPECT_EQ(wrong.exit_code, 3);
  EXPECT_NE(wrong.message.find("found \"1 / 7\""), std::string::npos) << wrong.message;
  // An element without a text component fails the step in the same way as a wrong text.
  EXPECT_EQ(run("expect-text Canvas/Bare x").exit_code, 3);
}

}  // namespace
}  // namespace rt::ui
