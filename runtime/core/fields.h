#pragma once
// The field registry: each behaviour class declares its public fields and its callable methods
// once, in a static describe(TypeBuilder<T>&). That one list drives content loading, copying and
// reference remapping when a template is spawned, validation and the state dump.

#include <cassert>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "runtime/core/handle.h"
#include "runtime/math/math.h"

namespace rt {

class Behaviour;
class Object;
struct Collision;
using Json = nlohmann::json;

// Resolves references while a content file is read; the loader provides it.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  // "#id" (an object of the same file) or "@name" (a template file). Null with `error` set if not.
  virtual Object* resolve_object(std::string_view ref, std::string& error) = 0;
  // "#id/Type": a component on an object of the same file.
  virtual Behaviour* resolve_component(std::string_view ref, std::string& error) = 0;
};

// Old object or component to its copy, while a template is spawned.
using RemapTable = std::unordered_map<const void*, void*>;

// How one C++ field type is read from content, written to the dump, copied and remapped.
struct FieldOps {
  const char* type_name;
  bool (*read)(void* field, const Json& value, ReadContext& ctx, std::string& error);
  void (*write)(const void* field, Json& out);
  void (*copy)(void* dst, const void* src);
  void (*remap)(void* field, const RemapTable& table);  // null when the type holds no reference
};

// Specialised for every type a field may have; each provides `static const FieldOps& ops()`.
template <class T, class Enable = void>
struct FieldTraits;

// One declared field: its content name and how to reach it on an instance.
struct FieldInfo {
  std::string name;
  const FieldOps* ops;
  std::function<void*(Behaviour&)> access;
};

// The argument a content binding passes to a method (a button's command string, say).
using MethodArg = std::variant<std::monostate, int, float, std::string>;

// One method that content may call by name: button bindings, delayed calls, held buttons.
struct MethodInfo {
  std::string name;
  enum class Arg { kNone, kInt, kFloat, kString } arg = Arg::kNone;
  std::function<void(Behaviour&, const MethodArg&)> call;
  // The strings a command method handles (runtime/core/commands.h); empty when it takes any.
  std::vector<std::string> commands;
};

// The per-step hooks a class overrides; the engine calls a hook only on classes that have it.
// The collision bit is no pass of its own: physics need not work out contacts that no one hears.
enum HookBits : uint8_t {
  kHookFixedStep = 1,
  kHookFrame = 2,
  kHookLateFrame = 4,
  kHookGui = 8,
  kHookCollision = 16,
  kHookAll = 31,
};

// Everything the runtime knows about one component class.
struct TypeInfo {
  std::string name;
  uint8_t hooks = kHookAll;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Behaviour>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  // Checks the values content gave a component: why they cannot work, or empty. Null: any values.
  std::function<std::string(const Behaviour&)> check;

  const FieldInfo* find_field(std::string_view field_name) const;
  const MethodInfo* find_method(std::string_view method_name) const;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // Declares a field: `name` in content and dumps, `member` on the class (or a base class).
  template <class F, class C>
  TypeBuilder& field(std::string name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    info_.fields.push_back(
        FieldInfo{std::move(name), &FieldTraits<F>::ops(),
                  [member](Behaviour& b) -> void* { return &(static_cast<T&>(b).*member); }});
    return *this;
  }

