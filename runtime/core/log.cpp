/*
 * Turns each message into one line and offers it to three outputs in turn: the current capture,
 * stderr if the level is high enough, and the log file if one is open. The file, the stderr level
 * and the capture pointer are globals that the functions here share.
 */
#include "runtime/core/log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace rt {
namespace {

std::ofstream g_file;
LogLevel g_stderr_level = LogLevel::kInfo;
LogCapture* g_capture = nullptr;

const char* level_word(LogLevel level) {
  switch (level) {
    case LogLevel::kWarning:
      return " warning:";
    case LogLevel::kError:
      return " error:";
    default:
      return "";
  }
}

}  // namespace

void log(LogLevel level, std::string_view tag, std::string_view message) {
  std::string line;
  line.reserve(tag.size() + message.size() + 16);
  line += '[';
  line += tag;
  line += ']';
  line += level_word(level);
  line += ' ';
  line += message;
  // Comes before the level test, so a capture also records lines that stderr leaves out.
  if (g_capture) g_capture->lines_.push_back(line);
  if (level >= g_stderr_level) std::fprintf(stderr, "%s\n", line.c_str());
  if (g_file.is_open()) {
    g_file << line << '\n';
    g_file.flush();
  }
}

bool log_open_file(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  g_file.close();
  g_file.open(path, std::ios::app);
  return g_file.is_open();
}

void log_close_file() {
  g_file.close();
}

void log_set_stderr_level(LogLevel level) {
  g_stderr_level = level;
}

// Captures nest like a stack: the newest receives the lines and the outer one gets none until it
// ends, so they must be destroyed in reverse order of creation.
LogCapture::LogCapture() : previous_(g_capture) {
  g_capture = this;
}
LogCapture::~LogCapture() {
  g_capture = previous_;
}

int LogCapture::count(std::string_view text) const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace rt
