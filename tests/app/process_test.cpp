// The built game as a whole process: exit codes, script failures, preferences and the log, run
// headless on content and state folders of the test's own.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/fixtures/game_process.h"

namespace {

namespace fs = std::filesystem;
using fixtures::Outcome;
using fixtures::read_file;
using fixtures::write_file;

// Two scenes of plain objects: 0 "Root" with an inactive "Hidden", 1 "Menu".
constexpr const char* kScene0 =
    R"({"objects": [{"name": "Root", "children": [{"name": "Hidden", "active": false}]}]})";
constexpr const char* kScene1 = R"({"objects": [{"name": "Menu"}]})";

// Each test starts the game as a separate process, so the checks rest on what it leaves outside:
// its exit code, its error and output text, and the files in the test's folder.
class Process : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fatal assert leaves SetUp before any file is written when the temporary folder could not
    // be made.
    ASSERT_TRUE(folder.made());
    dir = folder.path();
    write_file(dir / "content/scenes.json",
               R"({"scenes": ["scenes/zero.json", "scenes/one.json"]})");
    write_file(dir / "content/scenes/zero.json", kScene0);
    write_file(dir / "content/scenes/one.json", kScene1);
  }

  // Runs the game with `args` (words without spaces) in the test's folders, on the test's own
  // content or the game's.
  Outcome tundra(const std::string& args, bool own_content = true) const {
    // An empty path stands for "no content folder of the test's own", which leaves the game on its
    // built-in choice.
    return fixtures::run_game(TUNDRA_BIN, dir, args, own_content ? dir / "content" : fs::path());
  }
  // Runs `script` headless with the test's preference store.
  Outcome script(const std::string& text, const std::string& more = "") const {
    // The script file is written anew on each call, while the preference store beside it is left
    // alone. A test can therefore run several scripts in turn and see what earlier runs saved.
    write_file(dir / "run.txt", text);
    return tundra("--headless --prefs " + prefs().string() + " --script " +
                  (dir / "run.txt").string() + " " + more);
  }
  fs::path prefs() const { return dir / "prefs.json"; }

  fixtures::TempFolder folder{"tundra-process"};
  fs::path dir;
};

// Counts newline characters, not pieces of text: "a\nb" gives 1. An error message must end in a
// newline to count as one line.
int line_count(const std::string& text) {
  int n = 0;
  for (char c : text)
    n += c == '\n';
  return n;
}

TEST_F(Process, HelpPrintsUsage) {
  const Outcome o = tundra("--help");
  EXPECT_EQ(o.exit_code, 0);
  EXPECT_NE(o.out.find("usage: tundra"), std::string::npos);
  EXPECT_NE(o.out.find("--mission ordinary:N|elite:N"), std::string::npos);
}

TEST_F(Process, BadArgumentsExitTwoWithOneLine) {
  for (const std::string args :
       {"--bogus", "--headless --frame-dt -1", "--mission ordinary:x", "--headless --scene 2"}) {
    const Outcome o = tundra(args);
    EXPECT_EQ(o.exit_code, 2) << args;
    // Exactly one newline also rules out a usage text printed after the error. The arguments are
    // added to the failure message because the loop runs four cases.
    EXPECT_EQ(line_count(o.err), 1) << args << ": " << o.err;
  }
  // The test's content has scenes 0 and 1, so 2 is the first number past the end.
  EXPECT_NE(tundra("--headless --scene 2").err.find("--scene: there is no scene 2"),
            std::string::npos);
}

