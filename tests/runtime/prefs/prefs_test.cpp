/*
 * Exercises a store of integer keys against real files: one Prefs sets values and saves them, and
 * another opened on the same path must read them back. A bad file is dealt with while it is being
 * opened, so those tests write the file first, start a LogCapture next and construct the Prefs
 * last, then check what was logged. Content that does not parse as a store is moved aside and a
 * fresh store takes its place, while a path that is no acceptable file is refused and cannot be
 * saved to. Further tests kill a process in the middle of saving, derive the default path from the
 * environment and install a store as the global one.
 */
#include "runtime/prefs/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "runtime/core/log.h"
#include "tests/fixtures/temp_folder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

using fixtures::read_file;
using fixtures::write_file;

// A fresh empty folder per test, removed afterwards; `store` is the prefs file inside it.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.made());
    folder_ = temp_.path();
    // Only the path is set here; no file exists until a test writes or saves one, so each test
    // chooses the state it opens.
    store_ = (folder_ / "prefs.json").string();
  }

  // The names in the folder other than the store itself.
  std::vector<std::string> others() const {
    std::vector<std::string> names;
    // Whole paths are compared, which works because store_ is built from the same folder_ that is
    // iterated. Leftover temporary files and kept damaged copies both show up here.
    for (const auto& entry : fs::directory_iterator(folder_))
      if (entry.path() != store_) names.push_back(entry.path().filename().string());
    return names;
  }

  fixtures::TempFolder temp_{"tundra-prefs"};
  fs::path folder_;
  std::string store_;
};

// get_int gives 0 both for a missing key and for a stored 0, so has_key is the one way to tell
// them apart. Reading must not create the key either.
TEST_F(PrefsTest, AbsentKeyReadsZeroAndIsNotAKey) {
  Prefs p(store_);
  EXPECT_EQ(p.get_int("CoinsAded"), 0);
  EXPECT_FALSE(p.has_key("CoinsAded"));
  p.set_int("CoinsAded", 0);
  EXPECT_TRUE(p.has_key("CoinsAded"));
}

TEST_F(PrefsTest, SavedValuesReachAFreshStoreIncludingExtremes) {
  {
    Prefs p(store_);
    p.set_int("CoinsAded", 1050);
    p.set_int("Unlock12", 1);
    p.set_int("unlock", 7);
    p.set_int("min", INT_MIN);
    p.set_int("max", INT_MAX);
    p.set_int("negative", -500);
    p.set_int("unlock", 1);  // overwrite keeps the last value
    ASSERT_TRUE(p.save());
  }
  // The first store has gone out of scope, so these values can come from the file alone.
  Prefs fresh(store_);
  EXPECT_EQ(fresh.get_int("CoinsAded"), 1050);
  EXPECT_EQ(fresh.get_int("Unlock12"), 1);
  EXPECT_EQ(fresh.get_int("unlock"), 1);
  EXPECT_EQ(fresh.get_int("Unlock"), 0);  // keys are case-sensitive
  EXPECT_EQ(fresh.get_int("min"), INT_MIN);
  EXPECT_EQ(fresh.get_int("max"), INT_MAX);
  EXPECT_EQ(fresh.get_int("negative"), -500);
  // Six distinct keys were set: the second write to "unlock" adds none, and neither may the lookup
  // of "Unlock" above.
  EXPECT_EQ(fresh.values().size(), 6u);
  EXPECT_TRUE(others().empty()) << "no temporary file is left behind";
}

TEST_F(PrefsTest, FileHasOneKeyPerLineInKeyOrder) {
  Prefs p(store_);
  // Set in reverse order on purpose, so output in insertion order would fail the comparison below,
  // which also fixes the indentation and the final line break.
  p.set_int("b", 2);
  p.set_int("a", -1);
  ASSERT_TRUE(p.save());
  EXPECT_EQ(read_file(store_), "{\n  \"a\": -1,\n  \"b\": 2\n}\n");
}

TEST_F(PrefsTest, DeletedKeysStayDeletedAfterSave) {
  {
    Prefs p(store_);
    p.set_int("gunbuy0", 1);
    p.set_int("gunbuy1", 1);
    p.set_int("zoom", 1);
    p.delete_key("gunbuy1");
    // Deleting a key that was never set must be harmless and must not stop the save.
    p.delete_key("never-written");
    ASSERT_TRUE(p.save());
  }
  {
    Prefs p(store_);
    EXPECT_TRUE(p.has_key("gunbuy0"));
    EXPECT_FALSE(p.has_key("gunbuy1"));
    p.delete_all();
    ASSERT_TRUE(p.save());
  }
  EXPECT_TRUE(Prefs(store_).values().empty());
}

