/*
 * Turns the scene list and its JSON scene files into live objects. The list is kept with the
 * content root it came from; a build reads it again if the root has changed or the last read
 * failed. A scene is parsed into free object trees through a load session on the engine's template
 * store, and handed over in one step after the whole file has been read. A failure therefore stops
 * before the scene is touched, and its reason goes to the log or to the caller's error string.
 */
#include "runtime/content/scene_files.h"

#include <filesystem>

#include "runtime/content/content.h"
#include "runtime/content/content_file.h"
#include "runtime/content/file_reader.h"
#include "runtime/content/template_store.h"
#include "runtime/core/asset.h"
#include "runtime/core/log.h"

namespace rt {
namespace {

// The list read last, and the content root it was read from.
struct SceneList {
  // Compared with content_root() at use, so a list read under another folder is not taken for the
  // current one.
  std::string root;
  std::vector<std::string> files;
  bool loaded = false;
};

SceneList& scene_list() {
  static SceneList list;
  return list;
}

// Judges the text of the path and does not look at the disk: "levels/a.json" passes,
// "levels/a.txt" and "../a.json" do not.
bool is_relative_json_path(const std::string& path) {
  const std::filesystem::path p(path);
  if (p.is_absolute() || p.extension() != ".json") return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

// Every field is set by now; adopting runs the create and enable hooks, once every object of the
// scene is in place and marked active.
void adopt_scene(const std::string& file, std::vector<std::unique_ptr<Object>> roots,
                 Scene& scene) {
  // The name is set before adoption so the create hooks can read it; "levels/intro.json" gives
  // "intro".
  scene.name = std::filesystem::path(file).stem().string();
  scene.adopt_all(std::move(roots));
}

bool check_entries(const Json& list, std::string& error) {
  const std::string label = content_label(kSceneListFile);
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = label + ": scenes[" + std::to_string(i) + "]: ";
    if (!list[i].is_string()) {
      error = at + "expected a file name";
      return false;
    }
    if (!is_relative_json_path(list[i].get<std::string>())) {
      error = at + "expected a .json file under the content folder";
      return false;
    }
  }
  return true;
}

}  // namespace

bool read_scene_list(std::vector<std::string>& files, std::string& error) {
  const std::string label = content_label(kSceneListFile);
  Json doc;
  switch (read_content_json(kSceneListFile, doc, error)) {
    case ReadResult::kMissing:
      error = label + ": does not exist";
      return false;
    case ReadResult::kBroken:
      return false;
    case ReadResult::kOk:
      break;
  }
  if (!doc.is_object()) {
    error = label + ": expected {\"scenes\": [...]}";
    return false;
  }
  // Unknown keys are refused before the lookup, so a misspelt "scene" is reported by name and not
  // as a missing list.
  for (const auto& [key, value] : doc.items()) {
    if (key != "scenes") {
      error = one_line(label + ": unknown key \"" + key + "\"");
      return false;
    }
  }
  const auto it = doc.find("scenes");
  if (it == doc.end() || !it->is_array()) {
    error = label + ": \"scenes\" must be a list of file names";
    return false;
  }
  if (it->empty()) {
    error = label + ": \"scenes\" lists no scene (the game opens scene 0 first)";
    return false;
  }
  if (!check_entries(*it, error)) return false;
  // `files` is written only here, so a failed read leaves the caller's list as it was.
  files = it->get<std::vector<std::string>>();
  return true;
}

bool read_scene_file(const std::string& relative, LoadSession& session,
                     std::vector<std::unique_ptr<Object>>& roots) {
  Json doc;
  std::string error;
  switch (read_content_json(relative, doc, error)) {
    case ReadResult::kMissing:
      return session.fail(content_label(relative) + ": does not exist (listed in " +
                          content_label(kSceneListFile) + ")");
    case ReadResult::kBroken:
      return session.fail(error);
    case ReadResult::kOk:
      break;
  }
  return read_scene_objects(relative, doc, session, roots);
}

bool load_scene_list() {
  SceneList& list = scene_list();
  // Drops the old list before reading. The root is recorded even if the read fails, but `loaded`
  // stays false, so the next build tries again.
  list = SceneList{content_root(), {}, false};
  std::string error;
  if (!read_scene_list(list.files, error)) {
    list.files.clear();
    log_error("content", error);
    return false;
  }
  list.loaded = true;
  return true;
}

int scene_count() {
  const SceneList& list = scene_list();
  // Counts without loading: 0 until a list has been read under the current root.
  return list.loaded && list.root == content_root() ? static_cast<int>(list.files.size()) : 0;
}

bool build_scene(int index, Scene& scene) {
  const SceneList& list = scene_list();
  if ((!list.loaded || list.root != content_root()) && !load_scene_list()) return false;
  // With three files, index 3 fails and the message says "scenes 0 to 2".
  if (index < 0 || index >= static_cast<int>(list.files.size())) {
    const std::string range = list.files.empty()
                                  ? "the list is empty"
                                  : "scenes 0 to " + std::to_string(list.files.size() - 1);
    log_error("content", content_label(kSceneListFile) + ": there is no scene " +
                             std::to_string(index) + " (" + range + ")");
    return false;
  }
  const std::string& file = list.files[static_cast<size_t>(index)];
  LoadSession session(engine_templates());
  // The trees belong to this vector until adoption, so an early return frees them and leaves
  // `scene` as it was.
  std::vector<std::unique_ptr<Object>> roots;
  if (!read_scene_file(file, session, roots)) {
    log_error("content", session.error);
    return false;
  }
  adopt_scene(file, std::move(roots), scene);
  return true;
}

bool read_scene_text(std::string_view text, std::string_view file_name, Scene& scene,
                     std::string& error) {
  const std::string file(file_name);
  Json doc;
  if (!parse_content_json(file, text, doc, error)) return false;
  LoadSession session(engine_templates());
  std::vector<std::unique_ptr<Object>> roots;
  if (!read_scene_objects(file, doc, session, roots)) {
    error = session.error;
    return false;
  }
  adopt_scene(file, std::move(roots), scene);
  error.clear();
  return true;
}

Object* load_template(std::string_view name) {
  LoadSession session(engine_templates());
  std::string reason;
  Object* root = session.store.load(name, session, reason);
  if (!root) {
    // The session's error, when set, is already a full line; `reason` is a fragment, so the
    // template's path is put before it.
    log_error("content", session.failed() ? session.error
                                          : content_label(template_file(name)) + ": " + reason);
  }
  return root;
}

}  // namespace rt
