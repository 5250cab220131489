// The command line: every flag parsed, and every bad one refused with a line naming it.

#include <gtest/gtest.h>

#include <functional>

#include "app/options.h"

namespace {

using app::Options;
using rt::PlatformKind;

// Returns the error of a refused line, or an empty string when the line is accepted. A bad line
// that parses by mistake therefore fails its test, because no expected text in this file is empty.
std::string parse_error(const std::vector<std::string>& args) {
  Options o;
  std::string error;
  if (app::parse_options(args, o, error)) return "";
  return error;
}

// A line that must parse, with a predicate over the result. The predicate looks only at the fields
// its case is about, so a flag that also changed some other field would go unnoticed here.
struct GoodLine {
  std::vector<std::string> args;
  std::function<bool(const Options&)> holds;
};

TEST(Options, ParsesEveryFlag) {
  // Some values sit at an edge: 18446744073709551615 is the largest 64-bit unsigned number, which
  // a signed or floating-point parse would lose, and --max-frames 0 is accepted as a value. The
  // frame times are compared with ==, so the parser must give exactly the double that the compiler
  // gives for the literal.
  const std::vector<GoodLine> cases = {
      {{}, [](const Options& o) { return o.platform == PlatformKind::kWindow && o.width == 1280; }},
      {{"--headless"}, [](const Options& o) { return o.platform == PlatformKind::kHeadless; }},
      {{"--offscreen"}, [](const Options& o) { return o.platform == PlatformKind::kOffscreen; }},
      {{"--fullscreen"}, [](const Options& o) { return o.fullscreen; }},
      {{"--width", "800", "--height", "600"},
       [](const Options& o) { return o.width == 800 && o.height == 600; }},
      {{"--width=1640"}, [](const Options& o) { return o.width == 1640; }},
      {{"--frame-dt", "0.02"}, [](const Options& o) { return o.frame_dt == 0.02; }},
      {{"--frame-dt", "1e-3"}, [](const Options& o) { return o.frame_dt == 0.001; }},
      {{"--seed", "18446744073709551615"},
       [](const Options& o) { return o.seed == 18446744073709551615ull; }},
      {{"--prefs", "/tmp/p.json"}, [](const Options& o) { return o.prefs_path == "/tmp/p.json"; }},
      {{"--scene", "3"}, [](const Options& o) { return o.scene == 3; }},
      {{"--mission", "ordinary:4"},
       [](const Options& o) { return !o.mission->elite && o.mission->index == 4; }},
      {{"--mission", "elite:0"},
       [](const Options& o) { return o.mission->elite && o.mission->index == 0; }},
      {{"--gun", "5"}, [](const Options& o) { return o.gun == 5; }},
      {{"--max-frames", "0"}, [](const Options& o) { return o.max_frames == 0; }},
      {{"--mute"}, [](const Options& o) { return o.mute; }},
      {{"--script", "s.txt"}, [](const Options& o) { return o.script_path == "s.txt"; }},
      {{"--autoplay"}, [](const Options& o) { return o.autoplay; }},
      {{"--autoplay", "--human"}, [](const Options& o) { return o.autoplay && o.human; }},
      {{"--check-content"}, [](const Options& o) { return o.check_content; }},
      {{"--check-layout"}, [](const Options& o) { return o.check_layout; }},
      {{"--dpi", "326"}, [](const Options& o) { return o.dpi == 326.0f; }},
      {{"--safe-area", "96,0,96,24"},
       [](const Options& o) {
         // The optional is tested before it is read, so a flag that parsed but stored nothing
         // fails the case instead of reading an empty optional.
         return o.safe_insets && *o.safe_insets == rt::SafeInsets{96, 0, 96, 24};
       }},
      {{"--help"}, [](const Options& o) { return o.help; }},
  };
  for (const GoodLine& c : cases) {
    const std::string line = ::testing::PrintToString(c.args);
    // A new Options for each line, so that no flag carries over from the case before.
    Options o;
    std::string error;
    // ASSERT rather than EXPECT: the mission predicates dereference an optional that a refused
    // line may leave empty.
    ASSERT_TRUE(app::parse_options(c.args, o, error)) << line << ": " << error;
    EXPECT_TRUE(c.holds(o)) << line;
  }
}

struct BadLine {
  std::vector<std::string> args;
  // The error must start with this (the flag it names).
  std::string starts;
};

// Covers unknown flags, missing or malformed values, repeats and flags that exclude each other.
TEST(Options, RefusesBadLinesNamingTheFlag) {
  // When --headless and --offscreen clash, the error names whichever came second, hence both
  // orders. A word starting with two dashes is not taken as a value (--prefs --headless is a
  // missing value), while -720 is taken and then refused by --height. The insets 700,0,700,0 are
  // well formed but add up to 1400, more than the default width of 1280, so that check needs the
  // whole line and its error has no colon after the flag.
  const std::vector<BadLine> cases = {
      {{"--speed", "2"}, "--speed: unknown flag"},
      {{"-h"}, "-h: unexpected argument"},
      {{"scene.json"}, "scene.json: unexpected argument"},
      {{"--width"}, "--width: missing value"},
      {{"--prefs", "--headless"}, "--prefs: missing value"},
      {{"--width", "0"}, "--width:"},
      {{"--width", "12px"}, "--width:"},
      {{"--height", "-720"}, "--height:"},
      {{"--frame-dt", "-0.5"}, "--frame-dt:"},
      {{"--frame-dt", "0"}, "--frame-dt:"},
      {{"--frame-dt", "nan"}, "--frame-dt:"},
      {{"--frame-dt", "inf"}, "--frame-dt:"},
      {{"--frame-dt", ""}, "--frame-dt:"},
      {{"--seed", "-1"}, "--seed:"},
      {{"--scene", "x"}, "--scene:"},
      {{"--scene", "-1"}, "--scene:"},
      {{"--mission", "ordinary:x"}, "--mission:"},
      {{"--mission", "ordinary:"}, "--mission:"},
      {{"--mission", "ordinary"}, "--mission:"},
      {{"--mission", "hard:2"}, "--mission:"},
      {{"--mission", "elite:-1"}, "--mission:"},
      {{"--gun", "2.5"}, "--gun:"},
      {{"--max-frames", "-3"}, "--max-frames:"},
      {{"--script", ""}, "--script:"},
      {{"--mute=yes"}, "--mute: takes no value"},
      {{"--seed", "1", "--seed", "2"}, "--seed: given twice"},
      {{"--headless", "--offscreen"}, "--offscreen: not with --headless"},
      {{"--offscreen", "--headless"}, "--headless: not with --offscreen"},
      {{"--scene", "1", "--mission", "elite:1"}, "--scene and --mission"},
      {{"--headless", "--fullscreen"}, "--fullscreen needs a window"},
      {{"--autoplay", "--script", "s.txt"}, "--autoplay and --script"},
      {{"--human"}, "--human is a limit of --autoplay"},
      {{"--dpi", "0"}, "--dpi:"},
      {{"--dpi", "96dpi"}, "--dpi:"},
      {{"--safe-area", "10,0,10"}, "--safe-area:"},
      {{"--safe-area", "10,0,10,0,5"}, "--safe-area:"},
      {{"--safe-area", "-1,0,0,0"}, "--safe-area:"},
      {{"--safe-area", "700,0,700,0"}, "--safe-area leaves no screen"},
      {{"--width", "720", "--height", "1280"},
       "--width 720 and --height 1280: the game plays in landscape"},
  };
  for (const BadLine& c : cases) {
    const std::string error = parse_error(c.args);
    // With a start position of 0, rfind can match only at the very beginning, so this is a "starts
    // with" test. An accepted line gives an empty error, which yields npos and fails.
    EXPECT_EQ(error.rfind(c.starts, 0), 0u)
        << ::testing::PrintToString(c.args) << " gave \"" << error << "\"";
    // The game prints a refused line's error as a single line, so the message itself must not
    // contain a break.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

// The table of bad lines checks --frame-dt errors only up to the colon; this pins the rest of the
// wording, including the value as it was typed.
TEST(Options, MalformedValueIsQuotedInTheError) {
  EXPECT_EQ(parse_error({"--frame-dt", "-0.5"}),
            "--frame-dt: expected a positive number of seconds, got \"-0.5\"");
}

// An empty frame time means the real clock is used, and a set one is a fixed step in seconds.
TEST(Options, FrameTimeIsOneSixtiethHeadlessAndRealWithAWindow) {
  Options o;
  std::string error;
  ASSERT_TRUE(app::parse_options({"--headless"}, o, error));
  EXPECT_DOUBLE_EQ(*o.effective_frame_dt(), 1.0 / 60.0);
  Options window;
  ASSERT_TRUE(app::parse_options({}, window, error));
  // Checked with has_value because there is no number to compare: a window without --frame-dt has
  // no fixed step.
  EXPECT_FALSE(window.effective_frame_dt().has_value());
  Options fixed;
  // No --headless here, so this shows that an explicit frame time also applies to a window.
  ASSERT_TRUE(app::parse_options({"--frame-dt", "0.05"}, fixed, error));
  EXPECT_DOUBLE_EQ(*fixed.effective_frame_dt(), 0.05);
}

// The mission's track picks the scene and its index does not: ordinary:3 opens scene 2 and elite:3
// opens scene 3. With neither flag the game starts at scene 0.
TEST(Options, FirstSceneFollowsSceneOrMissionTrack) {
  const std::vector<std::pair<std::vector<std::string>, int>> cases = {
      {{}, 0},
      {{"--scene", "1"}, 1},
      {{"--mission", "ordinary:3"}, 2},
      {{"--mission", "elite:3"}, 3},
  };
  for (const auto& [args, scene] : cases) {
    Options o;
    std::string error;
    ASSERT_TRUE(app::parse_options(args, o, error)) << error;
    EXPECT_EQ(o.first_scene(), scene) << ::testing::PrintToString(args);
  }
}

}  // namespace
