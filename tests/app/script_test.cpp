// Script files: words, comments, parse errors with their line numbers, and the order of lines run.

#include <gtest/gtest.h>

#include "app/exit_codes.h"
#include "app/script.h"

namespace {

using app::Script;

// Checks script handling in three stages: splitting a line into words, parsing a text into
// numbered commands, and running those commands in order. Parsing stops at the first bad line and
// gives one error that starts with the file name and line number. Running needs no game here: a
// recording context logs each request for frames or seconds, and its return value tells the script
// whether the game goes on. Limits that depend on the frame time can be checked only in the
// running stage, so they are tested there and not with the parse errors.
std::vector<std::string> words_of(std::string_view line) {
  std::vector<std::string> words;
  std::string error;
  EXPECT_TRUE(app::split_script_words(line, words, error)) << line << ": " << error;
  return words;
}

TEST(ScriptWords, SplitsOnSpaceKeepsQuotesAndDropsComments) {
  using W = std::vector<std::string>;
  EXPECT_EQ(words_of("frames   50\t"), (W{"frames", "50"}));
  EXPECT_EQ(words_of("  # a comment"), W{});
  EXPECT_EQ(words_of("frames 5 # then the menu"), (W{"frames", "5"}));
  EXPECT_EQ(words_of(R"(expect-active "Canvas/Main Menu/Play")"),
            (W{"expect-active", "Canvas/Main Menu/Play"}));
  // Inside quotes a backslash escapes a quote or another backslash, and '#' does not start a
  // comment.
  EXPECT_EQ(words_of(R"(expect-text HUD "say \"hi\" # not a comment \\")"),
            (W{"expect-text", "HUD", R"(say "hi" # not a comment \)"}));
  // Empty quotes give an empty word; dropping it would change the number of arguments.
  EXPECT_EQ(words_of(R"(tap "")"), (W{"tap", ""}));
  // A '#' inside a word is part of it.
  EXPECT_EQ(words_of("expect-active Root/Item#2"), (W{"expect-active", "Root/Item#2"}));
}

TEST(ScriptWords, RefusesUnclosedAndRunOnQuotes) {
  std::vector<std::string> words;
  std::string error;
  EXPECT_FALSE(app::split_script_words(R"(tap "Canvas/Play)", words, error));
  // A closing quote must end the word. Text directly after it is refused, not joined on.
  EXPECT_FALSE(app::split_script_words(R"(tap "Canvas"Play)", words, error));
}

struct BadScript {
  std::string text;
  // "s.txt:LINE: " and then this must appear in the error.
  int line;
  std::string says;
};

TEST(ScriptParse, NamesFileAndLineOfTheFirstBadLine) {
  const std::vector<BadScript> cases = {
      {"frames 1\n\n# fine so far\nfly 3\n", 4, "unknown command \"fly\""},
      {"frames\n", 1, "(write: frames N)"},
      {"frames -1\n", 1, "frames N"},
      {"frames 1.5\n", 1, "frames N"},
      {"frames 1 2\n", 1, "got 2"},
      {"frames 2\nwait soon\n", 2, "wait SECONDS"},
      {"wait -1\n", 1, "wait SECONDS"},
      {"expect-scene\n", 1, "expect-scene N"},
      {"expect-scene one\n", 1, "expect-scene N"},
      {"expect-active\n", 1, "expect-active PATH"},
      {"expect-inactive A B\n", 1, "expect-inactive PATH"},
      {"expect-pref Coins\n", 1, "expect-pref KEY VALUE"},
      {"expect-pref Coins 4294967296\n", 1, "32-bit"},
      {"dump\n", 1, "dump FILE.json"},
      {"quit now\n", 1, "quit"},
      {"play-mission fast\n", 1, "play-mission [human]"},
      {"play-mission human twice\n", 1, "play-mission [human]"},
      {"frames 1\r\nexpect-active \"Canvas\r\n", 2, "quote is not closed"},
      // Commands are case-sensitive.
      {"Frames 1\n", 1, "unknown command"},
      // Counts, seconds and positions past their bounds, which would run without end or overflow.
      {"frames 1000001\n", 1, "frames N"},
      {"frames 99999999999999\n", 1, "frames N"},
      {"wait 1e300\n", 1, "wait SECONDS"},
      {"wait 3600.5\n", 1, "wait SECONDS"},
      {"drag 0 0 5 5 1e9\n", 1, "drag X Y"},
      {"drag 1e300 0 5 5 1\n", 1, "drag X Y"},
      {"tap 1e300 5\n", 1, "tap PATH"},
      {"press 0 -1e39\n", 1, "press PATH"},
      {"axis Horizontal 1e39\n", 1, "axis NAME"},
      // Keys as SDL names them, exactly.
      {"key Nokey down\n", 1, "no key is named \"Nokey\""},
      {"key \"Left Shif\" down\n", 1, "no key is named"},
  };
  for (const BadScript& c : cases) {
    Script script;
    std::string error;
    EXPECT_FALSE(app::parse_script(c.text, "s.txt", script, error)) << c.text;
    const std::string where = "s.txt:" + std::to_string(c.line) + ": ";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(error.rfind(where, 0), 0u) << c.text << " gave: " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " gave: " << error;
  }
}

// The upper limits themselves are allowed, and so are negative positions. A key name may differ in
// case, as "space" does, and one with a space in it needs quotes.
TEST(ScriptParse, TakesKeysAsSdlNamesThemAndTheLargestBounds) {
  Script script;
  std::string error;
  EXPECT_TRUE(
      app::parse_script("key W down\nkey space up\nkey \"Left Shift\" down\n"
                        "frames 1000000\nwait 3600\ndrag 0 0 -1e6 1e6 3600\n",
                        "s.txt", script, error))
      << error;
}

TEST(ScriptParse, ErrorLineShowsControlBytesEscaped) {
  Script script;
  std::string error;
  EXPECT_FALSE(app::parse_script("fly\x01\x1b[2J now\x7f\n", "s.txt", script, error));
  for (const char c : error)
    EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7f) << error;
  EXPECT_NE(error.find("fly\\u0001\\u001b[2J"), std::string::npos) << error;
}

TEST(ScriptParse, KeepsLineNumbersOfCommandsOnly) {
  Script script;
  std::string error;
  ASSERT_TRUE(
      app::parse_script("# start\n\nframes 2\n  wait 0.5  # half\nquit", "s.txt", script, error))
      << error;
  ASSERT_EQ(script.lines.size(), 3u);
  EXPECT_EQ(script.lines[0].number, 3);
  EXPECT_EQ(script.lines[1].number, 4);
  // The indentation is cut off but the trailing comment stays, so this is the line as written and
  // not its split words.
  EXPECT_EQ(script.lines[1].text, "wait 0.5  # half");
  // The last command needs no newline after it.
  EXPECT_EQ(script.lines[2].number, 5);
}

TEST(ScriptParse, MissingFileIsAnErrorNamingIt) {
  Script script;
  std::string error;
  EXPECT_FALSE(app::load_script("/nonexistent/run.txt", script, error));
  EXPECT_NE(error.find("/nonexistent/run.txt"), std::string::npos) << error;
}

// Records what the script asked of the game; the game ends after `frames_left` frames.
class RecordingContext : public app::ScriptContext {
 public:
  bool run_frames(int64_t count) override {
    // The call is logged before the game can end, so the request that ends it is recorded too.
    calls.push_back("frames " + std::to_string(count));
    frames_left -= count;
    return frames_left > 0;
  }
  bool run_seconds(double seconds) override {
    // std::to_string writes six decimals, hence "seconds 0.250000" for a wait of 0.25.
    calls.push_back("seconds " + std::to_string(seconds));
    return true;
  }
  // No script run here may reach the platform. A drag that was not refused beforehand would abort
  // the whole test program.
  rt::Platform& platform() override { std::abort(); }
  std::optional<double> fixed_frame_dt() const override { return frame_dt; }

