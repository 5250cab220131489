/*
 * Takes a snapshot of the game's state as one JSON document, saves it to disk and looks up single
 * values in it by a text path. dump_state gathers the engine's clock and scene index, the
 * registered statics, the prefs and the scene's objects with their components; write_state_dump
 * saves that, while dump_value walks a dump already in memory. The table of statics dumpers is the
 * only state kept here, and a class appears in a dump only if register_statics ran for it first.
 */
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>

#include "runtime/content/content.h"
#include "runtime/core/engine.h"
#include "runtime/prefs/prefs.h"

namespace rt {
namespace {

std::map<std::string, std::function<Json()>>& statics_dumpers() {
  // Built on first use, so register_statics also works from initialisers of globals in other
  // files, whatever order those run in.
  static std::map<std::string, std::function<Json()>> dumpers;
  return dumpers;
}

Json dump_statics() {
  Json out = Json::object();
  for (const auto& [name, dump] : statics_dumpers())
    out[name] = dump();
  return out;
}

Json dump_prefs() {
  Json out = Json::object();
  if (!has_prefs()) return out;
  for (const auto& [key, value] : prefs().values())
    out[key] = value;
  return out;
}

Json dump_component(Behaviour& c) {
  Json out = Json::object();
  if (const TypeInfo* type = c.type_info()) {
    for (const FieldInfo& f : type->fields)
      f.ops->write(f.access(c), out[f.name]);
  }
  // Set after the fields, so a field that is itself named "type" or "enabled" gives way to these
  // values.
  out["type"] = std::string(c.type_name());
  out["enabled"] = c.enabled();
  return out;
}

Json dump_object(const Object& o) {
  Json out = Json::object();
  out["path"] = o.path();
  out["active"] = o.active_self();
  out["active_in_hierarchy"] = o.active_in_hierarchy();
  out["tag"] = o.tag();
  out["layer"] = o.layer();
  const Transform& t = o.transform();
  const Quat rotation = t.local_rotation();
  const Vec3 scale = t.local_scale();
  const Vec3 position = t.local_position();
  FieldTraits<Vec3>::ops().write(&position, out["position"]);
  FieldTraits<Quat>::ops().write(&rotation, out["rotation"]);
  FieldTraits<Vec3>::ops().write(&scale, out["scale"]);
  Json& components = out["components"] = Json::array();
  for (const auto& c : o.components())
    components.push_back(dump_component(*c));
  return out;
}

Json dump_objects() {
  Json out = Json::array();
  if (!Engine::exists()) return out;
  Engine::get().scene().for_each_object([&out](Object& o) { out.push_back(dump_object(o)); });
  return out;
}

// The element of `list` chosen by `selector`: an index, or the first whose "path" or "type" is it.
const Json* select(const Json& list, std::string_view selector) {
  // On an object the selector is a plain key, so "prefs[a.b]" reaches a key with a dot in it,
  // which the dotted form would split.
  if (list.is_object()) {
    const auto it = list.find(selector);
    return it == list.end() ? nullptr : &*it;
  }
  if (!list.is_array() || selector.empty()) return nullptr;
  if (std::all_of(selector.begin(), selector.end(), [](char c) { return std::isdigit(c); })) {
    const size_t i = std::stoul(std::string(selector));
    return i < list.size() ? &list[i] : nullptr;
  }
  for (const Json& element : list) {
    if (!element.is_object()) continue;
    for (const char* key : {"path", "type"}) {
      const auto it = element.find(key);
      if (it != element.end() && it->is_string() && it->get<std::string>() == selector)
        return &element;
    }
  }
  return nullptr;
}

}  // namespace

void register_statics(std::string class_name, std::function<Json()> dump) {
  statics_dumpers()[std::move(class_name)] = std::move(dump);
}

Json dump_state() {
  const bool running = Engine::exists();
  Json out = Json::object();
  // Without an engine the keys stay the same: scene -1, time 0, time scale 1 and an empty object
  // list.
  out["scene"] = running ? Engine::get().scene_index() : -1;
  out["time"] = running ? Engine::get().time() : 0.0;
  out["time_scale"] = running ? Engine::get().time_scale() : 1.0;
  out["statics"] = dump_statics();
  out["prefs"] = dump_prefs();
  out["objects"] = dump_objects();
  return out;
}

bool write_state_dump(const std::string& path, std::string& error) {
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  std::ofstream out(path, std::ios::trunc);
  if (!out.is_open()) {
    error = path + ": cannot be written";
    return false;
  }
  // Names and strings come from content and code: never let a bad byte stop the dump.
  out << dump_state().dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
  // Closing flushes what is still buffered, so the test below also catches a write that fails only
  // at the end.
  out.close();
  if (!out) {
    error = path + ": writing failed";
    return false;
  }
  return true;
}

const Json* dump_value(const Json& dump, std::string_view path) {
  const Json* at = &dump;
  size_t i = 0;
  // "objects[2].active" goes in three steps: the key "objects" up to the bracket at 7, element 2
  // with i moved to 10, then past the dot to the key "active". A step that finds nothing sets `at`
  // to null and ends the loop; an empty path returns the dump itself.
  while (at && i < path.size()) {
    if (path[i] == '.') {
      ++i;
    } else if (path[i] == '[') {
      const size_t close = path.find(']', i);
      if (close == std::string_view::npos) return nullptr;
      at = select(*at, path.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      const size_t end = std::min(path.find_first_of(".[", i), path.size());
      at = at->is_object() ? select(*at, path.substr(i, end - i)) : nullptr;
      i = end;
    }
  }
  return at;
}

}  // namespace rt