TEST_F(PrefsTest, MissingFileIsAnEmptyStoreWithoutError) {
  LogCapture log;
  Prefs p(store_);
  EXPECT_TRUE(p.values().empty());
  EXPECT_EQ(log.count("error"), 0);
  EXPECT_FALSE(fs::exists(store_)) << "opening alone writes nothing";
}

// One file content that must not load as a store. The name becomes part of the test's name, so it
// has to be unique and made of letters, digits or underscores.
struct Damage {
  const char* name;
  std::string bytes;
};

// googletest finds this through argument-dependent lookup and prints the name instead of dumping
// the struct's bytes.
void PrintTo(const Damage& c, std::ostream* out) {
  *out << c.name;
}

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one PrefsTest already has.
class DamagedFileTest : public PrefsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, IsKeptAsideLoggedAndReplacedByAFreshStore) {
  const std::string bytes = GetParam().bytes;
  write_file(store_, bytes);
  LogCapture log;
  Prefs p(store_);

  EXPECT_TRUE(p.values().empty());
  std::vector<std::string> aside = others();
  ASSERT_EQ(aside.size(), 1u);
  // rfind starting at position 0 can match only at the start, so this is a prefix test; the rest
  // of the name is left open.
  EXPECT_EQ(aside[0].rfind("prefs.json.damaged-", 0), 0u) << aside[0];
  const fs::path kept = folder_ / aside[0];
  EXPECT_EQ(read_file(kept), bytes);
  EXPECT_FALSE(fs::exists(store_));

  ASSERT_EQ(log.count("error"), 1);
  EXPECT_EQ(log.count(store_), 1);
  EXPECT_EQ(log.count(kept.string()), 1) << "the error names where the file went";

  p.set_int("CoinsAded", 100);
  ASSERT_TRUE(p.save());
  EXPECT_EQ(Prefs(store_).get_int("CoinsAded"), 100);
  EXPECT_EQ(read_file(kept), bytes) << "saving leaves the kept copy alone";
  // Still one error: neither the save nor reopening the fresh file has added another.
  EXPECT_EQ(log.count("error"), 1);
}

// The integer limits are missed by exactly one: 2147483648 is INT_MAX + 1 and -2147483649 is
// INT_MIN - 1. A float is damage even when it is whole, as with 1.0. In GoodThenBad the valid "a"
// is dropped along with "b", since one bad value condemns the whole file.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedFileTest,
                         ::testing::Values(Damage{"Garbage", "\x01\xffnot json at all"},
                                           Damage{"Empty", ""},
                                           Damage{"Truncated", "{\n  \"CoinsAded\": 100,\n  \"Unl"},
                                           Damage{"Array", "[1, 2, 3]"}, Damage{"Number", "42"},
                                           Damage{"StringValue", "{\"CoinsAded\": \"100\"}"},
                                           Damage{"FloatValue", "{\"CoinsAded\": 1.5}"},
                                           Damage{"IntegralFloat", "{\"CoinsAded\": 1.0}"},
                                           Damage{"BoolValue", "{\"power\": true}"},
                                           Damage{"NestedValue", "{\"power\": {\"x\": 1}}"},
                                           Damage{"AboveInt32", "{\"CoinsAded\": 2147483648}"},
                                           Damage{"BelowInt32", "{\"CoinsAded\": -2147483649}"},
                                           Damage{"GoodThenBad", "{\"a\": 1, \"b\": 2147483648}"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, SecondDamagedFileNeverOverwritesTheFirstKeptCopy) {
  write_file(store_, "first damage");
  Prefs first(store_);
  // Opening the first store moved its file away, so this creates a new file at the same path. The
  // two kept copies are made in quick succession and still need different names.
  write_file(store_, "second damage");
  Prefs second(store_);

  std::vector<std::string> aside = others();
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents;
  for (const auto& name : aside)
    contents.push_back(read_file(folder_ / name));
  // Directory iteration has no defined order, so the contents are sorted before they are compared.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
}

TEST_F(PrefsTest, KeyWithALineBreakStaysOnTheOneErrorLine) {
  // The doubled backslash puts the JSON escape \n into the file, so the parsed key holds a real
  // line break. The log has to escape it again to stay on one line.
  write_file(store_, "{\"Coins\\nAded\": 1.5}");
  LogCapture log;
  Prefs p(store_);
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& line = log.lines()[0];
  EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  EXPECT_NE(line.find("the value of \"Coins\\nAded\" is not a 32-bit integer"), std::string::npos)
      << line;
}

// What is not a regular store file (a folder, a FIFO, a device behind a link, a file past the
// limit) is refused with one line and left exactly as it is: no read without end, no rename, no
// save over it.
TEST_F(PrefsTest, AnythingButARegularFileWithinTheLimitIsRefusedAndLeftAlone) {
  // `what` serves as both file name and failure label, `make` creates the entry at the given path,
  // and `says` is a phrase the refusal must contain.
  struct Case {
    std::string what;
    std::function<void(const std::string&)> make;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"folder", [](const std::string& at) { fs::create_directory(at); }, "is a directory"},
      {"fifo", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, "a FIFO"},
      {"device", [](const std::string& at) { fs::create_symlink("/dev/zero", at); },
       "a character device"},
      {"large",
       [](const std::string& at) {
         // An otherwise valid empty object of kMaxBytes + 2 bytes, so size is the only ground for
         // refusing it.
         write_file(at, "{" + std::string(Prefs::kMaxBytes, ' ') + "}");
       },
       "larger than"},
  };
  for (const Case& c : cases) {
    const std::string at = (folder_ / c.what).string();
    c.make(at);
    // symlink_status does not follow links: the device case is seen as a link, and a save that
    // replaced the link with a file would change the type.
    const fs::file_status before = fs::symlink_status(at);
    LogCapture log;
    Prefs p(at);
    EXPECT_EQ(log.count("error"), 1) << c.what;
    EXPECT_NE(p.refused().find(c.says), std::string::npos) << c.what << ": " << p.refused();
    p.set_int("CoinsAded", 5);
    EXPECT_FALSE(p.save()) << c.what;
    EXPECT_EQ(fs::symlink_status(at).type(), before.type()) << c.what;
    // Removes the link itself, not /dev/zero. Clearing the entry before the next case leaves only
    // strays for others() to find; front() is evaluated only if that check fails, when the list is
    // not empty.
    fs::remove_all(at);
    EXPECT_TRUE(others().empty()) << c.what << ": renamed or wrote " << others().front();
  }
}