  std::vector<std::string> calls;
  int64_t frames_left = 1000;
  // Empty means there is no fixed frame time, so a wait cannot be turned into a number of frames.
  std::optional<double> frame_dt;
};

app::ScriptResult run(const std::string& text, RecordingContext& context) {
  Script script;
  std::string error;
  EXPECT_TRUE(app::parse_script(text, "s.txt", script, error)) << error;
  return app::run_script(script, context);
}

TEST(ScriptRun, RunsLinesInOrderAndStopsAtQuit) {
  RecordingContext context;
  const auto result = run("frames 3\nwait 0.25\nquit\nframes 9\n", context);
  EXPECT_EQ(result.exit_code, app::kExitOk);
  EXPECT_TRUE(result.failure.empty());
  EXPECT_EQ(context.calls, (std::vector<std::string>{"frames 3", "seconds 0.250000"}));
}

TEST(ScriptRun, RefusesWaitsAndDragsOfMoreFramesThanALineMayRun) {
  for (const std::string line : {"wait 1", "drag 0 0 5 5 1"}) {
    RecordingContext context;
    // One second at this frame time is 1000000000 frames, far over the limit of 1000000. The
    // parser accepts both lines, since one second is within its own bound.
    context.frame_dt = 1e-9;
    const auto result = run("frames 2\n" + line + "\nframes 3\n", context);
    EXPECT_EQ(result.exit_code, app::kExitBadInput) << line;
    EXPECT_NE(result.failure.find("s.txt:2: " + line + ": "), std::string::npos) << result.failure;
    EXPECT_NE(result.failure.find("1000000 frames"), std::string::npos) << result.failure;
    // The line before the refused one has run; neither the refused line nor the one after it asks
    // for anything.
    EXPECT_EQ(context.calls, (std::vector<std::string>{"frames 2"})) << line;
  }
}

TEST(ScriptRun, StopsWithoutFailureWhenTheGameEnds) {
  RecordingContext context;
  // The first line leaves 2 frames and the second leaves -1, which ends the game, so the third is
  // never asked for. A game that ends by itself is a success, not a failure.
  context.frames_left = 5;
  const auto result = run("frames 3\nframes 3\nframes 3\n", context);
  EXPECT_EQ(result.exit_code, app::kExitOk);
  EXPECT_EQ(context.calls.size(), 2u);
}

}  // namespace
