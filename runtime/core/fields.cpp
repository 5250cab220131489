/*
 * Keeps the registry of component classes and uses it to call methods by name and to read and
 * write method bindings. Reading a binding checks target, method, argument and command against the
 * target's TypeInfo, so classes must be registered before content that binds to them is read. The
 * binding then stores the method's name, and invoke passes it to call_method, which looks it up
 * again on each call.
 */
#include "runtime/core/fields.h"

#include <algorithm>
#include <limits>

#include "runtime/core/behaviour.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"

namespace rt {

// Scans in declaration order, so the first of two equal names wins. The pointer leads into the
// fields vector and holds only while that vector is unchanged.
const FieldInfo* TypeInfo::find_field(std::string_view field_name) const {
  for (const FieldInfo& f : fields)
    if (f.name == field_name) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::find_method(std::string_view method_name) const {
  for (const MethodInfo& m : methods)
    if (m.name == method_name) return &m;
  return nullptr;
}

TypeRegistry& TypeRegistry::get() {
  static TypeRegistry registry;
  return registry;
}

// by_name_ owns the TypeInfo and by_type_ only points at it, so the raw pointer is taken before
// ownership moves. Names must be unique across classes: storing under a taken name destroys the
// earlier TypeInfo, to which by_type_ would still point.
const TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
  const TypeInfo* raw = info.get();
  by_type_[info->type] = raw;
  by_name_[info->name] = std::move(info);
  return *raw;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  const auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
  const auto it = by_type_.find(type);
  return it == by_type_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : by_name_)
    out.push_back(info.get());
  return out;
}

// A target without type info counts as having no such method. True means the method was called,
// with no check of the argument: the wrappers from TypeBuilder replace one of another kind by a
// default, so an int 3 sent to a float method arrives as 0.0f.
bool call_method(Behaviour& target, std::string_view method, const MethodArg& arg) {
  const TypeInfo* type = target.type_info();
  const MethodInfo* m = type ? type->find_method(method) : nullptr;
  if (!m) {
    log_error("core", target.object().path() + ": " + std::string(target.type_name()) +
                          " has no method \"" + std::string(method) + "\"");
    return false;
  }
  m->call(target, arg);
  return true;
}

bool MethodBinding::invoke() const {
  Behaviour* b = target.get();
  // A target that is gone gives false without a log line, unlike an unknown method.
  if (!b) return false;
  return call_method(*b, method, arg);
}

namespace field_detail {

bool read_float_array(const Json& v, float* out, int n, std::string& error) {
  // The size is checked first, so the indexing below stays in range. A later non-number leaves out
  // partly filled.
  if (!v.is_array() || static_cast<int>(v.size()) != n) {
    error = "expected a list of " + std::to_string(n) + " numbers";
    return false;
  }
  for (int i = 0; i < n; ++i) {
    if (!v[i].is_number()) {
      error = "expected a list of " + std::to_string(n) + " numbers";
      return false;
    }
    out[i] = v[i].get<float>();
  }
  return true;
}

}  // namespace field_detail

namespace {

bool read_arg(const Json& v, MethodInfo::Arg kind, MethodArg& out, std::string& error) {
  using Arg = MethodInfo::Arg;
  switch (kind) {
    case Arg::kNone:
      // A missing "arg" arrives here as null, so only methods without an argument accept its
      // absence.
      if (!v.is_null()) {
        error = "this method takes no argument";
        return false;
      }
      out = std::monostate{};
      return true;
    case Arg::kInt:
      if (!v.is_number_integer()) {
        error = "this method takes an integer";
        return false;
      }
      // Unsigned and signed values are compared in their own types, before narrowing: without the
      // check, 4294967301 would be cut down to 5.
      if (v.is_number_unsigned() ? v.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())
                                 : (v.get<int64_t>() < std::numeric_limits<int>::min() ||
                                    v.get<int64_t>() > std::numeric_limits<int>::max())) {
        error = "integer argument out of range";
        return false;
      }
      out = v.get<int>();
      return true;
    case Arg::kFloat:
      if (!v.is_number()) {
        error = "this method takes a number";
        return false;
      }
      out = v.get<float>();
      return true;
    case Arg::kString:
      if (!v.is_string()) {
        error = "this method takes a string";
        return false;
      }
      out = v.get<std::string>();
      return true;
  }
  return false;
}

