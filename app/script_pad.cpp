/*
 * Plays a simulated controller and gyro into the game's input. Each parser checks its words and
 * returns an action that feeds one event and then runs one frame, so the event is taken in before
 * the next line. No action checks that an earlier line connected the pad; that order is the
 * script's to keep.
 */
#include "app/script_pad.h"

#include <array>
#include <string>

#include "runtime/input/input_feed.h"

namespace app {
namespace {

// The one controller a script plays.
constexpr int64_t kScriptPad = 0;

// The index of a name here is cast to PadAxis in parse_pad_axis, so the order must follow that
// enum: "RightX" becomes the axis with value 2.
constexpr std::array<std::string_view, rt::input::kPadAxisCount> kAxisNames{
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};

StepOutcome after(bool game_goes_on) {
  return game_goes_on ? StepOutcome::next() : StepOutcome::game_ended();
}

bool parse_pad(const std::vector<std::string>& args, ScriptAction& action, std::string& error) {
  if (args.size() != 1 || (args[0] != "connect" && args[0] != "disconnect")) {
    error = "expected connect or disconnect";
    return false;
  }
  // Only the two accepted words get this far, so anything other than "connect" means disconnect.
  action = [connect = args[0] == "connect"](ScriptContext& c) {
    connect ? rt::input::feed_pad_added(kScriptPad) : rt::input::feed_pad_removed(kScriptPad);
    return after(c.run_frames(1));
  };
  return true;
}

bool parse_pad_button(const std::vector<std::string>& args, ScriptAction& action,
                      std::string& error) {
  if (args.size() != 2 || (args[1] != "down" && args[1] != "up")) {
    error = "expected a pad button (A, B, Start, DpadUp...), then down or up";
    return false;
  }
  const auto button = rt::input::pad_button_named(args[0]);
  // A name can be known and still be refused: buttons numbered kPadReportedButtons or higher are
  // not open to scripts.
  if (!button || static_cast<int>(*button) >= rt::input::kPadReportedButtons) {
    error = "no pad button is named \"" + args[0] + "\"";
    return false;
  }
  action = [b = *button, down = args[1] == "down"](ScriptContext& c) {
    rt::input::feed_pad_button(kScriptPad, b, down);
    return after(c.run_frames(1));
  };
  return true;
}

bool parse_pad_axis(const std::vector<std::string>& args, ScriptAction& action,
                    std::string& error) {
  double value = 0;
  // The size of the list stands for "no such axis". The loop has to test for empty args itself,
  // since the word count is checked only after it.
  size_t axis = kAxisNames.size();
  for (size_t i = 0; i < kAxisNames.size(); ++i)
    if (!args.empty() && kAxisNames[i] == args[0]) axis = i;
  if (args.size() != 2 || axis == kAxisNames.size() || !script_number(args[1], value) ||
      value < -1 || value > 1) {
    error =
        "expected LeftX, LeftY, RightX, RightY, LeftTrigger or RightTrigger, then a "
        "value from -1 to 1";
    return false;
  }
  action = [a = static_cast<rt::input::PadAxis>(axis),
            v = static_cast<float>(value)](ScriptContext& c) {
    rt::input::feed_pad_axis(kScriptPad, a, v);
    return after(c.run_frames(1));
  };
  return true;
}

bool parse_gyro(const std::vector<std::string>& args, ScriptAction& action, std::string& error) {
  double right = 0, up = 0;
  if (args.size() != 2 || !script_coordinate(args[0], right) || !script_coordinate(args[1], up)) {
    error = "expected the degrees turned to the right, then upwards";
    return false;
  }
  action = [turn = rt::Vec2(static_cast<float>(right), static_cast<float>(up))](ScriptContext& c) {
    // The turn is fed once, for a single frame, so a longer movement takes several lines.
    rt::input::feed_gyro(turn);
    return after(c.run_frames(1));
  };
  return true;
}

}  // namespace

const std::vector<ScriptCommand>& pad_script_commands() {
  static const std::vector<ScriptCommand> table = {
      {"pad", "pad connect|disconnect", parse_pad},
      {"pad-button", "pad-button NAME down|up", parse_pad_button},
      {"pad-axis", "pad-axis NAME VALUE", parse_pad_axis},
      {"gyro", "gyro RIGHT UP", parse_gyro},
  };
  return table;
}

}  // namespace app
