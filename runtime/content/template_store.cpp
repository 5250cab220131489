/*
 * Turns a template name into the root of an object tree, reading its file on the first request and
 * answering later ones from a map. A load checks the name, then the map, then the names still
 * being read, and only then the disk. That list of names lives in the session, so nested loads
 * share it and a cycle shows up. The store scene owns the trees; the map keeps only handles to
 * them.
 */
#include "runtime/content/template_store.h"

#include <algorithm>

#include "runtime/content/content_file.h"
#include "runtime/content/file_reader.h"
#include "runtime/content/load_session.h"
#include "runtime/core/asset.h"
#include "runtime/core/engine.h"

namespace rt {
namespace {

// Starts at the first occurrence of `name`, so names that merely led to the cycle are left out:
// loading a, b, c and meeting b again gives "@b -> @c -> @b".
std::string cycle_text(const std::vector<std::string>& loading, std::string_view name) {
  auto it = std::find(loading.begin(), loading.end(), name);
  std::string text;
  for (; it != loading.end(); ++it)
    text += "@" + *it + " -> ";
  return text + "@" + std::string(name);
}

}  // namespace

void TemplateStore::follow_content_root() {
  // Names are file names under the content root: a different root means different templates.
  if (root_ == content_root()) return;
  root_ = content_root();
  loaded_.clear();
}

// Also null when the handle no longer resolves to an object, which makes load() read the file
// again.
Object* TemplateStore::find(std::string_view name) {
  follow_content_root();
  const auto it = loaded_.find(name);
  return it == loaded_.end() ? nullptr : it->second.get();
}

Object* TemplateStore::load(std::string_view name, LoadSession& session, std::string& reason) {
  const std::string ref = "\"@" + std::string(name) + "\"";
  if (!is_template_name(name)) {
    reason = ref + " is not a template name";
    return nullptr;
  }
  if (Object* root = find(name)) return root;
  // A template enters the map only once it is complete, so one that is still being read is found
  // here; without this test it would be read again without end.
  if (std::find(session.loading.begin(), session.loading.end(), name) != session.loading.end()) {
    reason = ref + " includes itself: " + cycle_text(session.loading, name);
    return nullptr;
  }
  const std::string file = template_file(name);
  Json doc;
  std::string error;
  switch (read_content_json(file, doc, error)) {
    case ReadResult::kMissing:
      reason = ref + " does not exist (no " + content_label(file) + ")";
      return nullptr;
    case ReadResult::kBroken:
      // The session gets the file's own error, while `reason` stays short for the line that
      // referred to it. A missing file sets only `reason`.
      session.fail(error);
      reason = ref + " cannot be loaded";
      return nullptr;
    case ReadResult::kOk:
      break;
  }
  // The name must be on the list while its content is read, and off it again before either outcome
  // is handled.
  session.loading.emplace_back(name);
  std::unique_ptr<Object> root = read_template_root(file, doc, session);
  session.loading.pop_back();
  if (!root) {
    reason = ref + " cannot be loaded";
    return nullptr;
  }
  Object* stored = scene_->adopt(std::move(root));
  loaded_[std::string(name)] = Ref<Object>(stored);
  return stored;
}

TemplateStore& engine_templates() {
  static TemplateStore store(Engine::get().template_store());
  Scene& scene = Engine::get().template_store();
  // A new engine brings a new store scene; the old roots are gone with the old engine.
  if (&store.scene() != &scene) store = TemplateStore(scene);
  return store;
}

// With '/' refused and no leading dot, a name cannot leave the templates folder: "a.b-1" passes,
// ".." and "a/b" do not.
bool is_template_name(std::string_view name) {
  if (name.empty() || name[0] == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
  });
}

std::string template_file(std::string_view name) {
  return "templates/" + std::string(name) + ".json";
}

}  // namespace rt
