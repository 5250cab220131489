// Where the game finds its content: a named folder, the installed one beside the binary, or the
// source tree's, in that order.

#include "app/content_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/fixtures/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Both the installed and the source folder exist for all four cases, so the expected value shows
// which one is preferred, not merely which one is present.
TEST(ContentSearch, ChoosesInOrder) {
  fixtures::TempFolder folder("tundra-content-folder");
  ASSERT_TRUE(folder.made());
  const fs::path prefix = folder.path() / "prefix";
  // The installed folder is reached from the binary's path by going up two levels:
  // prefix/bin/tundra gives prefix/share/tundra/content. No file is created at that binary path,
  // so the search must work from the path alone.
  const std::string installed = (prefix / "share/tundra/content").string();
  const std::string source = (folder.path() / "source/content").string();
  // Never created: the first case expects this path back with an empty error, so a named folder
  // that is missing must not fall through to the others.
  const std::string missing = (folder.path() / "nowhere/content").string();
  fs::create_directories(installed);
  fs::create_directories(source);
  const std::string binary = (prefix / "bin/tundra").string();
  // The same two steps up lead to build/share/tundra/content, which does not exist, so the search
  // moves on to the source folder.
  const std::string build_binary = (folder.path() / "build/app/tundra").string();

  struct Case {
    const char* what;
    std::string named, binary, source, expected;
  };
  const Case cases[] = {
      {"a named folder wins, even a missing one", missing, binary, source, missing},
      {"installed beside the binary", "", binary, source, installed},
      {"a build-tree binary uses the source tree", "", build_binary, source, source},
      {"an unknown binary path uses the source tree", "", "", source, source},
  };
  for (const Case& c : cases) {
    const app::ContentSearch found = app::find_content_folder(c.named, c.binary, c.source);
    EXPECT_EQ(found.folder, c.expected) << c.what;
    EXPECT_EQ(found.error, "") << c.what;
  }
}

// Neither candidate is created here, so the search must return an empty folder and an error
// holding both paths on one line.
TEST(ContentSearch, NoneFoundNamesEveryFolderTried) {
  fixtures::TempFolder folder("tundra-content-folder");
  ASSERT_TRUE(folder.made());
  const fs::path binary = folder.path() / "bin/tundra";
  const std::string source = (folder.path() / "source/content").string();
  const app::ContentSearch found = app::find_content_folder("", binary.string(), source);
  EXPECT_EQ(found.folder, "");
  EXPECT_NE(found.error.find((folder.path() / "share/tundra/content").string()), std::string::npos)
      << found.error;
  EXPECT_NE(found.error.find(source), std::string::npos) << found.error;
  EXPECT_EQ(found.error.find('\n'), std::string::npos);
}

}  // namespace
