#pragma once
// Template files read once and kept, by name, in a scene that runs no hook.

#include <map>
#include <string>
#include <string_view>

#include "runtime/core/handle.h"
#include "runtime/core/scene.h"

namespace rt {

struct LoadSession;

// The loaded templates of one store scene (the engine's, or a checker's own).
class TemplateStore {
 public:
  explicit TemplateStore(Scene& scene) : scene_(&scene) {}

  Scene& scene() const { return *scene_; }
  // The root of template `name` if it is loaded.
  Object* find(std::string_view name);
  // The root of content/templates/NAME.json, reading it the first time. Null on failure, with
  // `reason` saying why for the referring line ("does not exist", a cycle), and the session's
  // error set when the template file itself is broken.
  Object* load(std::string_view name, LoadSession& session, std::string& reason);

 private:
  void follow_content_root();

  Scene* scene_;
  std::string root_;  // the content root the loaded templates came from
  std::map<std::string, Ref<Object>, std::less<>> loaded_;
};

// The store of the running engine (Engine::template_store()); its cache follows the engine.
TemplateStore& engine_templates();

// Template names are file names without ".json": letters, digits, '_', '-' and '.', not first.
bool is_template_name(std::string_view name);
// "templates/NAME.json".
std::string template_file(std::string_view name);

}  // namespace rt