// A script or a store must be a regular file within its limit: a folder, a FIFO (which would wait
// for a writer), a device (which reads without end) or an oversized file is refused with one
// line, exit 2, before any frame, and left as it is.
TEST_F(Process, ScriptOrStoreThatIsNoRegularFileExitsTwoWithOneLine) {
  fs::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "zero");
  write_file(dir / "large", std::string((1 << 20) + 1, '#'));
  write_file(dir / "run.txt", "frames 1\n");
  struct Case {
    std::string flag;
    std::string name;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"--script", "folder", "is a directory"},      {"--script", "fifo", "is a FIFO"},
      {"--script", "zero", "is a character device"}, {"--script", "large", "larger than"},
      {"--prefs", "folder", "is a directory"},       {"--prefs", "fifo", "is a FIFO"},
      {"--prefs", "zero", "is a character device"},  {"--prefs", "large", "larger than"},
  };
  for (const Case& c : cases) {
    const std::string script =
        c.flag == "--script" ? (dir / c.name).string() : (dir / "run.txt").string();
    const std::string store = c.flag == "--prefs" ? (dir / c.name).string() : prefs().string();
    const Outcome o = tundra("--headless --prefs " + store + " --script " + script);
    EXPECT_EQ(o.exit_code, 2) << c.flag << " " << c.name << ": " << o.err;
    EXPECT_EQ(line_count(o.err), 1) << c.flag << " " << c.name << ": " << o.err;
    EXPECT_NE(o.err.find(c.says), std::string::npos) << c.flag << " " << c.name << ": " << o.err;
  }
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
  EXPECT_TRUE(fs::is_symlink(dir / "zero"));
  EXPECT_EQ(fs::file_size(dir / "large"), (1u << 20) + 1);
  EXPECT_FALSE(fs::exists(prefs())) << "a refused run played frames";
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().string().find(".damaged-"), std::string::npos) << entry.path();
}

// --mission and --gun name a mission and a gun of the game's own mission scenes, or exit 2 with one
// line before anything runs (ordinary:2147483647 overflowed the reward screen's counter).
TEST_F(Process, MissionAndGunPastTheContentExitTwoWithOneLine) {
  struct Case {
    std::string args;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"--mission ordinary:2147483647", "--mission: there is no mission ordinary:2147483647"},
      {"--mission ordinary:13", "there is no mission ordinary:13"},
      {"--mission elite:99", "there is no mission elite:99"},
      {"--gun 99", "--gun: there is no gun 99"},
      {"--mission elite:0 --gun 99", "there is no gun 99"},
  };
  for (const Case& c : cases) {
    const Outcome o =
        tundra("--headless --max-frames 1 --prefs " + prefs().string() + " " + c.args, false);
    EXPECT_EQ(o.exit_code, 2) << c.args << ": " << o.err;
    EXPECT_EQ(line_count(o.err), 1) << c.args << ": " << o.err;
    EXPECT_NE(o.err.find(c.says), std::string::npos) << c.args << ": " << o.err;
  }
  EXPECT_FALSE(fs::exists(prefs())) << "a refused run played frames";
  EXPECT_EQ(tundra("--headless --max-frames 1 --prefs " + prefs().string() +
                       " --mission ordinary:12 --gun 0",
                   false)
                .exit_code,
            0);
}

TEST_F(Process, ScriptThatEndsExitsZeroAndSavesTheStore) {
  // These expects match kScene0: scene 0 is the start scene, and Hidden is built inactive under
  // Root.
  const Outcome o = script("frames 3\nexpect-scene 0\nexpect-inactive Root/Hidden\n");
  EXPECT_EQ(o.exit_code, 0) << o.err;
  EXPECT_TRUE(fs::exists(prefs()));
  const fs::path log = dir / "state/tundra/tundra.log";
  EXPECT_NE(read_file(log).find("[app] exit code 0"), std::string::npos) << read_file(log);
  EXPECT_FALSE(fs::exists(dir / ".local")) << "wrote outside the XDG folders";
}

TEST_F(Process, FailedExpectExitsThreeNamingTheLine) {
  const Outcome o = script("frames 1\n# the menu is not open yet\nexpect-scene 1\nframes 5\n");
  EXPECT_EQ(o.exit_code, 3);
  EXPECT_NE(o.err.find("run.txt:3: expect-scene 1: expected scene 1, found scene 0"),
            std::string::npos)
      << o.err;
}

TEST_F(Process, MalformedScriptExitsTwoBeforeAnyFrame) {
  // The first line is valid and the second lacks its number. If lines were parsed as they ran, one
  // frame would pass before the error; a missing preference file shows that the whole script is
  // parsed first, since a run that starts and ends saves the store.
  const Outcome o = script("frames 1\nexpect-scene\n");
  EXPECT_EQ(o.exit_code, 2);
  EXPECT_NE(o.err.find("run.txt:2:"), std::string::npos) << o.err;
  EXPECT_FALSE(fs::exists(prefs())) << "the game ran";
}