TEST_F(PrefsTest, StoreBehindALinkIsReadAndSavedThroughTheLink) {
  const fs::path real = folder_ / "real.json";
  write_file(real, R"({"CoinsAded": 7})");
  fs::create_symlink(real, store_);
  Prefs p(store_);
  EXPECT_EQ(p.get_int("CoinsAded"), 7);
  p.set_int("CoinsAded", 9);
  ASSERT_TRUE(p.save());
  // Renaming a new file over store_ would replace the link and leave real.json at 7, so both the
  // link and its target are checked.
  EXPECT_TRUE(fs::is_symlink(store_));
  EXPECT_EQ(Prefs(real.string()).get_int("CoinsAded"), 9);
}

// A repeated key is not damage: the file is still accepted, with a warning, and 2 wins over the
// earlier 1.
TEST_F(PrefsTest, RepeatedKeyIsLoggedAndTheLastValueCounts) {
  write_file(store_, R"({"CoinsAded": 1, "Unlock0": 1, "CoinsAded": 2})");
  LogCapture log;
  Prefs p(store_);
  EXPECT_EQ(p.get_int("CoinsAded"), 2);
  EXPECT_EQ(log.count("warning"), 1);
  EXPECT_EQ(log.count("\"CoinsAded\" more than once"), 1);
  EXPECT_TRUE(p.refused().empty());
}

TEST_F(PrefsTest, SaveCreatesMissingFolders) {
  std::string deep = (folder_ / "a" / "b" / "prefs.json").string();
  Prefs p(deep);
  p.set_int("Unlockj3", 1);
  ASSERT_TRUE(p.save());
  EXPECT_EQ(Prefs(deep).get_int("Unlockj3"), 1);
}

TEST_F(PrefsTest, SaveFailureLogsAndKeepsValues) {
  // A regular file stands where a folder is needed, so the missing folders cannot be created
  // whatever the user's permissions.
  write_file(folder_ / "file.txt", "a file, not a folder");
  std::string impossible = (folder_ / "file.txt" / "sub" / "prefs.json").string();
  Prefs p(impossible);
  p.set_int("CoinsAded", 300);
  // Started after the store was opened, so the single error counted below comes from save().
  LogCapture log;
  EXPECT_FALSE(p.save());
  EXPECT_EQ(log.count("error"), 1);
  EXPECT_EQ(log.count(impossible), 1);
  EXPECT_EQ(p.get_int("CoinsAded"), 300);
}

