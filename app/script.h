#pragma once
// Automation scripts: a text file of lines such as "frames 50" or "expect-scene 1" that drive the
// game between frames. The whole file is parsed before anything runs, so a malformed line stops
// the game before its first frame.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/platform/platform.h"

namespace app {

// What a running script line can do to the game.
class ScriptContext {
 public:
  virtual ~ScriptContext() = default;
  // Advances the game by `count` frames. False once the game has ended (quit, window closed,
  // --max-frames, a scene that failed to build); the script then stops.
  virtual bool run_frames(int64_t count) = 0;
  // Advances the game by `seconds` independent of game time: ceil(seconds / frame time) frames of
  // a fixed frame time, or real seconds when frames are timed by the clock. False as above.
  virtual bool run_seconds(double seconds) = 0;
  virtual rt::Platform& platform() = 0;
  // The fixed simulated seconds per frame; unset when frames are timed by the clock.
  virtual std::optional<double> fixed_frame_dt() const { return std::nullopt; }
};

// How a script line ended, and whether the script goes on.
struct StepOutcome {
  bool go_on = true;
  // The process exit code when the script stops here.
  int exit_code = 0;
  // For a failure: what was expected and what was found, without the file and line.
  std::string message;

  static StepOutcome next() { return {}; }
  // The script stops here and the game ends normally.
  static StepOutcome stop() { return {false, 0, {}}; }
  // An expectation did not hold (exit 3).
  static StepOutcome expect_failed(std::string message);
  // The line could not do its work for a reason outside the game, such as a file that cannot be
  // written (exit 2).
  static StepOutcome error(std::string message);
  // The game ended while the line ran.
  static StepOutcome game_ended() { return stop(); }
};

// A parsed line, ready to run against the game.
using ScriptAction = std::function<StepOutcome(ScriptContext&)>;

// One command line of a script.
struct ScriptLine {
  // From 1, as an editor counts.
  int number = 0;
  // The line as written, trimmed, for messages.
  std::string text;
  ScriptAction action;
};

// A whole parsed script, its lines in file order.
struct Script {
  // The file as named on the command line, for messages.
  std::string file;
  std::vector<ScriptLine> lines;
};

// Splits a line into words: whitespace separates them, "double quotes" keep spaces (a backslash
// escapes a quote or a backslash inside), and a '#' at the start of a word starts a comment. False
// with `error` on an unclosed quote.
bool split_script_words(std::string_view line, std::vector<std::string>& words, std::string& error);

// Parses a whole script. False with one line in `error` naming the file and line number.
bool parse_script(std::string_view text, const std::string& file, Script& script,
                  std::string& error);
// The largest script file read: far more lines than any run needs.
constexpr size_t kMaxScriptBytes = 1 << 20;
// Reads and parses the script file at `path`: a regular file (or a link to one) of at most
// kMaxScriptBytes. False with one line in `error` for anything else (a directory, a FIFO, a
// device).
bool load_script(const std::string& path, Script& script, std::string& error);

// What running a script came to.
struct ScriptResult {
  int exit_code = 0;
  // Empty when the script ended normally; otherwise "file:line: message".
  std::string failure;
};

// Runs the lines in order until the end, a quit, a failure or the end of the game.
ScriptResult run_script(const Script& script, ScriptContext& context);

}  // namespace app
