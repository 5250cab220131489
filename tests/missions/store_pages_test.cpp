// Store pages: the addresses in the settings file, and opening them: https only, handed to
// xdg-open as one argument with no shell in between, and only logged in runs without a browser.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "missions/store_pages.h"
#include "runtime/core/log.h"
#include "runtime/platform/open_url.h"
#include "tests/fixtures/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class StorePages : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.made());
    dir = folder.path();
    const char* path = std::getenv("PATH");
    // Copied into a string at once: the pointer from getenv may go stale at the next setenv, and a
    // null one must not reach std::string.
    old_path = path ? path : "";
  }
  void TearDown() override {
    // The mode and PATH belong to the whole process, so without this a launch test would leave
    // later tests starting programs.
    rt::set_open_url_mode(rt::OpenUrlMode::kLogOnly);
    ::setenv("PATH", old_path.c_str(), 1);
  }
  std::string write(const std::string& name, const std::string& text) {
    // The unnamed stream closes at the end of this statement, so the text is on disk, and a script
    // is no longer open for writing, before anyone uses the path.
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  // Puts a stand-in xdg-open first on PATH that writes its argument count and first argument into
  // "opened" (through a temporary file, so a reader never sees half of it).
  void install_fake_xdg_open() {
    const std::string out = (dir / "opened").string();
    // For one argument U the script records "1", a newline and U. The folder's path stands in
    // single quotes in the script, so it must not contain one itself.
    const std::string script = write("xdg-open",
                                     "#!/bin/sh\n"
                                     "printf '%s\\n%s' \"$#\" \"$1\" > '" +
                                         out +
                                         ".tmp'\n"
                                         "mv '" +
                                         out + ".tmp' '" + out + "'\n");
    // A file written by ofstream is not executable, and the search along PATH needs it to be.
    fs::permissions(script, fs::perms::owner_all);
    ::setenv("PATH", (dir.string() + ":" + old_path).c_str(), 1);
  }
  // What the stand-in recorded, once it has run (empty if it never does).
  std::string wait_for_opened() {
    // Polls for at most 1000 x 10 ms = 10 s and stops as soon as the file appears. If it never
    // does, the stream below fails to open and the result is empty.
    for (int i = 0; i < 1000 && !fs::exists(dir / "opened"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(dir / "opened");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fixtures::TempFolder folder{"tundra-pages"};
  fs::path dir;
  std::string old_path;
};

struct UrlCase {
  const char* url;
  bool accepted;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of UrlCase;
// otherwise a failing case is shown as raw bytes.
void PrintTo(const UrlCase& c, std::ostream* out) {
  *out << '"' << c.url << '"';
}

class OpenUrl : public StorePages, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(OpenUrl, AcceptsOnlyHttpsAddresses) {
  rt::LogCapture log;
  EXPECT_EQ(rt::open_url(GetParam().url), GetParam().accepted);
  // Exactly one line for either outcome. This also catches the address with a newline in it, whose
  // second half must not become a log line of its own.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.count("refused"), GetParam().accepted ? 0 : 1);
  EXPECT_EQ(log.count("would open"), GetParam().accepted ? 1 : 0);
}

// The refused ones each break one rule: another scheme, no host after the slashes, capitals in the
// scheme, a blank or newline anywhere, or text before the scheme. The & and ; of a query are
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenUrl,
    ::testing::Values(
        UrlCase{"https://store.example/apps/tundra", true},
        UrlCase{"https://store.example/a?id=1&b=c;d", true},
        UrlCase{"http://store.example/apps/tundra", false}, UrlCase{"file:///etc/passwd", false},
        UrlCase{"javascript:alert(1)", false}, UrlCase{"", false}, UrlCase{"https://", false},
        UrlCase{"https:///etc/passwd", false}, UrlCase{"HTTPS://store.example", false},
        UrlCase{" https://store.example", false}, UrlCase{"https://store.example/a b", false},
        UrlCase{"https://store.example/\n[platform] forged line", false},
        UrlCase{"--help https://store.example", false}));

TEST_F(StorePages, ARefusedAddressIsLoggedOnOneSafeLine) {
  rt::LogCapture log;
  // 24 characters and 500 more make 524, so a line under 300 shows that the address was cut as
  // well as its newline replaced or dropped.
  rt::open_url("javascript:x\nsecond line" + std::string(500, 'a'));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos);
  EXPECT_LT(log.lines()[0].size(), 300u);
}

TEST_F(StorePages, LaunchHandsTheAddressToXdgOpenAsOneArgumentWithoutAShell) {
  install_fake_xdg_open();
  rt::set_open_url_mode(rt::OpenUrlMode::kLaunch);
  // A shell would split this at the ; and run touch, with ${IFS} giving the blank that open_url
  // would refuse if written out. The backquotes, $( ), quotes and | are further characters a shell
  // would act on.
  const std::string url = "https://store.example/a;touch${IFS}shell-ran&b=`id`$(id)'\"|x";
  EXPECT_TRUE(rt::open_url(url));
  EXPECT_EQ(wait_for_opened(), "1\n" + url);
  // touch would create the file in the child's working folder, so both likely places are checked,
  // after the wait has given the child time to run.
  EXPECT_FALSE(fs::exists("shell-ran"));
  EXPECT_FALSE(fs::exists(dir / "shell-ran"));
}

TEST_F(StorePages, LaunchStartsNothingForARefusedAddress) {
  install_fake_xdg_open();
  rt::set_open_url_mode(rt::OpenUrlMode::kLaunch);
  EXPECT_FALSE(rt::open_url("http://store.example"));
  // A launch that does not happen cannot be waited for, so an accepted address follows to give the
  // wait an end. A record of the first address would fail the comparison.
  EXPECT_TRUE(rt::open_url("https://store.example/after"));
  EXPECT_EQ(wait_for_opened(), "1\nhttps://store.example/after");  // the only run
}

TEST_F(StorePages, LaunchWithoutXdgOpenLogsAndGoesOn) {
  // qemu's user-mode emulator runs a spawned child without the memory it shares with its parent,
  // so the child's failed exec never reaches posix_spawnp (the arm64 test preset sets this).
  if (std::getenv("TUNDRA_UNDER_QEMU"))
    GTEST_SKIP() << "under qemu a spawn whose program is missing looks started";
  ::setenv("PATH", dir.string().c_str(), 1);  // an empty folder
  rt::set_open_url_mode(rt::OpenUrlMode::kLaunch);
  rt::LogCapture log;
  EXPECT_FALSE(rt::open_url("https://store.example/apps/tundra"));
  EXPECT_EQ(log.count("cannot start xdg-open"), 1);
}

// The url field also picks the branch of the test: text means success with no error, an empty one
// means that the error must contain the last field.
struct SettingsCase {
  const char* name;
  const char* json;   // null: no file
  const char* url;    // expected for "game"; "" when refused
  const char* error;  // part of the error line when refused
};

void PrintTo(const SettingsCase& c, std::ostream* out) {
  *out << c.name;
}

class SettingsFile : public StorePages, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsFile, GivesOnlyHttpsAddresses) {
  const SettingsCase c = GetParam();
  const std::string path = c.json ? write("settings.json", c.json) : (dir / "none.json").string();
  std::string error;
  EXPECT_EQ(game::read_store_page(path, game::kOwnPage, error), c.url);
  if (*c.url) {
    EXPECT_EQ(error, "");
  } else {
    // Only a part is compared, so the message may carry more around it, and the whole of it is
    // printed on failure.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// The cases fail at successive depths: no file, no JSON, no store_pages, no such key, a value that
// is no string, a string that is not https. A number is reported as missing, just like an absent
// key. The names become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFile,
    ::testing::Values(SettingsCase{"Valid",
                                   R"({"store_pages": {"game": "https://store.example/own"}})",
                                   "https://store.example/own", ""},
                      SettingsCase{"Http",
                                   R"({"store_pages": {"game": "http://store.example/own"}})", "",
                                   "store_pages.game: not an https address"},
                      SettingsCase{"NotAString", R"({"store_pages": {"game": 7}})", "",
                                   "store_pages.game: missing"},
                      SettingsCase{"NoKey", R"({"store_pages": {"other1": "https://a.example"}})",
                                   "", "store_pages.game: missing"},
                      SettingsCase{"NoPages", R"({"font": "x.ttf"})", "", "store_pages: missing"},
                      SettingsCase{"NotJson", "{store_pages", "", "not a JSON object"},
                      SettingsCase{"NoFile", nullptr, "", "cannot be read"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StorePages, TheShippedSettingsNameThreeHttpsPages) {
  std::string error;
  // Reads the real file in the source tree, so an edit to the game's settings can fail this test.
  EXPECT_TRUE(game::check_store_pages(TUNDRA_SOURCE_DIR "/content/settings.json", error)) << error;
}

TEST_F(StorePages, ABadPageInTheSettingsOpensNothing) {
  // Only other1 is bad, between two good pages: one bad page must fail the whole check, and the
  // error must name that page.
  const std::string path = write("settings.json",
                                 R"({"store_pages": {"game": "https://store.example/own",
                                     "other1": "http://store.example/first",
                                     "other2": "https://store.example/second"}})");
  std::string error;
  EXPECT_FALSE(game::check_store_pages(path, error));
  EXPECT_NE(error.find("store_pages.other1"), std::string::npos);
}

}  // namespace