  template <class C>
  TypeBuilder& method(std::string name, void (C::*m)()) {
    return add_method(std::move(name), MethodInfo::Arg::kNone,
                      [m](Behaviour& b, const MethodArg&) { (static_cast<T&>(b).*m)(); });
  }
  template <class C>
  TypeBuilder& method(std::string name, void (C::*m)(int)) {
    return add_method(
        std::move(name), MethodInfo::Arg::kInt, [m](Behaviour& b, const MethodArg& a) {
          (static_cast<T&>(b).*m)(std::holds_alternative<int>(a) ? std::get<int>(a) : 0);
        });
  }
  template <class C>
  TypeBuilder& method(std::string name, void (C::*m)(float)) {
    return add_method(
        std::move(name), MethodInfo::Arg::kFloat, [m](Behaviour& b, const MethodArg& a) {
          (static_cast<T&>(b).*m)(std::holds_alternative<float>(a) ? std::get<float>(a) : 0.0f);
        });
  }
  template <class C>
  TypeBuilder& method(std::string name, void (C::*m)(std::string)) {
    return add_method(
        std::move(name), MethodInfo::Arg::kString, [m](Behaviour& b, const MethodArg& a) {
          (static_cast<T&>(b).*m)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a)
                                                                         : std::string());
        });
  }
  template <class C>
  TypeBuilder& method(std::string name, void (C::*m)(const std::string&)) {
    return add_method(
        std::move(name), MethodInfo::Arg::kString, [m](Behaviour& b, const MethodArg& a) {
          static const std::string empty;
          (static_cast<T&>(b).*m)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a)
                                                                         : empty);
        });
  }

  // Declares what content values the class cannot work with; the loader refuses a component whose
  // fields `why_not` finds fault with (it returns the reason, or empty).
  TypeBuilder& check(std::function<std::string(const T&)> why_not) {
    info_.check = [why_not = std::move(why_not)](const Behaviour& b) {
      return why_not(static_cast<const T&>(b));
    };
    return *this;
  }

  // The command strings the method declared last handles; content binding it to any other fails.
  TypeBuilder& commands(std::vector<std::string> names) {
    assert(!info_.methods.empty() && info_.methods.back().arg == MethodInfo::Arg::kString);
    info_.methods.back().commands = std::move(names);
    return *this;
  }

 private:
  TypeBuilder& add_method(std::string name, MethodInfo::Arg arg,
                          std::function<void(Behaviour&, const MethodArg&)> call) {
    info_.methods.push_back(MethodInfo{std::move(name), arg, std::move(call)});
    return *this;
  }
  TypeInfo& info_;
};

template <class T>
concept Describable = requires(TypeBuilder<T>& b) {
  T::describe(b);
};

// Every component class by name. Classes register explicitly at start-up (no static initialisers).
class TypeRegistry {
 public:
  static TypeRegistry& get();

  // Registers T under `name` (idempotent); T::describe(builder) declares its fields and methods.
  template <class T>
  const TypeInfo& add(std::string name) {
    if (const TypeInfo* existing = find(typeid(T))) return *existing;
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = typeid(T);
    info->create = [] { return std::unique_ptr<Behaviour>(new T()); };
    info->hooks = overridden_hooks<T>();
    if constexpr (Describable<T>) {
      TypeBuilder<T> builder(*info);
      T::describe(builder);
    }
    return insert(std::move(info));
  }

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;

  // Which per-step and collision hooks T (or a base between it and Behaviour) declares.
  template <class T>
  static uint8_t overridden_hooks() {
    using Base = void (Behaviour::*)();
    using CollisionBase = void (Behaviour::*)(const Collision&);
    uint8_t bits = 0;
    if (!std::is_same_v<decltype(&T::on_fixed_step), Base>) bits |= kHookFixedStep;
    if (!std::is_same_v<decltype(&T::on_frame), Base>) bits |= kHookFrame;
    if (!std::is_same_v<decltype(&T::on_late_frame), Base>) bits |= kHookLateFrame;
    if (!std::is_same_v<decltype(&T::on_gui), Base>) bits |= kHookGui;
    if (!std::is_same_v<decltype(&T::on_collision), CollisionBase>) bits |= kHookCollision;
    return bits;
  }
  // Every registered type, by name.
  std::vector<const TypeInfo*> all() const;

 private:
  const TypeInfo& insert(std::unique_ptr<TypeInfo> info);
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> by_name_;
  std::unordered_map<std::type_index, const TypeInfo*> by_type_;
};

// Calls a registered method by name. False (and one log line) when the type has no such method.
bool call_method(Behaviour& target, std::string_view method, const MethodArg& arg = {});

// A content binding to a method: a button's click, a held button's every-frame call.
struct MethodBinding {
  Ref<Behaviour> target;
  std::string method;
  MethodArg arg;
  // Calls the method if the target still exists; false otherwise.
  bool invoke() const;
};

// Names of an enum's values in declared order, for content and dumps: specialise per enum as
//   template <> struct EnumNames<WeaponType> { static constexpr std::array names{"A", "B"}; };
template <class E>
struct EnumNames;

}  // namespace rt

#include "runtime/core/field_traits.h"
