/*
 * Turns the argument list into an Options value, or into one error line that names the flag or
 * argument at fault. parse_options looks each argument up in the table from flags(), takes its
 * value from after '=' or from the next argument, and passes it to the row's handler, which checks
 * it and writes one field. Contradictions between fields wait for check_combination, which runs
 * once everything is stored, because flags may come in any order. Parsing stops at the first
 * problem and leaves in Options what was stored up to there, so Options is to be used only after a
 * true result.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <set>
#include <string_view>
#include <type_traits>

#include "runtime/content/content_file.h"
#include "runtime/core/number_text.h"

namespace app {
namespace {

// Scene numbers as --scene counts them; first_scene() picks one of the two for a --mission choice.
constexpr int kOrdinaryMissionScene = 2;
constexpr int kEliteMissionScene = 3;
// Also caps each --safe-area edge, so two edges add up to at most 32768, which a float holds
// exactly.
constexpr int kMaxScreenSide = 16384;

template <class T>
bool parse_number(std::string_view text, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    return rt::parse_decimal(text, out);
  } else {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be one number. from_chars takes no leading space or plus sign and stops
    // at the first character it cannot use, so "12px" leaves ptr at the 'p' and fails the second
    // test. A number too large for T sets ec and leaves `out` as it was.
    return ec == std::errc() && ptr == end;
  }
}

// `out` is written before the range is tested, so on false it may hold a number outside min to
// max. A caller whose field must stay unset on bad input parses into a local first, as set_index
// does.
bool parse_int_in(std::string_view text, int min, int max, int& out) {
  return parse_number(text, out) && out >= min && out <= max;
}

// A flag's value handler: false with `error` set (without the flag name) when the value is bad.
using ValueHandler = std::function<bool(std::string_view value, Options& o, std::string& error)>;

// One row of the flag table. The name and hint are views, so they must refer to text that outlives
// the table, as the string literals in flags() do.
struct Flag {
  std::string_view name;
  // Empty for a switch; otherwise what the value looks like, for messages.
  std::string_view value_hint;
  ValueHandler apply;
};

// The pointer to member lets one handler body serve different bool fields. The value can be
// ignored because parse_options refuses one for a switch before calling the handler.
ValueHandler set_switch(bool Options::*member) {
  return [member](std::string_view, Options& o, std::string&) {
    o.*member = true;
    return true;
  };
}

// kWindow doubles as "no platform flag yet". Whichever of the two flags comes second finds the
// other's kind in place and is refused: --offscreen --headless ends as "--headless: not with
// --offscreen". The test and the message therefore do not depend on the order.
ValueHandler set_platform(rt::PlatformKind kind) {
  return [kind](std::string_view, Options& o, std::string& error) {
    if (o.platform != rt::PlatformKind::kWindow && o.platform != kind) {
      error = kind == rt::PlatformKind::kHeadless ? "not with --offscreen" : "not with --headless";
      return false;
    }
    o.platform = kind;
    return true;
  };
}

ValueHandler set_side(int Options::*member) {
  return [member](std::string_view v, Options& o, std::string& error) {
    if (parse_int_in(v, 1, kMaxScreenSide, o.*member)) return true;
    error = "expected pixels from 1 to " + std::to_string(kMaxScreenSide);
    return false;
  };
}

// Parses into a local so that the optional stays empty on bad input. Only the form of the number
// is settled here, not whether such a scene or gun exists.
ValueHandler set_index(std::optional<int> Options::*member) {
  return [member](std::string_view v, Options& o, std::string& error) {
    int n = 0;
    if (!parse_int_in(v, 0, INT32_MAX, n)) {
      error = "expected an index from 0";
      return false;
    }
    o.*member = n;
    return true;
  };
}

bool apply_frame_dt(std::string_view v, Options& o, std::string& error) {
  double dt = 0;
  // isfinite is needed beside dt <= 0: infinity is above 0 and a comparison with NaN is false, so
  // both would pass that test alone.
  if (!parse_number(v, dt) || !std::isfinite(dt) || dt <= 0) {
    error = "expected a positive number of seconds";
    return false;
  }
  o.frame_dt = dt;
  return true;
}

bool apply_seed(std::string_view v, Options& o, std::string& error) {
  uint64_t seed = 0;
  // from_chars accepts no minus sign for an unsigned type, so "-1" fails here instead of wrapping
  // round to a huge seed. 0 is a valid seed, distinct from the unset optional.
  if (!parse_number(v, seed)) {
    error = "expected a whole number from 0";
    return false;
  }
  o.seed = seed;
  return true;
}

bool apply_max_frames(std::string_view v, Options& o, std::string& error) {
  int64_t n = 0;
  // 0 is kept as a limit of its own; "no limit" is the unset optional.
  if (!parse_number(v, n) || n < 0) {
    error = "expected a number of frames from 0";
    return false;
  }
  o.max_frames = n;
  return true;
}

bool apply_dpi(std::string_view v, Options& o, std::string& error) {
  double dpi = 0;
  // The range is tested on the double, before it is narrowed to float. NaN would slip between both
  // bounds, hence isfinite.
  if (!parse_number(v, dpi) || !std::isfinite(dpi) || dpi < 50 || dpi > 2000) {
    error = "expected pixels per inch from 50 to 2000";
    return false;
  }
  o.dpi = static_cast<float>(dpi);
  return true;
}

// Four whole numbers of pixels, "L,T,R,B".
bool apply_safe_area(std::string_view v, Options& o, std::string& error) {
  int edges[4] = {0, 0, 0, 0};
  size_t start = 0;
  for (int k = 0; k < 4; ++k) {
    // The first three fields end at a comma and the fourth at the end of the text, so a fifth
    // field is not dropped silently: "0,44,0,20,5" makes the last field "20,5", which is no whole
    // number. Too few commas give npos, and an empty field fails as a number. "0,44,0,20" gives
    // left 0, top 44, right 0 and bottom 20.
    const size_t comma = k < 3 ? v.find(',', start) : v.size();
    if (comma == std::string_view::npos ||
        !parse_int_in(v.substr(start, comma - start), 0, kMaxScreenSide, edges[k])) {
      error = "expected four pixel counts from 0, LEFT,TOP,RIGHT,BOTTOM";
      return false;
    }
    start = comma + 1;
  }
  o.safe_insets = rt::SafeInsets{static_cast<float>(edges[0]), static_cast<float>(edges[1]),
                                 static_cast<float>(edges[2]), static_cast<float>(edges[3])};
  return true;
}

// "elite:3" splits into the track "elite" and the index 3. The missing colon must be tested first:
// npos + 1 is 0, so the number parser would otherwise get the whole text. The choice is built in a
// local and stored only when both halves are good.
bool apply_mission(std::string_view v, Options& o, std::string& error) {
  const size_t colon = v.find(':');
  const std::string_view track = v.substr(0, colon);
  MissionChoice m;
  if (colon == std::string_view::npos || (track != "ordinary" && track != "elite") ||
      !parse_int_in(v.substr(colon + 1), 0, INT32_MAX, m.index)) {
    error = "expected ordinary:N or elite:N with N from 0";
    return false;
  }
  m.elite = track == "elite";
  o.mission = m;
  return true;
}

// An argument such as "--script=" arrives here with an empty value. It is refused because an empty
// path in Options means that none was given.
ValueHandler set_path(std::string Options::*member) {
  return [member](std::string_view v, Options& o, std::string& error) {
    if (v.empty()) {
      error = "expected a path";
      return false;
    }
    o.*member = std::string(v);
    return true;
  };
}

// Built on the first call and not changed afterwards, so the pointers find_flag returns stay
// valid. An empty hint makes a row a switch. usage_text() is separate text, so a flag added here
// needs its lines there as well.
const std::vector<Flag>& flags() {
  static const std::vector<Flag> table = {
      {"--headless", "", set_platform(rt::PlatformKind::kHeadless)},
      {"--offscreen", "", set_platform(rt::PlatformKind::kOffscreen)},
      {"--fullscreen", "", set_switch(&Options::fullscreen)},
      {"--width", "N", set_side(&Options::width)},
      {"--height", "N", set_side(&Options::height)},
      {"--frame-dt", "S", apply_frame_dt},
      {"--seed", "N", apply_seed},
      {"--prefs", "PATH", set_path(&Options::prefs_path)},
      {"--scene", "N", set_index(&Options::scene)},
      {"--mission", "ordinary:N|elite:N", apply_mission},
      {"--gun", "N", set_index(&Options::gun)},
      {"--max-frames", "N", apply_max_frames},
      {"--mute", "", set_switch(&Options::mute)},
      {"--script", "FILE", set_path(&Options::script_path)},
      {"--autoplay", "", set_switch(&Options::autoplay)},
      {"--human", "", set_switch(&Options::human)},
      {"--dpi", "N", apply_dpi},
      {"--safe-area", "L,T,R,B", apply_safe_area},
      {"--check-content", "", set_switch(&Options::check_content)},
      {"--check-layout", "", set_switch(&Options::check_layout)},
      {"--help", "", set_switch(&Options::help)},
  };
  return table;
}

const Flag* find_flag(std::string_view name) {
  for (const Flag& f : flags())
    if (f.name == name) return &f;
  return nullptr;
}

// Choices that are each fine alone but contradict one another.
bool check_combination(const Options& o, std::string& error) {
  // Without this, first_scene() would let --scene win and the mission would not decide the scene.
  if (o.scene && o.mission) {
    error = "--scene and --mission both choose the scene";
    return false;
  }
  if (o.autoplay && !o.script_path.empty()) {
    error = "--autoplay and --script both drive the game";
    return false;
  }
  if (o.human && !o.autoplay) {
    error = "--human is a limit of --autoplay";
    return false;
  }
  if (o.width < o.height) {
    error = "--width " + std::to_string(o.width) + " and --height " + std::to_string(o.height) +
            ": the game plays in landscape (width at least height)";
    return false;
  }
  // At least one pixel must remain each way: at width 1280, side insets of 640 and 639 pass, 640
  // and 640 do not. The default width and height count here when their flags are not given.
  if (o.safe_insets && (o.safe_insets->left + o.safe_insets->right >= o.width ||
                        o.safe_insets->top + o.safe_insets->bottom >= o.height)) {
    error = "--safe-area leaves no screen to play on";
    return false;
  }
  if (o.fullscreen && o.platform != rt::PlatformKind::kWindow) {
    error = "--fullscreen needs a window (not with --headless or --offscreen)";
    return false;
  }
  return true;
}

}  // namespace

// An offscreen run without --frame-dt gets no fixed step, just like a window.
std::optional<double> Options::effective_frame_dt() const {
  if (frame_dt) return frame_dt;
  if (platform == rt::PlatformKind::kHeadless) return 1.0 / 60.0;
  return std::nullopt;
}

int Options::first_scene() const {
  // Tests whether the flag was given, not its number, so --scene 0 counts as a choice.
  if (scene) return *scene;
  if (mission) return mission->elite ? kEliteMissionScene : kOrdinaryMissionScene;
  return 0;
}

bool parse_options(const std::vector<std::string>& args, Options& options, std::string& error) {
  std::set<std::string_view> seen;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // Only the first '=' splits, so "--prefs=a=b" gives the path "a=b". With no '=' the name is
    // the whole argument, as substr(0, npos) runs to the end.
    const size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    const Flag* flag = find_flag(name);
    if (!flag) {
      error = rt::one_line(name.rfind("--", 0) == 0
                               ? std::string(name) + ": unknown flag (see --help)"
                               : std::string(arg) + ": unexpected argument (see --help)");
      return false;
    }
    const std::string label(flag->name);
    // insert reports false for a name already in the set, so a repeated flag is an error and the
    // later value does not quietly win.
    if (!seen.insert(flag->name).second) {
      error = label + ": given twice";
      return false;
    }
    std::string_view value;
    if (flag->value_hint.empty()) {
      if (equals != std::string_view::npos) {
        error = label + ": takes no value";
        return false;
      }
    } else if (equals != std::string_view::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
      // Steps `i` past the value so that the loop does not read it as a flag. An argument that
      // begins with "--" is not taken, so "--width --mute" reports a missing value; a value that
      // does begin that way must follow '='. A single dash passes: in "--seed -1" the handler is
      // what refuses it.
      value = args[++i];
    } else {
      error = label + ": missing value " + std::string(flag->value_hint);
      return false;
    }
    std::string reason;
    if (!flag->apply(value, options, reason)) {
      // Handlers leave out the flag name, so it is put in front here: --width 0 gives `--width:
      // expected pixels from 1 to 16384, got "0"`.
      error = label + ": " + reason;
      if (!flag->value_hint.empty()) error += ", got \"" + std::string(value) + "\"";
      error = rt::one_line(error);
      return false;
    }
  }
  return check_combination(options, error);
}

// The defaults named in this text are typed in by hand, so a change to those in Options or
// effective_frame_dt() must be repeated here.
std::string usage_text() {
  return R"(usage: tundra [flags]

  tundra                      the game in a window (--fullscreen, --width N, --height N)
  tundra --headless           no window, no GL, no audio; frames advance by --frame-dt
                              (default 1/60) as fast as they run
  tundra --offscreen          real rendering without a display, for screenshots
  tundra --check-content      validate all content; exit 0, or 2 after printing each error
  tundra --check-layout       lay every screen out at every phone and tablet shape; exit 0,
                              or 2 after one line per fault (object path, screen, shape)

  --width N, --height N       window or screen size in pixels (default 1280 x 720)
  --fullscreen                fill the screen (window only)
  --dpi N                     the screen's pixels per inch (default: the display's in a
                              window, else a 6.5-inch 2400 x 1080 phone's, about 405)
  --safe-area L,T,R,B         pixels a notch or rounded corners take at each edge (default:
                              the display's usable bounds in a window, else none)
  --frame-dt S                fixed simulated seconds per frame (deterministic runs)
  --seed N                    seed of the random generator (default: a new one, logged)
  --rt::prefs PATH                the preference store (default $XDG_DATA_HOME/tundra/prefs.json)
  --scene N                   open scene N first (0 launch, 1 menu, 2 ordinary, 3 elite)
  --mission ordinary:N|elite:N
                              set track and mission as the menu would and open that mission
  --gun N                     the gun the mission activates
  --max-frames N              stop after N frames
  --mute                      no sound
  --script FILE               drive the game from a script (docs/command-line.md);
                              exit 0 when it ends, 3 when an expect fails
  --autoplay                  a bot plays both tracks from the store it finds (with
                              --mission: that mission only), one line per mission on stdout;
                              exit 0 when it cleared every mission, else 4
  --human                     with --autoplay: the bot plays within a person's limits
                              (0.8 s to react, 90 degrees a second, a tap
                              every 0.6 s at most, a hand that sways on the aim)
  --help                      this text

Exit codes: 0 normal end, 2 bad arguments or content, 3 a script expectation failed,
4 the autoplay did not clear every mission, 5 a headless or scripted run's last save failed.
)";
}

}  // namespace app
