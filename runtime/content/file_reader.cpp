/*
 * Turns the parsed JSON of one scene or template file into object trees, and stops at the first
 * thing it cannot accept. Building goes first: build() recurses through children and attached
 * objects, clones templates, adds components, and notes each id in ids_ and each set of field
 * values in sources_. Only then does read_all_fields go through sources_, with the reader itself
 * as the context that turns reference texts into objects and components. Errors go through fail()
 * into the shared LoadSession, which keeps the first. The reader borrows the JSON document, so
 * that must stay alive and unchanged until both passes are done.
 */
#include "runtime/content/file_reader.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "runtime/content/content_file.h"
#include "runtime/content/object_path.h"
#include "runtime/content/template_store.h"
#include "runtime/core/spawn.h"

namespace rt {
namespace {

// check_keys refuses any key not listed here, so a new object key needs an entry as well as code
// in build() that reads it.
constexpr std::array<std::string_view, 13> kObjectKeys = {
    "id",    "name",       "tag",      "layer",    "active",    "position", "rotation",
    "scale", "components", "children", "template", "overrides", "attach"};

// How deep objects may nest in one file (children and attached objects). The real scenes need
// under ten levels; the limit keeps the reader's recursion far from the end of the stack.
constexpr int kMaxDepth = 64;

// The longest text and list a field takes. The game's longest text is a few hundred characters and
// its longest list a few dozen entries: far past these a file is broken, and a huge text would be
// laid out again whenever it changes.
constexpr size_t kMaxFieldText = 16 * 1024;
constexpr size_t kMaxFieldList = 4096;

// Why `value` (or a text or list inside it) is past those limits; empty when it is not.
std::string oversized(const Json& value) {
  // Sizes are in bytes and the limit itself is allowed: 16384 bytes pass, 16385 do not.
  if (value.is_string() && value.get_ref<const std::string&>().size() > kMaxFieldText)
    return "a text of " + std::to_string(value.get_ref<const std::string&>().size()) +
           " bytes is longer than the " + std::to_string(kMaxFieldText) + " a field takes";
  if (value.is_array() && value.size() > kMaxFieldList)
    return "a list of " + std::to_string(value.size()) + " entries is longer than the " +
           std::to_string(kMaxFieldList) + " a field takes";
  if (!value.is_structured()) return {};
  // Goes through the entries of lists and the values of objects at every level, so a long text
  // inside a list of objects is found too. The first one found is reported.
  for (const Json& inner : value) {
    std::string why = oversized(inner);
    if (!why.empty()) return why;
  }
  return {};
}

std::string in_quotes(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

std::string join_path(const std::string& parent, std::string_view name) {
  return parent.empty() ? std::string(name) : parent + "/" + std::string(name);
}

// Compares the addresses of the type descriptions, so only the exact type matches. With two
// components of one type the first is returned, which means overrides and references cannot reach
// the second.
Behaviour* component_of_type(const Object& object, const TypeInfo& type) {
  for (const auto& c : object.components())
    if (c->type_info() == &type) return c.get();
  return nullptr;
}

std::string field_names(const TypeInfo& type) {
  if (type.fields.empty()) return type.name + " declares no fields";
  std::string names = "fields of " + type.name + ":";
  for (size_t i = 0; i < type.fields.size(); ++i)
    names += (i ? ", " : " ") + type.fields[i].name;
  return names;
}

// What an object is called in error lines before it has its name: its name if given, else the
// template it copies, else its place in the list.
std::string name_hint(const Json& j, const std::string& fallback) {
  // "name" is tried before "template"; one that is empty or not a string is passed over here and
  // reported later by the code that reads it.
  for (const char* key : {"name", "template"}) {
    const auto it = j.find(key);
    if (it != j.end() && it->is_string() && !it->get<std::string>().empty())
      return it->get<std::string>();
  }
  return fallback;
}

// The field values of one component entry or override, read once every object exists.
struct FieldSource {
  // Both pointers are borrowed: the component belongs to its object, the values to the JSON
  // document. Moving the unique_ptr of an object between lists leaves the component where it is,
  // so the pointer holds until the tree is destroyed.
  Behaviour* component;
  const Json* values;
  bool is_entry;  // a COMPONENT entry, whose "type" key names the class rather than a field
};

// Reads one file. Pass one builds every object, component and template copy and records the ids;
// pass two reads the field values, so "#id" may name an object further down the file.
class FileReader final : public ReadContext {
 public:
  FileReader(const std::string& relative, LoadSession& session)
      : label_(content_label(relative)), session_(session) {}

  bool read_scene(const Json& doc, std::vector<std::unique_ptr<Object>>& roots);
  std::unique_ptr<Object> read_root(const Json& doc);

  Object* resolve_object(std::string_view ref, std::string& error) override;
  Behaviour* resolve_component(std::string_view ref, std::string& error) override;

 private:
  struct IdEntry {
    // Where the id was first declared, for the message about a second use.
    Object* object;
    std::string where;
  };

  std::unique_ptr<Object> build(const Json& j, const std::string& parent,
                                const std::string& fallback);
  std::unique_ptr<Object> instantiate(const Json& ref, const std::string& where);
  bool check_keys(const Json& j, const std::string& where);
  bool apply_header(const Json& j, Object& o, const std::string& where);
  bool apply_pose(const Json& j, Object& o, const std::string& where);
  bool register_id(const Json& j, Object& o, const std::string& where);
  bool add_overrides(const Json& j, Object& root, const std::string& where);
  bool add_override(const std::string& key, const Json& values, Object& root,
                    const std::string& where);
  bool add_components(const Json& j, Object& o, const std::string& where);
  bool add_children(const Json& j, Object& o, const std::string& where);
  bool add_attached(const Json& j, Object& root, const std::string& where);
  bool read_enabled(const Json& values, Behaviour& c, const std::string& where);
  bool read_all_fields();
  bool read_fields(const FieldSource& source);
  Object* find_id(std::string_view id) const;
  Object* find_local(std::string_view id_and_path) const;
  Object* load_template(std::string_view name, std::string& error);

  bool fail(const std::string& where, const std::string& reason) {
    return session_.fail(label_ + ": " + where + ": " + reason);
  }

  std::string label_;
  LoadSession& session_;
  // Ids of this file alone: each reader starts with an empty table, so a template file and a scene
  // file may use the same id.
  std::unordered_map<std::string, IdEntry> ids_;
  // Filled while building, in the order the entries are met, and read in that order by
  // read_all_fields.
  std::vector<FieldSource> sources_;
  int depth_ = 0;  // how many build() calls are under way: the nesting of the current object
};

// Counts one more level of build() while it lives.
class DepthGuard {
 public:
  // Pre-increment yields the counter itself, so depth_ refers to the reader's member and the
  // destructor lowers it again on every way out of build().
  explicit DepthGuard(int& depth) : depth_(++depth) {}
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};

// All or nothing: any failure empties `roots`, so the caller never gets half a scene.
bool FileReader::read_scene(const Json& doc, std::vector<std::unique_ptr<Object>>& roots) {
  if (!doc.is_object()) return session_.fail(label_ + ": expected {\"objects\": [...]}");
  for (const auto& [key, value] : doc.items()) {
    if (key != "objects") return session_.fail(label_ + ": unknown key " + in_quotes(key));
  }
  const auto it = doc.find("objects");
  if (it == doc.end() || !it->is_array()) {
    return session_.fail(label_ + ": \"objects\" must be a list of objects");
  }
  for (size_t i = 0; i < it->size(); ++i) {
    std::unique_ptr<Object> root = build((*it)[i], "", "objects[" + std::to_string(i) + "]");
    if (!root) {
      roots.clear();
      return false;
    }
    roots.push_back(std::move(root));
  }
  // Has to wait for the last root, since a field in the first object may refer to an id declared
  // in the last.
  if (!read_all_fields()) {
    roots.clear();
    return false;
  }
  return true;
}

std::unique_ptr<Object> FileReader::read_root(const Json& doc) {
  std::unique_ptr<Object> root = build(doc, "", "(root)");
  if (!root || !read_all_fields()) return nullptr;
  return root;
}

// Makes one object with everything below it, or returns null with the error recorded and the
// partial tree freed. `fallback` names the object in errors as long as it has no name of its own,
// such as "children[2]".
std::unique_ptr<Object> FileReader::build(const Json& j, const std::string& parent,
                                          const std::string& fallback) {
  if (!j.is_object()) {
    fail(join_path(parent, fallback), "expected an object {\"name\": ...}");
    return nullptr;
  }
  const auto name = j.find("name");
  const auto templ = j.find("template");
  std::string where = join_path(parent, name_hint(j, fallback));
  const DepthGuard guard(depth_);
  // The guard has already counted this object, so level 64 is still built and level 65 is refused
  // before it can recurse further.
  if (depth_ > kMaxDepth) {
    fail(where, "objects nest more than " + std::to_string(kMaxDepth) + " levels deep");
    return nullptr;
  }
  if (!check_keys(j, where)) return nullptr;
  std::unique_ptr<Object> object;
  // A template copy may leave out "name"; a plain object may not. In the failing cases `object`
  // stays null and the test below returns.
  if (templ != j.end()) {
    object = instantiate(*templ, where);
  } else if (name == j.end()) {
    fail(where, "missing \"name\"");
  } else {
    object = std::make_unique<Object>();
  }
  if (!object || !apply_header(j, *object, where)) return nullptr;
  where = join_path(parent, object->name());
  // The order matters. Overrides come before components and children, so they address only what
  // came with the template and not what this entry adds. Attached objects come last, so their
  // paths can also lead to children listed in this same entry.
  if (!apply_pose(j, *object, where) || !register_id(j, *object, where) ||
      !add_overrides(j, *object, where) || !add_components(j, *object, where) ||
      !add_children(j, *object, where) || !add_attached(j, *object, where)) {
    return nullptr;
  }
  return object;
}

// Runs before anything is created. A misspelt key is therefore an error and not a setting that
// silently has no effect.
bool FileReader::check_keys(const Json& j, const std::string& where) {
  for (const auto& [key, value] : j.items()) {
    if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end())
      return fail(where, "unknown key " + in_quotes(key));
  }
  for (const char* key : {"overrides", "attach"}) {
    if (j.contains(key) && !j.contains("template"))
      return fail(where,
                  in_quotes(key) + " belongs to template instances (\"template\": \"@name\")");
  }
  return true;
}

std::unique_ptr<Object> FileReader::instantiate(const Json& ref, const std::string& where) {
  const std::string text = ref.is_string() ? ref.get<std::string>() : std::string();
  // The length test also refuses a lone "@", which names nothing.
  if (text.size() < 2 || text[0] != '@') {
    fail(where, "template: expected \"@name\"");
    return nullptr;
  }
  std::string error;
  Object* root = load_template(std::string_view(text).substr(1), error);
  if (!root) {
    fail(where, "template: " + error);
    return nullptr;
  }
  // The loaded root is also what "@name" references resolve to, so this entry gets a copy of its
  // own to rename, move and override.
  return clone_tree(*root);
}

// A key that is absent leaves the object's present value alone, so a template copy changes only in
// what its entry mentions.
bool FileReader::apply_header(const Json& j, Object& o, const std::string& where) {
  if (const auto it = j.find("name"); it != j.end()) {
    if (!it->is_string() || it->get<std::string>().empty())
      return fail(where, "name: expected a non-empty string");
    // A slash in a name would make the paths used by overrides and "attach" ambiguous.
    if (it->get<std::string>().find('/') != std::string::npos)
      return fail(where, "name: must not contain '/' (it separates the names of a path)");
    o.set_name(it->get<std::string>());
  }
  if (const auto it = j.find("tag"); it != j.end()) {
    if (!it->is_string()) return fail(where, "tag: expected a string");
    o.set_tag(it->get<std::string>());
  }
  if (const auto it = j.find("layer"); it != j.end()) {
    // The range is tested on 64 bits before narrowing to int; otherwise 4294967296 could turn into
    // layer 0. A number such as 3.0 is refused because it is not stored as an integer.
    if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 31)
      return fail(where, "layer: expected an integer from 0 to 31");
    o.set_layer(it->get<int>());
  }
  if (const auto it = j.find("active"); it != j.end()) {
    if (!it->is_boolean()) return fail(where, "active: expected true or false");
    o.set_active(it->get<bool>());
  }
  return true;
}

bool FileReader::apply_pose(const Json& j, Object& o, const std::string& where) {
  Transform& t = o.transform();
  // Starts from the object's current pose, so an entry that gives only "position" keeps the
  // rotation and scale it has. The object is touched once, after all given parts have been read.
  Vec3 position = t.local_position();
  Quat rotation = t.local_rotation();
  Vec3 scale = t.local_scale();
  // The void pointer drops the type, so each value must be paired with the ops of its own type.
  const std::pair<const char*, std::pair<void*, const FieldOps*>> parts[] = {
      {"position", {&position, &FieldTraits<Vec3>::ops()}},
      {"rotation", {&rotation, &FieldTraits<Quat>::ops()}},
      {"scale", {&scale, &FieldTraits<Vec3>::ops()}}};
  for (const auto& [key, target] : parts) {
    const auto it = j.find(key);
    if (it == j.end()) continue;
    std::string error;
    if (!target.second->read(target.first, *it, *this, error))
      return fail(where, std::string(key) + ": " + error);
  }
  t.set_local_pose(position, rotation, scale);
  return true;
}

bool FileReader::register_id(const Json& j, Object& o, const std::string& where) {
  const auto it = j.find("id");
  if (it == j.end()) return true;
  if (!it->is_string() || it->get<std::string>().empty())
    return fail(where, "id: expected a non-empty string");
  const std::string id = it->get<std::string>();
  // In "#id/Type" the slash ends the object part, so an id containing one could not be told from a
  // component reference.
  if (id.find('/') != std::string::npos) return fail(where, "id: must not contain '/'");
  // emplace leaves an existing entry as it is, so on a duplicate `entry` is the earlier owner and
  // the message can say where that is.
  const auto [entry, added] = ids_.emplace(id, IdEntry{&o, where});
  if (!added)
    return fail(where, "id " + in_quotes(id) + " is already used by " + entry->second.where);
  return true;
}

bool FileReader::add_overrides(const Json& j, Object& root, const std::string& where) {
  const auto it = j.find("overrides");
  if (it == j.end()) return true;
  if (!it->is_object())
    return fail(where, "overrides: expected {\"Type\": {...}, \"Child/Path/Type\": {...}}");
  for (const auto& [key, values] : it->items()) {
    if (!add_override(key, values, root, where)) return false;
  }
  return true;
}

bool FileReader::add_override(const std::string& key, const Json& values, Object& root,
                              const std::string& where) {
  const std::string at = "overrides: " + in_quotes(key) + ": ";
  // The last slash splits the key: "Head/Guns/Gun" gives path "Head/Guns" and type "Gun", while
  // "Gun" alone gives an empty path, meaning the instance itself.
  const size_t slash = key.rfind('/');
  const std::string path = slash == std::string::npos ? std::string() : key.substr(0, slash);
  const std::string type_name = slash == std::string::npos ? key : key.substr(slash + 1);
  const TypeInfo* type = TypeRegistry::get().find(type_name);
  if (!type) return fail(where, at + "unknown component type " + in_quotes(type_name));
  const Object* target = find_descendant(root, path);
  if (!target) return fail(where, at + "the instance has no child " + in_quotes(path));
  Behaviour* component = component_of_type(*target, *type);
  if (!component) {
    return fail(where,
                at + (path.empty() ? "the instance" : in_quotes(path)) + " has no " + type_name);
  }
  if (!values.is_object()) return fail(where, at + "expected {\"field\": value, ...}");
  if (!read_enabled(values, *component, join_path(where, path))) return false;
  // Only noted here, since its values may refer to ids not yet registered. False means a "type"
  // key among them counts as a field name.
  sources_.push_back(FieldSource{component, &values, false});
  return true;
}

bool FileReader::add_components(const Json& j, Object& o, const std::string& where) {
  const auto it = j.find("components");
  if (it == j.end()) return true;
  if (!it->is_array()) return fail(where, "components: expected a list");
  for (const Json& entry : *it) {
    // find() is called only on an object; for other values the end iterator stands in, and the
    // first test below refuses the entry.
    const auto type_key = entry.is_object() ? entry.find("type") : entry.end();
    if (!entry.is_object() || type_key == entry.end() || !type_key->is_string())
      return fail(where, "components: expected {\"type\": \"Name\", ...}");
    const std::string type_name = type_key->get<std::string>();
    const TypeInfo* type = TypeRegistry::get().find(type_name);
    if (!type) return fail(where, "unknown component type " + in_quotes(type_name));
    Behaviour* component = o.add_component(*type);
    if (!read_enabled(entry, *component, where)) return false;
    sources_.push_back(FieldSource{component, &entry, true});
  }
  return true;
}

// Applied while building, as a bool needs no reference resolved; read_fields then skips the key.
bool FileReader::read_enabled(const Json& values, Behaviour& c, const std::string& where) {
  const auto it = values.find("enabled");
  if (it == values.end()) return true;
  if (!it->is_boolean())
    return fail(where, std::string(c.type_name()) + ".enabled: expected true or false");
  c.set_enabled(it->get<bool>());
  return true;
}

bool FileReader::add_children(const Json& j, Object& o, const std::string& where) {
  const auto it = j.find("children");
  if (it == j.end()) return true;
  if (!it->is_array()) return fail(where, "children: expected a list of objects");
  for (size_t i = 0; i < it->size(); ++i) {
    std::unique_ptr<Object> child = build((*it)[i], where, "children[" + std::to_string(i) + "]");
    if (!child) return false;
    // The child is complete, with its own children, before it is handed over; on a failure it is
    // freed without having joined the parent.
    o.add_child(std::move(child));
  }
  return true;
}

// "attach": {"Head/Guns": [OBJECT, ...]} hangs objects of this file under a descendant of a
// template instance, where "children" would hang them under its root; their ids are this file's.
bool FileReader::add_attached(const Json& j, Object& root, const std::string& where) {
  const auto it = j.find("attach");
  if (it == j.end()) return true;
  if (!it->is_object()) return fail(where, "attach: expected {\"Child/Path\": [objects...]}");
  for (const auto& [path, list] : it->items()) {
    const std::string at = "attach: " + in_quotes(path) + ": ";
    Object* target = find_descendant(root, path);
    if (!target) return fail(where, at + "the instance has no child " + in_quotes(path));
    if (!list.is_array()) return fail(where, at + "expected a list of objects");
    // Makes errors read as the object's final place: a nameless first entry under "Head" of
    // "Player" is "Player/Head/[0]".
    const std::string target_where = join_path(where, path);
    for (size_t i = 0; i < list.size(); ++i) {
      std::unique_ptr<Object> child = build(list[i], target_where, "[" + std::to_string(i) + "]");
      if (!child) return false;
      target->add_child(std::move(child));
    }
  }
  return true;
}

bool FileReader::read_all_fields() {
  // Nothing called from this loop may add to sources_, because a growing vector can move its
  // elements while they are being iterated.
  for (const FieldSource& source : sources_) {
    if (!read_fields(source)) return false;
  }
  return true;
}

bool FileReader::read_fields(const FieldSource& source) {
  Behaviour& component = *source.component;
  const TypeInfo& type = *component.type_info();
  for (const auto& [key, value] : source.values->items()) {
    if (key == "enabled" || (source.is_entry && key == "type")) continue;
    // All objects hang under their parents by now, so path() gives the full place in the tree.
    const std::string where = component.object().path();
    const FieldInfo* field = type.find_field(key);
    if (!field)
      return fail(where, type.name + "." + key + ": unknown field (" + field_names(type) + ")");
    // Measured before reading, so an oversized value never reaches the component. When it passes,
    // `error` is empty and ready for read().
    std::string error = oversized(value);
    if (!error.empty()) return fail(where, type.name + "." + key + ": " + error);
    if (!field->ops->read(field->access(component), value, *this, error))
      return fail(where, type.name + "." + key + ": " + error);
  }
  // Runs after all values of this source are set, so a check can compare fields with each other,
  // and also when the source set none. Components later in sources_ have not had their values yet,
  // so a check must not depend on them.
  const std::string fault = type.check ? type.check(component) : std::string();
  if (!fault.empty()) return fail(component.object().path(), type.name + ": " + fault);
  return true;
}

Object* FileReader::find_id(std::string_view id) const {
  const auto it = ids_.find(std::string(id));
  return it == ids_.end() ? nullptr : it->second.object;
}

Object* FileReader::load_template(std::string_view name, std::string& error) {
  return session_.store.load(name, session_, error);
}

// Turns "#id", "#id:Child/Path" or "@name" into an object. For "@name" that is the loaded template
// root itself, not a copy as in instantiate.
Object* FileReader::resolve_object(std::string_view ref, std::string& error) {
  const bool local = ref.starts_with('#');
  if (!local && !ref.starts_with('@')) {
    error = in_quotes(ref) + " is not a reference (\"#id\", \"#id/Type\", \"@name\" or null)";
    return nullptr;
  }
  // Slashes are fine after a colon, where they separate child names. Without one, as in
  // "#gun/Gun", the text names a component and is refused here.
  const bool below = local && ref.find(':') != std::string_view::npos;
  if (!below && ref.find('/') != std::string_view::npos) {
    error = in_quotes(ref) + " names a component where an object is expected";
    return nullptr;
  }
  if (!local) return load_template(ref.substr(1), error);
  Object* found = find_local(ref.substr(1));
  if (!found) error = in_quotes(ref) + " does not exist";
  return found;
}

// "id" or "id:Child/Path": an object of this file, or one below it (inside a template instance).
Object* FileReader::find_local(std::string_view id_and_path) const {
  const size_t colon = id_and_path.find(':');
  // With no colon, substr takes the whole text as the id. "gun:Barrel/Tip" gives the id "gun" and
  // then the path "Barrel/Tip" below it.
  Object* owner = find_id(id_and_path.substr(0, colon));
  if (!owner || colon == std::string_view::npos) return owner;
  return find_descendant(*owner, id_and_path.substr(colon + 1));
}

Behaviour* FileReader::resolve_component(std::string_view ref, std::string& error) {
  // Splits at the last slash, so "#gun:Barrel/Tip/Light" means the component Light on the object
  // "#gun:Barrel/Tip".
  const size_t slash = ref.rfind('/');
  if (slash == std::string_view::npos || !(ref.starts_with('#') || ref.starts_with('@'))) {
    error = in_quotes(ref) + " is not a component reference (\"#id/Type\" or \"@name/Type\")";
    return nullptr;
  }
  const std::string_view owner_ref = ref.substr(0, slash);
  const std::string_view type_name = ref.substr(slash + 1);
  const TypeInfo* type = TypeRegistry::get().find(type_name);
  if (!type) {
    error = in_quotes(ref) + ": unknown component type " + in_quotes(type_name);
    return nullptr;
  }
  Object* owner = nullptr;
  if (owner_ref.starts_with('@')) {
    owner = load_template(owner_ref.substr(1), error);
    if (!owner) return nullptr;
  } else {
    owner = find_local(owner_ref.substr(1));
    if (!owner) {
      error = in_quotes(ref) + " does not exist (no object " + in_quotes(owner_ref.substr(1)) +
              " in this file)";
      return nullptr;
    }
  }
  // Looks only at the owner's own components; one on a child has to be named by the child's path.
  Behaviour* found = component_of_type(*owner, *type);
  if (!found) error = in_quotes(ref) + " does not exist";
  return found;
}

}  // namespace

bool read_scene_objects(const std::string& relative, const Json& doc, LoadSession& session,
                        std::vector<std::unique_ptr<Object>>& roots) {
  // The reader lives for this one call, and its ids and noted values go with it. The built objects
  // belong to `roots`.
  return FileReader(relative, session).read_scene(doc, roots);
}

std::unique_ptr<Object> read_template_root(const std::string& relative, const Json& doc,
                                           LoadSession& session) {
  return FileReader(relative, session).read_root(doc);
}

}  // namespace rt
