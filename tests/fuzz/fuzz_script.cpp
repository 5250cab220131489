// Any bytes as an automation script, parsed as --script parses a file before the first frame. A
// script that parses holds one line per command line of the text; one that does not gives exactly
// one error line that names the file and line and shows no raw control byte.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/script.h"
#include "tests/fuzz/fuzz_report.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail = {}) {
  fuzz::fail("fuzz_script", what, detail);
}

size_t line_count(std::string_view text) {
  size_t lines = 1;
  for (const char c : text)
    lines += c == '\n';
  return lines;
}

void check_error(const std::string& error) {
  if (error.rfind("fuzz.txt:", 0) != 0) fail("the error line does not name the file", error);
  if (fuzz::has_control_byte(error)) fail("the error line holds a raw control byte", error);
}

void check_script(const app::Script& script, std::string_view text) {
  if (script.lines.size() > line_count(text)) fail("more commands than lines");
  int last = 0;
  for (const app::ScriptLine& line : script.lines) {
    if (line.number <= last) fail("lines out of order", line.text);
    if (!line.action) fail("a line without an action", line.text);
    last = line.number;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::start_quietly();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  app::Script script;
  std::string error;
  if (app::parse_script(text, "fuzz.txt", script, error)) {
    if (!error.empty()) fail("a script that parsed left an error", error);
    check_script(script, text);
  } else {
    check_error(error);
  }
  return 0;
}