// A child saves an ever-growing counter in a tight loop and is killed at a random instant: the file
// left behind must be whole, hold one of the child's saves, and not be reported damaged.
TEST_F(PrefsTest, KillDuringSaveLeavesAWholeStore) {
  // The fixed seed repeats the same delays on each run, though which save gets interrupted still
  // depends on scheduling.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delay_us(200, 15000);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    {
      // Gives each round a whole file to start from, so a child killed before its first save
      // leaves 0 and 0, which still passes the checks below.
      Prefs seed(store_);
      seed.delete_all();
      seed.set_int("counter", 0);
      seed.set_int("twice", 0);
      ASSERT_TRUE(seed.save());
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      alarm(30);  // never outlives a parent that failed to kill it
      log_set_stderr_level(LogLevel::kError);
      Prefs p(store_);
      // The bound keeps 2 * i within int: the largest i is 1073741822, which doubles to
      // 2147483644.
      for (int i = 1; i < INT_MAX / 2; ++i) {
        p.set_int("counter", i);
        p.set_int("twice", 2 * i);
        p.save();
      }
      // Leaves without unwinding the test; returning would run the fixture's cleanup in the child
      // and delete the folder the parent is still using.
      _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    // Waiting for the child ensures that nothing writes to the folder any more when the survivor
    // opens it.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    LogCapture log;
    Prefs survivor(store_);
    EXPECT_EQ(log.count("error"), 0);
    int counter = survivor.get_int("counter");
    EXPECT_GE(counter, 0);
    EXPECT_EQ(survivor.get_int("twice"), 2 * counter) << "both keys come from one save";
    EXPECT_EQ(survivor.values().size(), 2u);
    for (const auto& name : others())
      EXPECT_EQ(name, "prefs.json.tmp") << "only an unfinished temporary file may be left";
    ASSERT_TRUE(survivor.save());
    EXPECT_TRUE(others().empty()) << "the next save consumes a leftover temporary file";
  }
}

// nullopt means the variable is unset, which is a different case from one set to an empty string.
struct PathCase {
  const char* name;
  std::optional<std::string> xdg_data_home;
  std::optional<std::string> home;
  std::string expected;
};

void PrintTo(const PathCase& c, std::ostream* out) {
  *out << c.name;
}

// The environment belongs to the whole process, so both variables are put back after each case for
// the tests that follow.
class DefaultPathTest : public ::testing::TestWithParam<PathCase> {
 protected:
  void SetUp() override {
    save("XDG_DATA_HOME", xdg_);
    save("HOME", home_);
  }
  void TearDown() override {
    set("XDG_DATA_HOME", xdg_);
    set("HOME", home_);
  }
  static void save(const char* name, std::optional<std::string>& slot) {
    // An unset variable leaves the slot empty, which set() later turns into unsetenv. The value is
    // copied because a later setenv may invalidate the pointer from getenv.
    if (const char* value = std::getenv(name)) slot = value;
  }
  static void set(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  std::optional<std::string> xdg_, home_;
};

TEST_P(DefaultPathTest, FollowsTheDataHomeConvention) {
  set("XDG_DATA_HOME", GetParam().xdg_data_home);
  set("HOME", GetParam().home);
  EXPECT_EQ(default_prefs_path(), GetParam().expected);
}

// An absolute XDG_DATA_HOME wins. When it is unset, empty or relative, HOME with .local/share is
// used, so "data" is ignored in favour of /home/u/.local/share. With neither variable the path is
// relative to the working directory.
INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultPathTest,
    ::testing::Values(
        PathCase{"DataHome", "/data", "/home/u", "/data/tundra/prefs.json"},
        PathCase{"NoDataHome", std::nullopt, "/home/u", "/home/u/.local/share/tundra/prefs.json"},
        PathCase{"EmptyDataHome", "", "/home/u", "/home/u/.local/share/tundra/prefs.json"},
        PathCase{"RelativeDataHome", "data", "/home/u", "/home/u/.local/share/tundra/prefs.json"},
        PathCase{"Nothing", std::nullopt, std::nullopt, "prefs.json"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, SetPrefsInstallsAndUninstalls) {
  Prefs store(store_);
  set_prefs(&store);
  EXPECT_TRUE(has_prefs());
  prefs().set_int("zoom", 1);
  EXPECT_EQ(store.get_int("zoom"), 1);
  // Uninstalled before `store` goes out of scope, since the global access refers to this very
  // object, as the read through `store` above shows.
  set_prefs(nullptr);
  EXPECT_FALSE(has_prefs());
}

}  // namespace
}  // namespace rt