// A command method takes only the strings of its table.
bool handles_command(const MethodInfo& m, const MethodArg& arg) {
  // An empty table accepts any string, and arguments of other kinds pass; otherwise the match is
  // exact, including case.
  if (m.commands.empty() || !std::holds_alternative<std::string>(arg)) return true;
  const std::string& command = std::get<std::string>(arg);
  return std::find(m.commands.begin(), m.commands.end(), command) != m.commands.end();
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names)
    out += (out.empty() ? "" : ", ") + n;
  return out;
}

bool read_binding(void* f, const Json& v, ReadContext& ctx, std::string& e) {
  auto& b = *static_cast<MethodBinding*>(f);
  if (v.is_null()) {
    b = MethodBinding{};
    return true;
  }
  // The keys are tested with contains first because indexing a const JSON object by a missing key
  // is undefined.
  if (!v.is_object() || !v.contains("target") || !v.contains("method") ||
      !v["target"].is_string() || !v["method"].is_string()) {
    e = "expected {\"target\": \"#id/Type\", \"method\": \"name\", \"arg\": ...}";
    return false;
  }
  // Refusing unknown keys catches a misspelt "arg", which would otherwise count as absent.
  for (const auto& [key, value] : v.items()) {
    if (key != "target" && key != "method" && key != "arg") {
      e = "unknown key \"" + key + "\" in a method binding";
      return false;
    }
  }
  const std::string target = v["target"].get<std::string>();
  Behaviour* t = ctx.resolve_component(target, e);
  if (!t) return false;
  const std::string method = v["method"].get<std::string>();
  const MethodInfo* m = t->type_info() ? t->type_info()->find_method(method) : nullptr;
  if (!m) {
    e = std::string(t->type_name()) + " has no method \"" + method + "\"";
    return false;
  }
  MethodArg arg;
  if (!read_arg(v.contains("arg") ? v["arg"] : Json(nullptr), m->arg, arg, e)) return false;
  if (!handles_command(*m, arg)) {
    // handles_command returns false only for a string argument, so this std::get cannot throw.
    e = std::string(t->type_name()) + "." + method + " has no command \"" +
        std::get<std::string>(arg) + "\" (it has: " + joined(m->commands) + ")";
    return false;
  }
  // The field is assigned only after every check has passed, so a failed read leaves the old
  // binding whole.
  b.target = Ref<Behaviour>(t);
  b.method = method;
  b.arg = std::move(arg);
  return true;
}

void write_binding(const void* f, Json& out) {
  const auto& b = *static_cast<const MethodBinding*>(f);
  // A binding whose target is gone but which still names a method is written with a null target,
  // so the dump shows what it called.
  if (!b.target && b.method.empty()) {
    out = nullptr;
    return;
  }
  out = Json::object();
  out["target"] = b.target ? Json(component_path_of(b.target.get())) : Json(nullptr);
  out["method"] = b.method;
  if (std::holds_alternative<int>(b.arg)) out["arg"] = std::get<int>(b.arg);
  if (std::holds_alternative<float>(b.arg)) out["arg"] = std::get<float>(b.arg);
  if (std::holds_alternative<std::string>(b.arg)) out["arg"] = std::get<std::string>(b.arg);
}

}  // namespace

const FieldOps& FieldTraits<MethodBinding>::ops() {
  static const FieldOps ops{
      "method binding", read_binding, write_binding,
      [](void* dst, const void* src) {
        *static_cast<MethodBinding*>(dst) = *static_cast<const MethodBinding*>(src);
      },
      [](void* f, const RemapTable& t) {
        // Only the target is a reference, so the remap of Ref<Behaviour> does the work; method and
        // argument stay as copied.
        FieldTraits<Ref<Behaviour>>::ops().remap(&static_cast<MethodBinding*>(f)->target, t);
      }};
  return ops;
}

}  // namespace rt
