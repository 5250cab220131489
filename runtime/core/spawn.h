#pragma once
// Copying a template's subtree into a new, free object tree.

#include <memory>

#include "runtime/core/object.h"

namespace rt {

// Copies `templ` and everything below it: names, tags, layers, active flags, local poses,
// components and their declared fields. References that point into the template are remapped to
// the copy; references outside stay. The copy belongs to no scene yet.
std::unique_ptr<Object> clone_tree(const Object& templ);

}  // namespace rt
