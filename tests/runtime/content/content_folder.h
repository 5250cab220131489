#pragma once
// A content folder of the test's own, in a fresh temporary directory, made the content root while
// it lives.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/core/asset.h"

namespace content_test {

class ContentFolder {
 public:
  ContentFolder() : previous_(rt::content_root()) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tundra-content-XXXXXX").string();
    if (mkdtemp(pattern.data())) root_ = pattern;
    rt::set_content_root(root_.string());
  }
  ~ContentFolder() {
    rt::set_content_root(previous_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  // Writes `text` to `relative` under the root, creating folders.
  void write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // A scenes.json listing one scene file, and that file.
  void write_scene(const std::string& text) const {
    write("scenes.json", R"({"scenes": ["scenes/test.json"]})");
    write("scenes/test.json", text);
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::string previous_;
  std::filesystem::path root_;
};

}  // namespace content_test
