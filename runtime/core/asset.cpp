/*
 * Holds the content folder as one process-wide string and builds and checks paths relative to it,
 * by text alone.
 */
#include "runtime/core/asset.h"

namespace rt {
namespace {
std::string& root() {
  static std::string r = std::string(TUNDRA_SOURCE_DIR) + "/content";
  return r;
}
}  // namespace

const std::string& content_root() {
  return root();
}
void set_content_root(std::string path) {
  root() = std::move(path);
}
std::string content_path(const std::string& relative) {
  return root() + "/" + relative;
}

bool is_inside_content(const std::string& relative) {
  if (relative.empty() || relative[0] == '/') return false;
  size_t start = 0;
  // `<=` lets the empty part after a trailing slash be tested too; "a/../b" fails at its second
  // part, "a/..b" passes.
  while (start <= relative.size()) {
    const size_t slash = relative.find('/', start);
    const size_t end = slash == std::string::npos ? relative.size() : slash;
    if (relative.compare(start, end - start, "..") == 0) return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

}  // namespace rt
