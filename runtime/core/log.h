#pragma once
// The log: one line per message, "[tag] text", to stderr and, once opened, to the log file.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class LogLevel { kInfo, kWarning, kError };

// Writes one line "[tag] message" (warnings and errors say so after the tag).
void log(LogLevel level, std::string_view tag, std::string_view message);
inline void log_info(std::string_view tag, std::string_view message) {
  log(LogLevel::kInfo, tag, message);
}
inline void log_warning(std::string_view tag, std::string_view message) {
  log(LogLevel::kWarning, tag, message);
}
inline void log_error(std::string_view tag, std::string_view message) {
  log(LogLevel::kError, tag, message);
}
// The game's own debug lines ("Debug.Log" of the behaviours): tag "game".
inline void debug_log(std::string_view message) {
  log(LogLevel::kInfo, "game", message);
}
inline void debug_log_error(std::string_view message) {
  log(LogLevel::kError, "game", message);
}

// Appends every later line to the file at `path` too (folders are created). False if it cannot.
bool log_open_file(const std::string& path);
void log_close_file();
// Lines below this level are not written to stderr (the file gets everything).
void log_set_stderr_level(LogLevel level);

// Records the lines logged while it lives (for tests); lines still go to stderr.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  // Each line as written, without the newline.
  const std::vector<std::string>& lines() const { return lines_; }
  // How many lines contain `text`.
  int count(std::string_view text) const;

 private:
  friend void log(LogLevel, std::string_view, std::string_view);
  std::vector<std::string> lines_;
  LogCapture* previous_;
};

}  // namespace rt
