#pragma once
// Finding objects by a path of names, looking past same-named siblings.

#include <string_view>

#include "runtime/core/object.h"

namespace rt {

// The first descendant of `root` (depth-first) at relative path "a/b/c"; `root` for "". Null if
// none.
Object* find_descendant(const Object& root, std::string_view path);

}  // namespace rt
