#pragma once
// The loader of one content file: its objects become free object trees (in no scene, so no hook
// runs) with every component field set from the file.

#include <memory>
#include <string>
#include <vector>

#include "runtime/content/load_session.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"

namespace rt {

// Builds the "objects" of scene document `doc` (read from content file `relative`) into `roots`.
// False with the session's error set; `roots` is then empty.
bool read_scene_objects(const std::string& relative, const Json& doc, LoadSession& session,
                        std::vector<std::unique_ptr<Object>>& roots);

// Builds the one root OBJECT of template document `doc`. Null with the session's error set.
std::unique_ptr<Object> read_template_root(const std::string& relative, const Json& doc,
                                           LoadSession& session);

}  // namespace rt
