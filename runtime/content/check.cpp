#include <algorithm>
#include <filesystem>

#include "runtime/content/content.h"
#include "runtime/content/content_file.h"
#include "runtime/content/load_session.h"
#include "runtime/content/scene_files.h"
#include "runtime/content/template_store.h"
#include "runtime/core/asset.h"

namespace rt {
namespace {

// Collects error lines once each: a broken template shows up for every file that uses it.
class Report {
 public:
  void add(const std::string& line) {
    if (std::find(lines_.begin(), lines_.end(), line) == lines_.end()) lines_.push_back(line);
  }
  std::vector<std::string> take() { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
};

// A field named like a component key could never be set from content.
void check_registry(Report& report) {
  for (const TypeInfo* type : TypeRegistry::get().all()) {
    for (const FieldInfo& f : type->fields) {
      if (f.name == "type" || f.name == "enabled")
        report.add("component type " + type->name + ": field \"" + f.name +
                   "\" clashes with the component key of that name");
    }
  }
}

void check_scenes(TemplateStore& store, Report& report) {
  std::vector<std::string> files;
  std::string error;
  if (!read_scene_list(files, error)) return report.add(error);
  for (const std::string& file : files) {
    LoadSession session(store);
    std::vector<std::unique_ptr<Object>> roots;
    if (!read_scene_file(file, session, roots)) report.add(session.error);
  }
}

// Template file names under content/templates, sorted.
std::vector<std::string> template_names(Report& report) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(content_path("templates"), ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    if (is_template_name(name)) {
      names.push_back(name);
    } else {
      report.add(content_label("templates/" + entry.path().filename().string()) +
                 ": the file name is no template name (letters, digits, '_', '-', '.')");
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

void check_templates(TemplateStore& store, Report& report) {
  for (const std::string& name : template_names(report)) {
    LoadSession session(store);
    std::string reason;
    if (store.load(name, session, reason)) continue;
    report.add(session.failed() ? session.error
                                : content_label(template_file(name)) + ": " + reason);
  }
}

}  // namespace

std::vector<std::string> check_content() {
  Report report;
  check_registry(report);
  // A store of its own: everything is read from disk, and nothing it builds runs a hook.
  Scene store_scene(false);
  TemplateStore store(store_scene);
  check_scenes(store, report);
  check_templates(store, report);
  return report.take();
}

}  // namespace rt
