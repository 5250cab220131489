/*
 * Settles which content folder a run uses. choose_content_folder gathers the environment variable,
 * the binary's path and the source folder, find_content_folder picks among them using nothing but
 * its arguments and the file system, and the result becomes the runtime's content root.
 */
#include "app/content_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "runtime/core/asset.h"
#include "runtime/core/log.h"

namespace app {
namespace {

namespace fs = std::filesystem;

bool is_folder(const fs::path& path) {
  std::error_code ec;
  // The error_code overload does not throw: a path that cannot be examined counts as no folder,
  // and the search moves on.
  return fs::is_directory(path, ec);
}

// The running binary's own path, whatever the working folder or argv[0] say; empty where the
// system does not tell it (the browser).
std::string own_binary() {
  std::error_code ec;
  const fs::path path = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : path.string();
}

}  // namespace

ContentSearch find_content_folder(const std::string& named, const std::string& binary,
                                  const std::string& source_content) {
  if (!named.empty()) return {named, {}};
  std::string tried;
  if (!binary.empty()) {
    // The first parent_path drops the file name, the second the binary's folder: /usr/bin/tundra
    // gives /usr/share/tundra/content.
    const fs::path installed =
        fs::path(binary).parent_path().parent_path() / "share" / "tundra" / "content";
    if (is_folder(installed)) return {installed.string(), {}};
    tried = installed.string() + ", ";
  }
  if (is_folder(source_content)) return {source_content, {}};
  tried += source_content;
  return {{}, "no content folder: tried " + tried + " (set TUNDRA_CONTENT to name one)"};
}

bool choose_content_folder() {
  const char* named = std::getenv("TUNDRA_CONTENT");
  // An unset variable becomes an empty string, so unset and empty both lead to the search.
  const ContentSearch found = find_content_folder(named ? named : "", own_binary(),
                                                  std::string(TUNDRA_SOURCE_DIR) + "/content");
  if (found.folder.empty()) {
    rt::log_error("app", found.error);
    return false;
  }
  rt::set_content_root(found.folder);
  return true;
}

}  // namespace app
