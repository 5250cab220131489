#pragma once
// The command line: every flag the game accepts, parsed strictly into one value.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/platform/platform.h"

namespace app {

// A mission chosen from the command line, set up as the menu would.
struct MissionChoice {
  bool elite = false;
  // Index from 0 within the track.
  int index = 0;
};

// What the command line asked for. Unset optionals mean "not given".
struct Options {
  rt::PlatformKind platform = rt::PlatformKind::kWindow;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  // Simulated seconds per frame; unset with a window means the real frame time.
  std::optional<double> frame_dt;
  std::optional<uint64_t> seed;
  // Empty: the default store path.
  std::string prefs_path;
  std::optional<int> scene;
  std::optional<MissionChoice> mission;
  std::optional<int> gun;
  std::optional<int64_t> max_frames;
  bool mute = false;
  std::string script_path;
  bool autoplay = false;
  // The bot plays within a person's limits (reaction, turning speed, a wobbling aim).
  bool human = false;
  bool check_content = false;
  bool check_layout = false;
  // The screen's density (pixels per inch) and the edges hardware takes from it.
  std::optional<float> dpi;
  std::optional<rt::SafeInsets> safe_insets;
  bool help = false;

  // The frame time in use: --frame-dt, else 1/60 s headless, else unset (measure real time).
  std::optional<double> effective_frame_dt() const;
  // The scene the run opens first: --scene, the mission's scene, else the launch scene 0.
  int first_scene() const;
};

// Parses the arguments after the program name. False with one line in `error` naming the flag.
bool parse_options(const std::vector<std::string>& args, Options& options, std::string& error);

// The --help text.
std::string usage_text();

}  // namespace app
