#pragma once
// How a fuzz target reports a broken invariant, and the check of error lines the targets share.
// Runs use -close_fd_mask=2 to silence the game's log, which also closes stderr, so the report goes
// to a copy of stderr taken at start.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/core/log.h"

namespace fuzz {

// The copy of stderr; keep_report_channel() takes it before libFuzzer may close stderr.
inline int& report_fd() {
  static int fd = 2;
  return fd;
}

// Call from LLVMFuzzerInitialize, which runs before libFuzzer reads its flags.
inline void keep_report_channel() {
  const int fd = ::dup(2);
  if (fd >= 0) report_fd() = fd;
}

// What every target's LLVMFuzzerInitialize does first: keeps the report channel and quiets the
// game's log below errors.
inline void start_quietly() {
  keep_report_channel();
  rt::log_set_stderr_level(rt::LogLevel::kError);
}

// Reports `what` (and `detail`, the line at fault) and aborts, so libFuzzer keeps the input.
[[noreturn]] inline void fail(const char* target, const char* what,
                              const std::string& detail = {}) {
  dprintf(report_fd(), "%s: %s%s%s\n", target, what, detail.empty() ? "" : ": ", detail.c_str());
  std::abort();
}

// An error line must show control bytes escaped, never raw: true when `text` holds one.
inline bool has_control_byte(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return true;
  }
  return false;
}

}  // namespace fuzz
