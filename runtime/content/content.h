#pragma once
// Scene and template files: loading them into object trees, validating all content, and the state
// dump that scripts and tests read. The file formats are described in docs/content-format.md.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/core/scene.h"

namespace rt {

// Reads content/scenes.json, the scene files by index. False with one logged line on error.
bool load_scene_list();
// How many scenes content/scenes.json lists (0 before a successful load_scene_list()).
int scene_count();

// The engine's SceneBuilder: builds scene `index` into `scene`. The whole file is read and every
// field set before the roots are adopted, so create and enable hooks see finished objects. Reads
// the scene list first if it is not loaded. False with one logged line.
bool build_scene(int index, Scene& scene);

// Reads `text` as scene file `file_name` (a path under the content folder: it names the file in
// error lines and gives the scene its name) and builds it into `scene` as build_scene() does, for
// tools and tests that hold a scene's text rather than a file. False with `error` set to one line
// and `scene` untouched.
bool read_scene_text(std::string_view text, std::string_view file_name, Scene& scene,
                     std::string& error);

// The root of template file content/templates/NAME.json, read once into the engine's template
// store and shared by every later call. Null with one logged line.
Object* load_template(std::string_view name);

// Validates scenes.json, every scene it lists and every template file, built into scenes that run
// no hook and are thrown away. Returns the error lines, one per broken file (empty: all valid).
std::vector<std::string> check_content();

// The state dump scripts write and tests read: scene index, time, time scale, class statics,
// preferences and every object of the live scene in scene order with its component fields.
Json dump_state();
// Writes dump_state() as indented JSON to `path` (folders are created). False with `error` set.
bool write_state_dump(const std::string& path, std::string& error);

// Makes a game class's class-level statics part of every dump, under "statics"/class_name.
// Registering a class again replaces its function.
void register_statics(std::string class_name, std::function<Json()> dump);

// A value inside a dump: keys separated by '.', list elements chosen by "[n]" or "[name]", where
// name matches an element's "path" or "type", as in
// "objects[Canvas/HUD/Counter].components[Text].text". Null when there is no such value.
const Json* dump_value(const Json& dump, std::string_view path);

// The first object in scene order whose path is `path` ("Root/Child"), active or not. Unlike a
// plain name walk it looks past same-named siblings that lack the rest of the path.
Object* find_by_path(const Scene& scene, std::string_view path);

}  // namespace rt
