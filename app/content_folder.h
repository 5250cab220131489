#pragma once
// Where the game's content folder is: named by $TUNDRA_CONTENT, installed next to the binary, or
// the source tree's for a run from the build tree.

#include <string>

namespace app {

struct ContentSearch {
  std::string folder;  // the folder chosen, empty when none was found
  std::string error;   // one line naming the folders tried, when none was found
};

// The first of: `named` when it is not empty (used as it is, even when missing, so its own error
// names it); `<folder of binary>/../share/tundra/content` when it is a folder; `source_content`
// when it is a folder. `binary` is the game's own path, empty when it is not known.
ContentSearch find_content_folder(const std::string& named, const std::string& binary,
                                  const std::string& source_content);

// Sets the content folder from $TUNDRA_CONTENT, the binary's path (/proc/self/exe) and the source
// tree. False after logging one line when there is none.
bool choose_content_folder();

}  // namespace app