TEST_F(Process, ExpectPrefReadsTheStoreFromDisk) {
  // The store is written before the game starts, so the values can reach the script only by being
  // loaded from the file.
  write_file(prefs(), R"({"CoinsAded": 150, "Unlock0": 1})");
  EXPECT_EQ(script("expect-pref CoinsAded 150\nexpect-pref Unlock0 1\n").exit_code, 0);
  // One off from the stored 150, so the message has to show both the wanted and the found value.
  // This second run also reads a store that the first run has already saved.
  const Outcome o = script("expect-pref CoinsAded 151\n");
  EXPECT_EQ(o.exit_code, 3);
  EXPECT_NE(o.err.find("expected preference CoinsAded = 151, found 150"), std::string::npos)
      << o.err;
  // The store survived both runs' saves.
  EXPECT_NE(read_file(prefs()).find("\"CoinsAded\": 150"), std::string::npos);
}

TEST_F(Process, SceneWithBadContentExitsTwo) {
  // Only scene 1 is broken. The run has to start there with --scene 1, as scene 0 would still load
  // without an error.
  write_file(dir / "content/scenes/one.json",
             R"({"objects": [{"name": "Menu", "components": [{"type": "NoSuchThing"}]}]})");
  const Outcome o = script("frames 1\n", "--scene 1");
  EXPECT_EQ(o.exit_code, 2);
  EXPECT_NE(o.err.find("scenes/one.json"), std::string::npos) << o.err;
}

TEST_F(Process, MaxFramesEndsARunWithoutScript) {
  // With no script to finish, the frame limit is what ends this run, and reaching it counts as
  // success.
  const Outcome o = tundra("--headless --prefs " + prefs().string() + " --max-frames 5");
  EXPECT_EQ(o.exit_code, 0) << o.err;
}

TEST_F(Process, MissionFlagsOpenTheMissionSceneWithTheMenuStatics) {
  // The statics a mission reads are in the dump.
  write_file(dir / "content/scenes.json",
             R"({"scenes": ["scenes/zero.json", "scenes/one.json", "scenes/one.json",)"
             R"( "scenes/zero.json"]})");
  const fs::path dump = dir / "dump.json";
  // Elite missions open scene 3, so the list above needs four entries even though it reuses two
  // files. The flags should arrive as they were given: elite:4 as EliteCount 4 and --gun 2 as
  // GunCount 2.
  const Outcome o =
      script("frames 1\nexpect-scene 3\ndump " + dump.string() + "\n", "--mission elite:4 --gun 2");
  // A fatal assert, because the dump read below is there only if the script got as far as its last
  // line.
  ASSERT_EQ(o.exit_code, 0) << o.err;
  const std::string text = read_file(dump);
  for (const char* wanted :
       {"\"EliteCount\": 4", "\"GunCount\": 2", "\"iselite_m\": true", "\"isorinary\": false"})
    EXPECT_NE(text.find(wanted), std::string::npos) << wanted;
}

