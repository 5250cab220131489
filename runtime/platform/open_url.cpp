#include "runtime/platform/open_url.h"

#include <cstring>
#include <vector>

#include "runtime/core/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// A new tab that cannot reach back into the game's page; the address goes in as a string.
// clang-format off (the body is JavaScript)
EM_JS(int, open_browser_tab, (const char* url), {
  if (typeof window != 'object') return 0;
  window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
  return 1;
});
// clang-format on
#else
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace rt {
namespace {

constexpr std::string_view kScheme = "https://";
constexpr size_t kMaxLoggedChars = 200;

OpenUrlMode g_mode = OpenUrlMode::kLogOnly;

// The address as it may appear in a log line: printable ASCII, cut short.
std::string loggable(std::string_view url) {
  std::string out;
  for (char c : url.substr(0, kMaxLoggedChars)) {
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u >= 0x7f) ? '?' : c;
  }
  if (url.size() > kMaxLoggedChars) out += "...";
  return out;
}

#ifdef __EMSCRIPTEN__
bool launch(const std::string& url) {
  if (!open_browser_tab(url.c_str())) {
    log_warning("platform", "cannot open " + loggable(url) + ": no browser window");
    return false;
  }
  log_info("platform", "opening " + loggable(url));
  return true;
}
#else
std::vector<pid_t> g_children;  // xdg-open processes not yet reaped

// Collects the exit of earlier xdg-open runs without waiting for any.
void reap_children() {
  std::erase_if(g_children, [](pid_t pid) {
    int status = 0;
    // waitpid gives 0 for a child still running, which keeps it listed. A finished child or an
    // error gives another value and drops the entry.
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

bool launch(const std::string& url) {
  reap_children();
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ);
  if (rc != 0) {
    log_warning("platform",
                "cannot start xdg-open for " + loggable(url) + ": " + std::strerror(rc));
    return false;
  }
  g_children.push_back(pid);
  log_info("platform", "opening " + loggable(url));
  return true;
}

#endif

}  // namespace

void set_open_url_mode(OpenUrlMode mode) {
  g_mode = mode;
}

OpenUrlMode open_url_mode() {
  return g_mode;
}

bool is_https_url(std::string_view url) {
  if (!url.starts_with(kScheme) || url.size() == kScheme.size()) return false;
  if (url[kScheme.size()] == '/') return false;  // no host
  for (char c : url) {
    // A plain char may be signed; without the cast, bytes from 0x80 up could turn negative and be
    // refused as control characters.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

bool open_url(const std::string& url) {
  if (!is_https_url(url)) {
    log_warning("platform", "refused to open \"" + loggable(url) + "\": only https addresses open");
    return false;
  }
  if (g_mode == OpenUrlMode::kLogOnly) {
    log_info("platform", "would open " + loggable(url) + " (no browser in this run)");
    return true;
  }
  return launch(url);
}

}  // namespace rt
