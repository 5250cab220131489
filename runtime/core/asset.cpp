#include "runtime/core/asset.h"

namespace rt {
namespace {
std::string& root() {
  static std::string r = std::string(TUNDRA_SOURCE_DIR) + "/content";
  return r;
}
}  // namespace

const std::string& content_root() { return root(); }
void set_content_root(std::string path) { root() = std::move(path); }
std::string content_path(const std::string& relative) { return root() + "/" + relative; }

}  // namespace rt
