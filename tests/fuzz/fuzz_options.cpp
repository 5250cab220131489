// Any bytes as a command line: the words are the pieces between NUL bytes, as argv hands them to
// main(). A command line that parses holds only values in their documented ranges and no two
// choices that contradict each other; one that does not gives exactly one line that shows no raw
// control byte.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "tests/fuzz/fuzz_report.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail = {}) {
  fuzz::fail("fuzz_options", what, detail);
}

std::vector<std::string> split_words(std::string_view bytes) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start <= bytes.size()) {
    const size_t end = std::min(bytes.find('\0', start), bytes.size());
    words.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  if (words.size() == 1 && words.front().empty()) words.clear();
  return words;
}

void check_ranges(const app::Options& o) {
  if (o.width < 1 || o.width > 16384 || o.height < 1 || o.height > 16384)
    fail("a screen side out of range");
  if (o.frame_dt && (!std::isfinite(*o.frame_dt) || *o.frame_dt <= 0)) fail("a bad frame time");
  if (o.max_frames && *o.max_frames < 0) fail("negative --max-frames");
  if (o.scene && *o.scene < 0) fail("a negative scene");
  if (o.gun && *o.gun < 0) fail("a negative gun");
  if (o.mission && o.mission->index < 0) fail("a negative mission");
  if (o.scene && o.mission) fail("--scene and --mission both taken");
  if (o.autoplay && !o.script_path.empty()) fail("--autoplay and --script both taken");
  if (o.fullscreen && o.platform != rt::PlatformKind::kWindow) fail("fullscreen without a window");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::start_quietly();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> args =
      split_words(std::string_view(reinterpret_cast<const char*>(data), size));
  app::Options options;
  std::string error;
  if (app::parse_options(args, options, error)) {
    check_ranges(options);
  } else {
    if (error.empty()) fail("a refused command line gave no reason");
    if (fuzz::has_control_byte(error)) fail("the error line holds a raw control byte", error);
  }
  return 0;
}
