/*
 * Builds the command table that script lines are looked up in, and supplies the general commands
 * and the argument readers the other command tables share. A parser checks its words and captures
 * the converted values in an action, which touches the game only when its line runs. Malformed
 * words therefore fail while the script is parsed, whereas whatever depends on the live game (the
 * frame time, the scene, a file that cannot be written) fails as a step outcome. The table is
 * assembled on first use from the local entries, then the UI, pad and bot tables.
 */
#include "app/script_commands.h"

#include "app/script_bot.h"
#include "app/script_pad.h"
#include "app/script_ui.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "runtime/content/content.h"
#include "runtime/core/engine.h"
#include "runtime/core/number_text.h"
#include "runtime/prefs/prefs.h"

namespace app {
namespace {

// Extra words are refused as well as missing ones: "wait 1 2" gives "expected 1 word after the
// command, got 2". Parsers call this before they index into args.
bool count_is(const std::vector<std::string>& args, size_t count, std::string& error) {
  if (args.size() == count) return true;
  error = "expected " + std::to_string(count) + (count == 1 ? " word" : " words") +
          " after the command, got " + std::to_string(args.size());
  return false;
}

// A game that has ended stops the script with exit code 0; it does not count as a failure.
StepOutcome advanced(bool game_goes_on) {
  return game_goes_on ? StepOutcome::next() : StepOutcome::game_ended();
}

bool parse_frames(const std::vector<std::string>& args, ScriptAction& action, std::string& error) {
  if (!count_is(args, 1, error)) return false;
  int64_t count = 0;
  // Both ends are allowed: 0 and 1000000 parse, -1 and 1000001 do not.
  if (!script_int(args[0], count) || count < 0 || count > kMaxScriptFrames) {
    error = "expected a whole number of frames from 0 to " + std::to_string(kMaxScriptFrames);
    return false;
  }
  action = [count](ScriptContext& c) { return advanced(c.run_frames(count)); };
  return true;
}

bool parse_wait(const std::vector<std::string>& args, ScriptAction& action, std::string& error) {
  if (!count_is(args, 1, error)) return false;
  double seconds = 0;
  if (!script_number(args[0], seconds) || seconds < 0 || seconds > kMaxScriptSeconds) {
    error = "expected seconds from 0 to " + std::to_string(static_cast<int>(kMaxScriptSeconds));
    return false;
  }
  action = [seconds](ScriptContext& c) {
    std::string reason;
    // The frame time is known only from the context, so the length in frames can be checked only
    // when the line runs. Too many frames is an error (exit 2), not a failed expectation.
    if (!seconds_fit(c, seconds, reason)) return StepOutcome::error(reason);
    return advanced(c.run_seconds(seconds));
  };
  return true;
}

bool parse_dump(const std::vector<std::string>& args, ScriptAction& action, std::string& error) {
  if (!count_is(args, 1, error)) return false;
  // The path is copied into the action because args belongs to the caller and the action runs
  // after parsing is over.
  action = [path = args[0]](ScriptContext&) {
    std::string reason;
    if (rt::write_state_dump(path, reason)) return StepOutcome::next();
    return StepOutcome::error("cannot write the dump " + path + ": " + reason);
  };
  return true;
}

bool parse_expect_scene(const std::vector<std::string>& args, ScriptAction& action,
                        std::string& error) {
  if (!count_is(args, 1, error)) return false;
  int64_t index = 0;
  if (!script_int(args[0], index) || index < 0) {
    error = "expected a scene index";
    return false;
  }
  action = [index](ScriptContext&) {
    const int found = rt::Engine::get().scene_index();
    // The int is widened to 64 bits for the comparison, so an index beyond the range of int never
    // matches instead of wrapping round to a real scene.
    if (found == index) return StepOutcome::next();
    return StepOutcome::expect_failed("expected scene " + std::to_string(index) + ", found scene " +
                                      std::to_string(found));
  };
  return true;
}

// expect-active and expect-inactive: whether the object at the path is active in the hierarchy.
bool parse_expect_activity(const std::vector<std::string>& args, ScriptAction& action,
                           std::string& error, bool active) {
  if (!count_is(args, 1, error)) return false;
  action = [path = args[0], active](ScriptContext&) {
    const std::string wanted = "expected " + path + (active ? " active" : " inactive");
    const rt::Object* object = find_by_path(rt::Engine::get().scene(), path);
    // A missing object fails both commands: expect-inactive needs an object that exists and is
    // inactive, not one that is absent.
    if (!object) return StepOutcome::expect_failed(wanted + ", found no such object");
    if (object->active_in_hierarchy() == active) return StepOutcome::next();
    // The comparison above did not hold, so the state found is the opposite of the one asked for.
    return StepOutcome::expect_failed(wanted + ", found it " + (active ? "inactive" : "active"));
  };
  return true;
}

bool parse_expect_active(const std::vector<std::string>& args, ScriptAction& action,
                         std::string& error) {
  return parse_expect_activity(args, action, error, true);
}

bool parse_expect_inactive(const std::vector<std::string>& args, ScriptAction& action,
                           std::string& error) {
  return parse_expect_activity(args, action, error, false);
}

bool parse_expect_pref(const std::vector<std::string>& args, ScriptAction& action,
                       std::string& error) {
  if (!count_is(args, 2, error)) return false;
  int64_t value = 0;
  // The preference is read into an int, so a larger value could never match; refusing it here
  // stops the script before it starts.
  if (!script_int(args[1], value) || value < std::numeric_limits<int32_t>::min() ||
      value > std::numeric_limits<int32_t>::max()) {
    error = "expected a 32-bit whole number as the value";
    return false;
  }
  action = [key = args[0], value](ScriptContext&) {
    // Nothing checks first that the key is set, so whatever get_int returns for an unset key is
    // compared like a stored value. Only the failure message tells the two cases apart.
    const int found = rt::prefs().get_int(key);
    if (found == value) return StepOutcome::next();
    return StepOutcome::expect_failed("expected preference " + key + " = " + std::to_string(value) +
                                      ", found " + std::to_string(found) +
                                      (rt::prefs().has_key(key) ? "" : " (not set)"));
  };
  return true;
}

// The last drawn frame as PNG; a run that draws nothing (headless) cannot take one (exit 2).
bool parse_screenshot(const std::vector<std::string>& args, ScriptAction& action,
                      std::string& error) {
  if (!count_is(args, 1, error)) return false;
  action = [path = args[0]](ScriptContext& c) {
    std::string reason;
    if (c.platform().screenshot(path, reason)) return StepOutcome::next();
    return StepOutcome::error("cannot take the screenshot " + path + ": " + reason);
  };
  return true;
}

// Lines after quit never run but are still parsed, so a malformed one among them keeps the whole
// script from starting.
bool parse_quit(const std::vector<std::string>& args, ScriptAction& action, std::string& error) {
  if (!count_is(args, 0, error)) return false;
  action = [](ScriptContext&) { return StepOutcome::stop(); };
  return true;
}

}  // namespace

const std::vector<ScriptCommand>& script_commands() {
  // Built once and never changed afterwards, so the pointers that find_script_command returns into
  // it stay valid while the script is parsed and run.
  static const std::vector<ScriptCommand> table = [] {
    std::vector<ScriptCommand> all = {
        {"frames", "frames N", parse_frames},
        {"wait", "wait SECONDS", parse_wait},
        {"dump", "dump FILE.json", parse_dump},
        {"screenshot", "screenshot FILE.png", parse_screenshot},
        {"expect-scene", "expect-scene N", parse_expect_scene},
        {"expect-active", "expect-active PATH", parse_expect_active},
        {"expect-inactive", "expect-inactive PATH", parse_expect_inactive},
        {"expect-pref", "expect-pref KEY VALUE", parse_expect_pref},
        {"quit", "quit", parse_quit},
    };
    // The UI's gestures and text checks: tap, press, release, drag, key, axis, expect-text.
    const std::vector<ScriptCommand>& ui = ui_script_commands();
    all.insert(all.end(), ui.begin(), ui.end());
    // A game controller and the gyro: pad, pad-button, pad-axis, gyro.
    const std::vector<ScriptCommand>& pad = pad_script_commands();
    all.insert(all.end(), pad.begin(), pad.end());
    // The bot's hand on one mission: play-mission.
    const std::vector<ScriptCommand>& bot = bot_script_commands();
    all.insert(all.end(), bot.begin(), bot.end());
    return all;
  }();
  return table;
}

// The match is exact, and the first entry wins: a name in the local list would hide the same name
// in the UI, pad or bot table. An unknown name gives null.
const ScriptCommand* find_script_command(std::string_view name) {
  for (const ScriptCommand& c : script_commands())
    if (c.name == name) return &c;
  return nullptr;
}

// The whole word must be the number: from_chars takes no leading space or plus sign, and the end
// check refuses "12x". In that case out already holds 12, so callers must not use it after a
// false. A number too large for 64 bits fails through ec.
bool script_int(std::string_view word, int64_t& out) {
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return !word.empty() && ec == std::errc() && ptr == end;
}

bool script_number(std::string_view word, double& out) {
  return rt::parse_decimal(word, out);
}

bool script_coordinate(std::string_view word, double& out) {
  return script_number(word, out) && std::abs(out) <= kMaxScriptCoordinate;
}

// With frames timed by the clock there is no frame count to check, so any length passes. Otherwise
// the length is rounded up to whole frames: 3600 s at 0.02 s per frame is about 180000 frames and
// fits, while at 0.001 s it is about 3600000 and is refused. The comparison is made in double, so
// a huge quotient is never converted to an integer.
bool seconds_fit(const ScriptContext& context, double seconds, std::string& error) {
  const std::optional<double> dt = context.fixed_frame_dt();
  if (!dt || std::ceil(seconds / *dt) <= static_cast<double>(kMaxScriptFrames)) return true;
  error = std::to_string(seconds) + " s at " + std::to_string(*dt) + " s per frame is more than " +
          std::to_string(kMaxScriptFrames) + " frames";
  return false;
}

}  // namespace app
