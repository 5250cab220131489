#pragma once
// The script commands: one table from command name to the parser that turns the words of a line
// into an action. A new command is one entry in script_commands.cpp.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/script.h"

namespace app {

// Turns the words after the command name into an action; false with the reason in `error`.
using ScriptParser = bool (*)(const std::vector<std::string>& args, ScriptAction& action,
                              std::string& error);

// One entry of the command table.
struct ScriptCommand {
  std::string_view name;
  // How the line is written, shown when it is malformed: "frames N".
  std::string_view usage;
  ScriptParser parse;
};

// Every command a script may use.
const std::vector<ScriptCommand>& script_commands();
const ScriptCommand* find_script_command(std::string_view name);

// The most frames one line may run (about four and a half hours at 60 frames a second), and the
// most seconds a wait or a drag may last: a line past them is refused, so no script runs on
// without end.
constexpr int64_t kMaxScriptFrames = 1'000'000;
constexpr double kMaxScriptSeconds = 3600;
// The largest screen position or axis value a line takes, far off any screen but well inside a
// float.
constexpr double kMaxScriptCoordinate = 1e6;

// Argument readers shared by the parsers; each is false when the word is not of that form.
bool script_int(std::string_view word, int64_t& out);
bool script_number(std::string_view word, double& out);
// A number within [-kMaxScriptCoordinate, kMaxScriptCoordinate].
bool script_coordinate(std::string_view word, double& out);
// Whether `seconds` of frames fit within kMaxScriptFrames at the context's frame time; false with
// the reason in `error`.
bool seconds_fit(const ScriptContext& context, double seconds, std::string& error);

}  // namespace app