TEST_F(Process, CheckContentExitsZeroOrTwoWithEachError) {
  // The same folder is checked twice: first as SetUp wrote it, then with a wrong value type in
  // both scenes.
  EXPECT_EQ(tundra("--check-content").exit_code, 0);
  write_file(dir / "content/scenes/zero.json", R"({"objects": [{"name": 3}]})");
  write_file(dir / "content/scenes/one.json", R"({"objects": [{"name": "A", "tag": 1}]})");
  const Outcome o = tundra("--check-content");
  EXPECT_EQ(o.exit_code, 2);
  // Both files must be named in one run, so the check has to go on after the first bad scene
  // instead of stopping there.
  EXPECT_NE(o.err.find("scenes/zero.json"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("scenes/one.json"), std::string::npos) << o.err;
}

// Every screen of the game's own scenes at every phone and tablet shape.
TEST_F(Process, CheckLayoutPassesOnTheGamesContent) {
  const Outcome o = tundra("--check-layout", false);
  EXPECT_EQ(o.exit_code, 0) << o.err;
}

// A scene whose "Quit" button is moved over half of "Play": one line per shape names the button,
// the screen and the shape.
TEST_F(Process, CheckLayoutFailsWhenOneButtonCoversAnother) {
  const auto button = [](const char* name, int x) {
    return std::string(R"({"name": ")") + name +
           R"(", "components": [{"type": "RectTransform", "anchored_position": [)" +
           std::to_string(x) +
           R"(, 0], "size_delta": [200, 100]}, {"type": "Image"}, {"type": "Button"}]})";
  };
  write_file(
      dir / "content/scenes/one.json",
      std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"},)") +
          R"( {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1]}],)" +
          R"( "children": [)" + button("Play", 0) + ", " + button("Quit", 100) + "]}," +
          R"( {"name": "Screens", "components": [{"type": "LayoutScreen", "title": "start"}]}]})");
  const Outcome o = tundra("--check-layout");
  EXPECT_EQ(o.exit_code, 2);
  EXPECT_NE(
      o.err.find("one \"start\" at 2048x1536 (9.7-inch 4:3 tablet): Canvas/Quit: overlaps the "
                 "touch target Canvas/Play"),
      std::string::npos)
      << o.err;
  // One line per shape, with normal and with large text; scene 0 has no UI.
  int lines = 0;
  for (size_t at = o.err.find("[layout]"); at != std::string::npos;
       at = o.err.find("[layout]", at + 1))
    ++lines;
  EXPECT_EQ(lines, 14) << o.err;
}

// What --check-content used to pass: an empty scene list, settings that are not JSON, a store page
// that is not https. Each fails it with one line; a start on such a scene list prints one line.
TEST_F(Process, CheckContentRefusesAnEmptySceneListAndBadSettings) {
  struct Case {
    std::string file;
    std::string text;
    std::string says;
  };
  const std::string pages = R"("game": "https://a.example", "other1": "https://b.example")";
  const std::vector<Case> cases = {
      {"scenes.json", R"({"scenes": []})", "lists no scene"},
      {"settings.json", "store pages, please", "not a JSON object"},
      {"settings.json", "{\"store_pages\": {" + pages + R"(, "other2": "http://c.example"}})",
       "store_pages.other2: not an https address"},
  };
  for (const Case& c : cases) {
    const std::string good = read_file(dir / "content" / c.file);
    write_file(dir / "content" / c.file, c.text);
    const Outcome o = tundra("--check-content");
    EXPECT_EQ(o.exit_code, 2) << c.file << ": " << c.text;
    EXPECT_EQ(line_count(o.err), 1) << o.err;
    EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    if (c.file == "scenes.json") {
      const Outcome start = tundra("--headless --max-frames 1 --prefs " + prefs().string());
      EXPECT_EQ(start.exit_code, 2);
      EXPECT_EQ(line_count(start.err), 1) << start.err;
    }
    if (good.empty()) {
      fs::remove(dir / "content" / c.file);
    } else {
      write_file(dir / "content" / c.file, good);
    }
  }
}

// Every screen's command method takes only the commands of its table: a button that sends one
// it does not handle fails the check with one line naming the commands it has.
TEST_F(Process, CheckContentRefusesAButtonCommandItsScreenDoesNotHandle) {
  struct Case {
    const char* type;
    const char* method;
    const char* command;
    bool handled;
  };
  const Case cases[] = {
      {"MainMenu", "Btn", "select", true},
      {"MainMenu", "Btn", "Select", false},
      {"MainMenu", "BtnGun", "Unlock", true},
      {"MainMenu", "BtnGun", "buy", false},
      {"MainMenu", "BtnUpdate", "Power", true},
      {"MainMenu", "BtnUpdate", "power", false},
      {"MainMenu", "Ad", "watchvideo", true},
      {"MainMenu", "Ad", "watchvide", false},
      {"ClearReward", "btn_click", "replay", true},
      {"ClearReward", "btn_click", "next", false},
      {"GameManager", "btn_click", "objective", true},
      {"GameManager", "btn_click", "play", false},
  };
  for (const Case& c : cases) {
    const std::string binding = std::string(R"({"target": "#screen/)") + c.type +
                                R"(", "method": ")" + c.method + R"(", "arg": ")" + c.command +
                                R"("})";
    write_file(dir / "content/scenes/one.json",
               std::string(R"({"objects": [{"id": "screen", "name": "Screen", "components": [)") +
                   R"({"type": ")" + c.type + R"("}, {"type": "Button", "on_click": )" + binding +
                   "}]}]}");
    const std::string what = std::string(c.type) + "." + c.method + " " + c.command;
    const Outcome o = tundra("--check-content");
    if (c.handled) {
      EXPECT_EQ(o.exit_code, 0) << what << ": " << o.err;
      continue;
    }
    EXPECT_EQ(o.exit_code, 2) << what;
    EXPECT_EQ(line_count(o.err), 1) << what << ": " << o.err;
    const std::string says =
        what.substr(0, what.find(' ')) + " has no command \"" + c.command + "\" (it has: ";
    EXPECT_NE(o.err.find(says), std::string::npos) << what << ": " << o.err;
  }
}

// A scene that cannot be built stops the run with the loader's one error line.
TEST_F(Process, SceneThatCannotBeBuiltGivesOneErrorLine) {
  write_file(dir / "content/scenes/zero.json", R"({"objects": [{"name": 3}]})");
  const Outcome o = tundra("--headless --max-frames 3 --prefs " + prefs().string());
  EXPECT_EQ(o.exit_code, 2);
  int errors = 0;
  for (size_t at = o.err.find("error:"); at != std::string::npos; at = o.err.find("error:", at + 1))
    ++errors;
  EXPECT_EQ(errors, 1) << o.err;
}

// A headless or scripted run whose last save failed exits 5 (its progress is not on disk), the log
// saying why; the run itself goes on to its end.
TEST_F(Process, RunWhoseLastSaveFailedExitsFive) {
  write_file(dir / "file.txt", "a file, not a folder");
  const std::string blocked = (dir / "file.txt" / "prefs.json").string();
  for (const std::string& more :
       std::vector<std::string>{"--max-frames 3", "--script " + (dir / "run.txt").string()}) {
    write_file(dir / "run.txt", "frames 3\nexpect-scene 0\n");
    const Outcome o = tundra("--headless --prefs " + blocked + " " + more);
    EXPECT_EQ(o.exit_code, 5) << more << ": " << o.err;
    EXPECT_NE(o.err.find("cannot save " + blocked), std::string::npos) << o.err;
  }
  // A failed expect keeps its own code.
  write_file(dir / "run.txt", "expect-scene 1\n");
  EXPECT_EQ(
      tundra("--headless --prefs " + blocked + " --script " + (dir / "run.txt").string()).exit_code,
      3);
}

// The game's own launch scene opens the menu after one second of game time.
TEST_F(Process, LaunchSceneOpensTheMenuAfterOneSecond) {
  // At 0.02 s a frame, one second is 50 frames. The script looks after 49 frames (0.98 s) and
  // after 51 (1.02 s), which leaves a frame on either side for rounding and for the load itself.
  write_file(dir / "run.txt", "frames 49\nexpect-scene 0\nframes 2\nexpect-scene 1\n");
  const Outcome o = tundra("--headless --frame-dt 0.02 --prefs " + prefs().string() + " --script " +
                               (dir / "run.txt").string(),
                           false);
  EXPECT_EQ(o.exit_code, 0) << o.err;
}

// The game's own ordinary mission 1, opened as the menu would: its title and its total of targets.
TEST_F(Process, OrdinaryMissionOneSetsUpFromTheGamesContent) {
  const fs::path dump = dir / "dump.json";
  write_file(dir / "run.txt", "frames 2\nexpect-scene 2\ndump " + dump.string() + "\n");
  // Missions are counted from zero on the command line, so ordinary:0 is mission 1. The arguments
  // are spelled out because script() would use the test's own content.
  const Outcome o = tundra("--headless --mission ordinary:0 --prefs " + prefs().string() +
                               " --script " + (dir / "run.txt").string(),
                           false);
  ASSERT_EQ(o.exit_code, 0) << o.err;
  const nlohmann::json d = nlohmann::json::parse(read_file(dump));
  // Stays -1 if the dump holds no GameManager, which the check for a total above zero then
  // catches.
  int total = -1;
  std::string title;
  for (const auto& object : d["objects"]) {
    for (const auto& c : object["components"]) {
      // Index 0 is the mission that was opened; the array holds one total per mission.
      if (c["type"] == "GameManager") total = c["totalenemy"][0];
      if (object["path"] == "Canvas/HUD/Title" && c["type"] == "Text") title = c["text"];
    }
  }
  EXPECT_EQ(title, "Alaska chapeter 1");
  EXPECT_GT(total, 0);
  // After two frames nothing has been shot, so the running count must still equal the mission's
  // full total.
  EXPECT_EQ(d["statics"]["GameManager"]["enemcount"], total);
}

}  // namespace
