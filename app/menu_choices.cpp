/*
 * Checks the mission and gun asked for on the command line against the content, before any scene
 * is built. check_menu_choices picks the mission scene, read_mission_scene reads its JSON and
 * finds the GameManager component, and the lengths of that component's lists set the limits. A
 * failed check leaves one line in error that names the file and the valid range.
 */
#include "app/menu_choices.h"

#include <optional>
#include <vector>

#include "runtime/content/content_file.h"
#include "runtime/content/scene_files.h"

namespace app {
namespace {

// Positions in the scene list, counted from 0. They have to follow the order of that list, or the
// choices are checked against the wrong scene.
constexpr int kOrdinaryMissionScene = 2;
constexpr int kEliteMissionScene = 3;

// The member `key` of `object` when it is an array, else null.
const rt::Json* array_member(const rt::Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_array() ? &*it : nullptr;
}

// The fields of the first GameManager in the objects (and their children), if any.
const rt::Json* find_game_manager(const rt::Json* objects) {
  // Accepts null so that the result of array_member can be passed straight in; this also ends the
  // recursion at an object without children.
  if (!objects) return nullptr;
  for (const rt::Json& object : *objects) {
    if (!object.is_object()) continue;
    if (const rt::Json* components = array_member(object, "components"))
      for (const rt::Json& component : *components)
        if (component.is_object() && component.value("type", "") == "GameManager")
          return &component;
    // Depth first: an object's own components come before its children, and its children before
    // its next sibling. The pointer returned points into the parsed document and is valid only as
    // long as that is.
    if (const rt::Json* found = find_game_manager(array_member(object, "children"))) return found;
  }
  return nullptr;
}

// How many entries the controller's list `field` holds.
int list_size(const rt::Json& manager, const char* field) {
  const rt::Json* list = array_member(manager, field);
  // A missing list counts as empty, so every index into it is refused.
  return list ? static_cast<int>(list->size()) : 0;
}

struct MissionScene {
  std::string file;
  int missions = 0;
  int guns = 0;
};

// The mission scene `index` as its controller sets it up; nothing when it has no controller.
std::optional<MissionScene> read_mission_scene(int index) {
  std::vector<std::string> files;
  std::string error;
  // The list may be shorter than the fixed scene positions expect, so the index is checked before
  // it is used.
  if (!rt::read_scene_list(files, error) || index >= static_cast<int>(files.size()))
    return std::nullopt;
  rt::Json doc;
  if (rt::read_content_json(files[static_cast<size_t>(index)], doc, error) != rt::ReadResult::kOk)
    return std::nullopt;
  if (!doc.is_object()) return std::nullopt;
  const rt::Json* manager = find_game_manager(array_member(doc, "objects"));
  if (!manager) return std::nullopt;
  // Copies the name and the counts out, since manager points into doc, which ends with this
  // function.
  return MissionScene{files[static_cast<size_t>(index)], list_size(*manager, "lvls"),
                      list_size(*manager, "Guns")};
}

std::string range(const MissionScene& scene, int count, const char* what) {
  // An empty list gets its own wording, as the range would otherwise read "0 to -1". With 24
  // missions the line below says "missions 0 to 23".
  if (count == 0) return "content/" + scene.file + " has no " + what;
  return "content/" + scene.file + " has " + what + " 0 to " + std::to_string(count - 1);
}

}  // namespace

bool check_menu_choices(const Options& options, std::string& error) {
  if (!options.mission && !options.gun) return true;
  // A gun given without a mission is checked against the ordinary scene.
  const bool elite = options.mission && options.mission->elite;
  const std::optional<MissionScene> scene =
      read_mission_scene(elite ? kEliteMissionScene : kOrdinaryMissionScene);
  // With no controller to read there are no limits to compare with, so the choice passes and error
  // stays untouched.
  if (!scene) return true;
  if (options.mission && options.mission->index >= scene->missions) {
    error = "--mission: there is no mission " + std::string(elite ? "elite:" : "ordinary:") +
            std::to_string(options.mission->index) + " (" +
            range(*scene, scene->missions, "missions") + ")";
    return false;
  }
  if (options.gun && *options.gun >= scene->guns) {
    error = "--gun: there is no gun " + std::to_string(*options.gun) + " (" +
            range(*scene, scene->guns, "guns") + ")";
    return false;
  }
  return true;
}

}  // namespace app
