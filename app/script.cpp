/*
 * Turns script text into a list of actions and runs them in order. parse_script splits each line
 * into words and lets the command found under the first word build the line's action; one bad line
 * fails the whole parse, which itself runs nothing. run_script then calls the actions with the
 * context until one says not to go on, and that outcome gives the exit code. Each line keeps its
 * number and text so that errors at either stage can point to it.
 */
#include "app/script.h"

#include <cctype>
#include <sstream>

#include "app/exit_codes.h"
#include "app/script_commands.h"
#include "runtime/content/content_file.h"
#include "runtime/core/regular_file.h"

namespace app {
namespace {

bool is_space(char c) {
  // std::isspace is undefined for negative values other than EOF, which a plain char may hold for
  // bytes above 127.
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_space(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && is_space(s.back()))
    s.remove_suffix(1);
  return s;
}

// Reads a quoted word starting after the opening quote at `i`; leaves `i` after the closing one.
bool read_quoted(std::string_view line, size_t& i, std::string& word) {
  for (++i; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      ++i;
      return true;
    }
    // Skips the backslash so that the quote or backslash after it is added as text: "a\"b" reads
    // as a"b. Before other characters the backslash itself stays in the word.
    if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
    word += line[i];
  }
  return false;
}

std::string at(const std::string& file, int number) {
  return file + ":" + std::to_string(number) + ": ";
}

// Parses one line that has words; false with the reason in `error`.
bool parse_words(const std::vector<std::string>& words, ScriptAction& action, std::string& error) {
  // `words` must not be empty; parse_script skips lines without words.
  const ScriptCommand* command = find_script_command(words.front());
  if (!command) {
    error = "unknown command \"" + words.front() + "\"";
    return false;
  }
  const std::vector<std::string> args(words.begin() + 1, words.end());
  if (command->parse(args, action, error)) return true;
  error += " (write: " + std::string(command->usage) + ")";
  return false;
}

}  // namespace

StepOutcome StepOutcome::expect_failed(std::string message) {
  return {false, kExitExpectFailed, std::move(message)};
}

StepOutcome StepOutcome::error(std::string message) {
  return {false, kExitBadInput, std::move(message)};
}

bool split_script_words(std::string_view line, std::vector<std::string>& words,
                        std::string& error) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    if (is_space(line[i])) {
      ++i;
      continue;
    }
    // A comment starts only where a word could: a#b is one word, and a # inside quotes is text.
    if (line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      if (!read_quoted(line, i, word)) {
        error = "the quote is not closed";
        return false;
      }
      if (i < line.size() && !is_space(line[i])) {
        error = "a closing quote must end the word";
        return false;
      }
    } else {
      while (i < line.size() && !is_space(line[i]))
        word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return true;
}

bool parse_script(std::string_view text, const std::string& file, Script& script,
                  std::string& error) {
  script = Script{file, {}};
  std::istringstream in{std::string(text)};
  std::string raw;
  std::vector<std::string> words;
  for (int number = 1; std::getline(in, raw); ++number) {
    // Trimming also removes the \r of a \r\n line ending. The view points into `raw`, which the
    // next getline overwrites, so ScriptLine gets its own copy.
    const std::string_view line = trim(raw);
    std::string reason;
    const bool split = split_script_words(line, words, reason);
    // Blank and comment lines still count in `number`. The test of `split` matters: an unclosed
    // quote at the start of a line also leaves `words` empty and must be reported.
    if (split && words.empty()) continue;
    ScriptLine parsed{number, std::string(line), {}};
    if (!split || !parse_words(words, parsed.action, reason)) {
      error = rt::one_line(at(file, number) + "\"" + parsed.text + "\": " + reason);
      return false;
    }
    script.lines.push_back(std::move(parsed));
  }
  return true;
}

bool load_script(const std::string& path, Script& script, std::string& error) {
  const rt::RegularFileRead file = rt::read_regular_file(path, kMaxScriptBytes);
  if (file.status == rt::RegularFileRead::Status::kOk)
    return parse_script(file.bytes, path, script, error);
  const std::string why =
      file.status == rt::RegularFileRead::Status::kMissing ? "no such file" : file.error;
  error = rt::one_line("--script: cannot read " + path + ": " + why);
  return false;
}

ScriptResult run_script(const Script& script, ScriptContext& context) {
  for (const ScriptLine& line : script.lines) {
    const StepOutcome outcome = line.action(context);
    if (outcome.go_on) continue;
    // An empty message means a stop with nothing to report, so no file and line are put in front
    // of it.
    if (outcome.message.empty()) return {outcome.exit_code, {}};
    return {outcome.exit_code,
            rt::one_line(at(script.file, line.number) + line.text + ": " + outcome.message)};
  }
  return {kExitOk, {}};
}

}  // namespace app
