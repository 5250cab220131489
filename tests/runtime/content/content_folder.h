#pragma once
// A content folder of the test's own, in a fresh temporary directory, made the content root while
// it lives.

#include <filesystem>
#include <string>

#include "runtime/core/asset.h"
#include "tests/fixtures/temp_folder.h"

namespace content_test {

class ContentFolder {
 public:
  ContentFolder() : previous_(rt::content_root()) { rt::set_content_root(root().string()); }
  ~ContentFolder() { rt::set_content_root(previous_); }
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  // Writes `text` to `relative` under the root, creating folders.
  void write(const std::string& relative, const std::string& text) const {
    fixtures::write_file(root() / relative, text);
  }
  // A scenes.json listing one scene file, and that file.
  void write_scene(const std::string& text) const {
    write("scenes.json", R"({"scenes": ["scenes/test.json"]})");
    write("scenes/test.json", text);
  }
  const std::filesystem::path& root() const { return folder_.path(); }

 private:
  std::string previous_;
  fixtures::TempFolder folder_{"tundra-content"};
};

}  // namespace content_test
