#pragma once
// Opening a web address in the user's browser: only https addresses, handed to xdg-open as one
// argument (never through a shell). Headless and test runs only log the address.

#include <string>
#include <string_view>

namespace rt {

enum class OpenUrlMode {
  kLogOnly,  // log the address and open nothing (the default: headless runs and tests)
  kLaunch,   // start xdg-open with the address (a run with a window)
};

// Chooses how open_url() acts from now on; the application sets kLaunch for a window run.
void set_open_url_mode(OpenUrlMode mode);
OpenUrlMode open_url_mode();

// Whether `url` is an address open_url() accepts: "https://", a host, and no spaces or control
// characters. Settings readers use it to refuse bad addresses early.
bool is_https_url(std::string_view url);

// Opens `url` (or only logs it in kLogOnly mode). Anything but an https address is refused with one
// log line. False when refused or when xdg-open could not be started; the game goes on either way.
bool open_url(const std::string& url);

}  // namespace rt
