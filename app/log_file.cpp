/*
 * Works out the log's path from the environment, moves the last run's file aside and opens a new
 * one. No failure here stops the run: it costs a warning at most.
 */
#include "app/log_file.h"

#include <cstdlib>
#include <filesystem>

#include "runtime/core/log.h"

namespace app {
namespace {

// An absolute path from the environment, else empty.
std::string absolute_env(const char* name) {
  const char* value = std::getenv(name);
  // The test on the first character also rejects an empty value, whose first character is the
  // terminator.
  if (!value || value[0] != '/') return {};
  return value;
}

}  // namespace

std::string default_log_path() {
  std::string state_home = absolute_env("XDG_STATE_HOME");
  if (state_home.empty()) {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    state_home = std::string(home) + "/.local/state";
  }
  return state_home + "/tundra/tundra.log";
}

void open_run_log() {
  const std::string path = default_log_path();
  if (path.empty()) {
    rt::log_warning("app", "no $XDG_STATE_HOME or $HOME: the log goes to stderr only");
    return;
  }
  std::error_code ec;
  // Must come before the open, while the old log still has its name. The rename replaces an
  // earlier tundra.log.1, so one previous run is kept.
  if (std::filesystem::exists(path, ec)) std::filesystem::rename(path, path + ".1", ec);
  if (!rt::log_open_file(path)) rt::log_warning("app", "cannot open the log file " + path);
}

}  // namespace app
