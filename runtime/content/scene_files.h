#pragma once
// Reading content/scenes.json and the scene files it lists.

#include <memory>
#include <string>
#include <vector>

#include "runtime/content/load_session.h"
#include "runtime/core/object.h"

namespace rt {

// "scenes.json": the list of scene files, relative to the content root.
inline constexpr const char* kSceneListFile = "scenes.json";

// Reads the scene list into `files`. False with `error` set to one line.
bool read_scene_list(std::vector<std::string>& files, std::string& error);

// Builds scene file `relative` into free object trees. False with the session's error set.
bool read_scene_file(const std::string& relative, LoadSession& session,
                     std::vector<std::unique_ptr<Object>>& roots);

}  // namespace rt
