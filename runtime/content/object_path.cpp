/*
 * Finds objects by walking slash-separated names down a tree, from one object's children or from
 * the roots of a scene.
 */
#include "runtime/content/object_path.h"

#include <memory>
#include <vector>

#include "runtime/content/content.h"

namespace rt {
namespace {

// A same-named sibling that lacks the rest of the path does not end the search: with two "A"
// objects, "A/B" finds the B under the second.
Object* match(const std::vector<std::unique_ptr<Object>>& candidates, std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& c : candidates) {
    if (c->name() != head) continue;
    if (slash == std::string_view::npos) return c.get();
    if (Object* found = match(c->children(), path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace

Object* find_descendant(const Object& root, std::string_view path) {
  if (path.empty()) return const_cast<Object*>(&root);
  return match(root.children(), path);
}

Object* find_by_path(const Scene& scene, std::string_view path) {
  return path.empty() ? nullptr : match(scene.roots(), path);
}

}  // namespace rt
