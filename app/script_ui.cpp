/*
 * Plays touches, keys and axis values into the game and checks the text of a label. A gesture's
 * target is parsed as a path or a window point, but a path is looked up only when its line runs,
 * since the element has to exist and be shown at that moment. Touch events are followed by a
 * frame, because they take effect at the next input step. Tap and drag use a finger of their own,
 * while press leaves its finger in a shared list until release lifts it.
 */
#include "app/script_ui.h"

#include <cmath>
#include <string>

#include "app/ui_gestures.h"
#include "runtime/content/content.h"
#include "runtime/core/engine.h"
#include "runtime/input/input.h"
#include "runtime/input/input_feed.h"
#include "runtime/platform/sdl_events.h"
#include "runtime/ui/text.h"

namespace app {
namespace {

// The fingers `press` put down, lifted together by `release`.
std::vector<Finger>& held_presses() {
  // Static, so a finger put down by one line is still held when a later line runs.
  static std::vector<Finger> held;
  return held;
}

StepOutcome after(bool game_goes_on) {
  return game_goes_on ? StepOutcome::next() : StepOutcome::game_ended();
}

// Where a gesture lands: an element's centre (checked when the line runs) or a window point.
struct Target {
  std::string path;  // empty: `point`
  rt::Vec2 point{0};
};

// The word count decides the form: one word is a path, two are coordinates. A path with spaces
// must therefore be quoted to arrive as one word.
bool parse_target(const std::vector<std::string>& args, Target& target, std::string& error) {
  if (args.size() == 1) {
    target.path = args[0];
    return true;
  }
  double x = 0, y = 0;
  if (args.size() == 2 && script_coordinate(args[0], x) && script_coordinate(args[1], y)) {
    target.point = rt::Vec2(static_cast<float>(x), static_cast<float>(y));
    return true;
  }
  error = "expected an object path, or X Y in pixels from the window's top-left";
  return false;
}

// The window point of the target; false with the failure when the element cannot be tapped.
bool locate(const Target& target, rt::Vec2& window, StepOutcome& failure) {
  if (target.path.empty()) {
    window = target.point;
    return true;
  }
  const rt::Object* element = find_by_path(rt::Engine::get().scene(), target.path);
  // This reason stands when the lookup finds nothing; for an object that exists,
  // element_window_point replaces it with its own.
  std::string why = "does not exist";
  // Only being shown is checked, not being covered, so the touch is still sent when a panel lies
  // over the element and may reach that panel instead.
  if (element && element_window_point(*element, window, why)) return true;
  failure = StepOutcome::expect_failed("expected " + target.path + " shown, but it " + why);
  return false;
}

StepOutcome put_down(const Target& target, ScriptContext& c) {
  rt::Vec2 window;
  StepOutcome failure;
  if (!locate(target, window, failure)) return failure;
  // Each press adds a new finger with its own id, so several press lines in a row hold several
  // touches at once. The target is located first, so a failed line leaves no finger in the list.
  held_presses().emplace_back().press(window);
  return after(c.run_frames(1));
}

StepOutcome lift_all(ScriptContext& c) {
  for (Finger& finger : held_presses())
    finger.lift();
  // Finger does not lift itself when destroyed, so clearing before the loop would leave the game
  // with touches that never end. With nothing held, the line still plays its one frame.
  held_presses().clear();
  return after(c.run_frames(1));
}

bool parse_tap(const std::vector<std::string>& args, ScriptAction& action, std::string& error) {
  Target target;
  if (!parse_target(args, target, error)) return false;
  action = [target](ScriptContext& c) {
    rt::Vec2 window;
    StepOutcome failure;
    if (!locate(target, window, failure)) return failure;
    Finger finger;
    finger.press(window);
    // The press needs a frame of its own before the lift; fed together, both would arrive in the
    // same input step. If the game ends here, no frame is left to take the lift.
    if (!c.run_frames(1)) return StepOutcome::game_ended();
    finger.lift();
    return after(c.run_frames(1));
  };
  return true;
}

bool parse_press(const std::vector<std::string>& args, ScriptAction& action, std::string& error) {
  Target target;
  if (!parse_target(args, target, error)) return false;
  action = [target](ScriptContext& c) { return put_down(target, c); };
  return true;
}

bool parse_release(const std::vector<std::string>& args, ScriptAction& action, std::string& error) {
  if (!args.empty()) {
    error = "expected nothing after the command";
    return false;
  }
  action = [](ScriptContext& c) { return lift_all(c); };
  return true;
}

// One finger from (x, y) moved by (dx, dy) evenly over `seconds` of frames, then lifted.
StepOutcome play_drag(rt::Vec2 from, rt::Vec2 by, double seconds, ScriptContext& c) {
  Finger finger;
  finger.press(from);
  if (!c.run_frames(1)) return StepOutcome::game_ended();
  double elapsed = 0;
  // The body runs at least once, so a drag of 0 seconds still makes its full move in one step. For
  // 0.1 s at 0.04 s per frame, t is 0.4, 0.8 and then 1: three moves, the last one capped so that
  // the finger does not overshoot.
  do {
    // This is the time of the frame just played, so the finger keeps pace with frames of uneven
    // length.
    elapsed += rt::Engine::get().unscaled_delta_time();
    const double t = seconds > 0 ? std::min(elapsed / seconds, 1.0) : 1.0;
    // Worked out from the start point each time, so rounding does not add up over a long drag.
    finger.move_to(from + by * static_cast<float>(t));
    if (!c.run_frames(1)) return StepOutcome::game_ended();
  } while (elapsed < seconds);
  finger.lift();
  return after(c.run_frames(1));
}

bool parse_drag(const std::vector<std::string>& args, ScriptAction& action, std::string& error) {
  double n[5];
  if (args.size() != 5) {
    error = "expected X Y DX DY SECONDS";
    return false;
  }
  // The first four words share the coordinate limit; the fifth is a duration with a range of its
  // own and is read below.
  for (int i = 0; i < 4; ++i) {
    if (!script_coordinate(args[static_cast<size_t>(i)], n[i])) {
      error = "expected pixels within a million: X Y DX DY SECONDS";
      return false;
    }
  }
  if (!script_number(args[4], n[4]) || n[4] < 0 || n[4] > kMaxScriptSeconds) {
    error = "expected seconds from 0 to " + std::to_string(static_cast<int>(kMaxScriptSeconds));
    return false;
  }
  const rt::Vec2 from(static_cast<float>(n[0]), static_cast<float>(n[1]));
  const rt::Vec2 by(static_cast<float>(n[2]), static_cast<float>(n[3]));
  const double seconds = n[4];
  action = [from, by, seconds](ScriptContext& c) {
    std::string reason;
    if (!seconds_fit(c, seconds, reason)) return StepOutcome::error(reason);
    return play_drag(from, by, seconds, c);
  };
  return true;
}

bool parse_key(const std::vector<std::string>& args, ScriptAction& action, std::string& error) {
  if (args.size() != 2 || (args[1] != "down" && args[1] != "up")) {
    error = "expected a key name, then down or up";
    return false;
  }
  // A misspelt key is caught while parsing, before any frame runs. parse_axis makes no such check
  // of its name.
  if (!rt::is_key_name(args[0])) {
    error = "no key is named \"" + args[0] + "\"";
    return false;
  }
  // One line feeds one change, so a full keystroke takes two lines, down and then up.
  action = [name = args[0], down = args[1] == "down"](ScriptContext& c) {
    rt::input::feed_key(name, down);
    return after(c.run_frames(1));
  };
  return true;
}

bool parse_axis(const std::vector<std::string>& args, ScriptAction& action, std::string& error) {
  double value = 0;
  if (args.size() != 2 || !script_coordinate(args[1], value)) {
    error = "expected an axis name, then a number within a million";
    return false;
  }
  // No frame is played here, unlike the key and touch commands, so several axes can be set before
  // a later line runs the frames that use them.
  action = [name = args[0], v = static_cast<float>(value)](ScriptContext&) {
    rt::input::set_axis(name, v);
    return StepOutcome::next();
  };
  return true;
}

bool parse_expect_text(const std::vector<std::string>& args, ScriptAction& action,
                       std::string& error) {
  if (args.size() < 2) {
    error = "expected an object path, then the text";
    return false;
  }
  std::string text = args[1];
  // The line was split at whitespace, so the words are joined again with single spaces: Well done,
  // written without quotes, is compared as "Well done". Text with wider gaps must be quoted.
  for (size_t i = 2; i < args.size(); ++i)
    text += " " + args[i];
  action = [path = args[0], text](ScriptContext&) {
    const rt::Object* object = find_by_path(rt::Engine::get().scene(), path);
    if (!object)
      return StepOutcome::expect_failed("expected text at " + path + ", found no such object");
    const auto* label = object->get_component<rt::ui::Text>();
    if (!label)
      return StepOutcome::expect_failed("expected text at " + path + ", found no Text on it");
    // The whole text must match exactly, including case and spaces; part of a label is not enough.
    if (label->text == text) return StepOutcome::next();
    return StepOutcome::expect_failed("expected " + path + " to read \"" + text + "\", found \"" +
                                      label->text + "\"");
  };
  return true;
}

}  // namespace

const std::vector<ScriptCommand>& ui_script_commands() {
  static const std::vector<ScriptCommand> table = {
      {"tap", "tap PATH | tap X Y", parse_tap},
      {"press", "press PATH | press X Y", parse_press},
      {"release", "release", parse_release},
      {"drag", "drag X Y DX DY SECONDS", parse_drag},
      {"key", "key NAME down|up", parse_key},
      {"axis", "axis NAME VALUE", parse_axis},
      {"expect-text", "expect-text PATH TEXT", parse_expect_text},
  };
  return table;
}

}  // namespace app
