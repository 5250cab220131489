/*
 * Turns typed C++ fields into tables of plain functions that work through void pointers, so code
 * that knows a field only by its address can read, write, copy and remap it. The ops() of a field
 * type returns a function-local static FieldOps, built on the first call and shared by the fields
 * of that type. A read reports failure as false plus an error text. Lists work through the table
 * of their element type, while references ask the ReadContext to resolve their strings and supply
 * a remap that redirects them to copies.
 */
#pragma once
// FieldTraits for the field types content may set: scalars, strings, vectors, colours, rotations,
// enums, object and component references, method bindings, assets and lists of any of them.

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace rt {

// Both path functions take pointers, so these declarations need only the forward-declared Object
// and Behaviour.
std::string object_path_of(const Object* object);
std::string component_path_of(const Behaviour* component);
// The registered name of a component's class ("?" when unregistered).
std::string_view component_type_name(const Behaviour& component);

namespace field_detail {

// Builds the table for a type that holds no references: copy is plain assignment and remap is
// null. The static exists once per T, so the name and functions of the first call stay and later
// arguments for the same T are ignored. The functions passed in must capture nothing, since the
// table stores bare function pointers.
template <class T>
const FieldOps& plain_ops(const char* name,
                          bool (*read)(void*, const Json&, ReadContext&, std::string&),
                          void (*write)(const void*, Json&)) {
  static const FieldOps ops{
      name, read, write,
      [](void* dst, const void* src) { *static_cast<T*>(dst) = *static_cast<const T*>(src); },
      nullptr};
  return ops;
}

bool read_float_array(const Json& v, float* out, int n, std::string& error);

}  // namespace field_detail

template <>
struct FieldTraits<bool> {
  static const FieldOps& ops() {
    return field_detail::plain_ops<bool>(
        "bool",
        [](void* f, const Json& v, ReadContext&, std::string& e) {
          if (!v.is_boolean()) {
            e = "expected true or false";
            return false;
          }
          *static_cast<bool*>(f) = v.get<bool>();
          return true;
        },
        [](const void* f, Json& out) { out = *static_cast<const bool*>(f); });
  }
};

template <>
struct FieldTraits<int> {
  static const FieldOps& ops() {
    return field_detail::plain_ops<int>(
        "int",
        [](void* f, const Json& v, ReadContext&, std::string& e) {
          // A literal such as 3.0 is stored as a float by the JSON library and is refused here;
          // signed and unsigned integers both pass.
          if (!v.is_number_integer()) {
            e = "expected an integer";
            return false;
          }
          // Above INT64_MAX an unsigned value would wrap to a negative one.
          constexpr uint64_t kMax64 = std::numeric_limits<int64_t>::max();
          if (v.is_number_unsigned() && v.get<uint64_t>() > kMax64) {
            e = "integer out of range";
            return false;
          }
          const auto x = v.get<int64_t>();
          // The comparison happens in 64 bits, before narrowing: 3000000000 passes the check above
          // but exceeds 2147483647, so it is refused instead of wrapping.
          if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max()) {
            e = "integer out of range";
            return false;
          }
          *static_cast<int*>(f) = static_cast<int>(x);
          return true;
        },
        [](const void* f, Json& out) { out = *static_cast<const int*>(f); });
  }
};

template <>
struct FieldTraits<float> {
  static const FieldOps& ops() {
    return field_detail::plain_ops<float>(
        "float",
        [](void* f, const Json& v, ReadContext&, std::string& e) {
          if (!v.is_number()) {
            e = "expected a number";
            return false;
          }
          *static_cast<float*>(f) = v.get<float>();
          return true;
        },
        [](const void* f, Json& out) {
          const float x = *static_cast<const float*>(f);
          // JSON has no literal for NaN or infinity, so a non-finite value is written as null.
          out = std::isfinite(x) ? Json(x) : Json(nullptr);
        });
  }
};

template <>
struct FieldTraits<std::string> {
  static const FieldOps& ops() {
    return field_detail::plain_ops<std::string>(
        "string",
        [](void* f, const Json& v, ReadContext&, std::string& e) {
          if (!v.is_string()) {
            e = "expected a string";
            return false;
          }
          *static_cast<std::string*>(f) = v.get<std::string>();
          return true;
        },
        [](const void* f, Json& out) { out = *static_cast<const std::string*>(f); });
  }
};

template <class V, int N>
struct VectorFieldTraits {
  static const FieldOps& ops() {
    // Indexed by N: the two empty entries are padding that puts "vec2" at index 2, so N must stay
    // within 2 to 4.
    static const char* names[] = {"", "", "vec2", "vec3", "vec4"};
    return field_detail::plain_ops<V>(
        names[N],
        [](void* f, const Json& v, ReadContext&, std::string& e) {
          float xs[N];
          // The numbers go to a local array first, so a list of the wrong length or with a
          // non-number in it leaves the field as it was.
          if (!field_detail::read_float_array(v, xs, N, e)) return false;
          V& out = *static_cast<V*>(f);
          for (int i = 0; i < N; ++i)
            out[i] = xs[i];
          return true;
        },
        [](const void* f, Json& out) {
          const V& x = *static_cast<const V*>(f);
          out = Json::array();
          for (int i = 0; i < N; ++i)
            out.push_back(x[i]);
        });
  }
};
template <>
struct FieldTraits<Vec2> : VectorFieldTraits<Vec2, 2> {};
template <>
struct FieldTraits<Vec3> : VectorFieldTraits<Vec3, 3> {};
// Colours and other 4-vectors: [r, g, b, a].
template <>
struct FieldTraits<Vec4> : VectorFieldTraits<Vec4, 4> {};

// Rotations appear in content as Euler angles in degrees, [x, y, z].
template <>
struct FieldTraits<Quat> {
  static const FieldOps& ops() {
    return field_detail::plain_ops<Quat>(
        "rotation",
        [](void* f, const Json& v, ReadContext&, std::string& e) {
          float xs[3];
          if (!field_detail::read_float_array(v, xs, 3, e)) return false;
          *static_cast<Quat*>(f) = euler(xs[0], xs[1], xs[2]);
          return true;
        },
        [](const void* f, Json& out) {
          // The field holds only the quaternion, so the angles are computed back from it and may
          // differ from the ones content gave for the same rotation.
          const Vec3 a = euler_angles(*static_cast<const Quat*>(f));
          out = Json::array({a.x, a.y, a.z});
        });
  }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static const FieldOps& ops() {
    return field_detail::plain_ops<E>(
        "enum",
        [](void* f, const Json& v, ReadContext&, std::string& e) {
          // A value is its index in names, so the enumerators must count up from 0 without gaps,
          // in the order of the names. With the names "A" and "B", both "B" and 1 give the value
          // 1, while "b" and 2 are refused.
          const auto& names = EnumNames<E>::names;
          if (v.is_string()) {
            for (size_t i = 0; i < names.size(); ++i) {
              if (v.get<std::string>() == names[i]) {
                *static_cast<E*>(f) = static_cast<E>(i);
                return true;
              }
            }
          } else if (v.is_number_integer() && v.get<int64_t>() >= 0 &&
                     v.get<int64_t>() < static_cast<int64_t>(names.size())) {
            *static_cast<E*>(f) = static_cast<E>(v.get<int>());
            return true;
          }
          // Unknown names, numbers outside the table and other JSON types all end up here.
          e = "expected one of";
          for (const char* n : names)
            e += std::string(" \"") + n + "\"";
          return false;
        },
        [](const void* f, Json& out) {
          const auto i = static_cast<size_t>(*static_cast<const E*>(f));
          const auto& names = EnumNames<E>::names;
          // A value without a name is written as its number. A negative one turns into a huge
          // size_t, fails the comparison and is cast back, so -1 comes out as -1.
          out = i < names.size() ? Json(names[i]) : Json(static_cast<int>(i));
        });
  }
};

template <class T>
struct FieldTraits<Ref<T>> {
  static bool read(void* f, const Json& v, ReadContext& ctx, std::string& e) {
    Ref<T>& ref = *static_cast<Ref<T>*>(f);
    if (v.is_null()) {
      ref.reset();
      return true;
    }
    if (!v.is_string()) {
      e = "expected a reference (\"#id\", \"#id/Type\" or null)";
      return false;
    }
    const std::string s = v.get<std::string>();
    // An object reference hands the whole string to the resolver; a component reference picks its
    // route by whether the string holds a slash.
    if constexpr (std::is_same_v<T, Object>) {
      Object* o = ctx.resolve_object(s, e);
      if (!o) return false;
      ref = Ref<Object>(o);
    } else {
      Behaviour* b = nullptr;
      // "#7/Door" names the component type outright, whereas "#7" alone takes what first_component
      // finds on that object.
      if (s.find('/') != std::string::npos) {
        b = ctx.resolve_component(s, e);
        if (!b) return false;
      } else {
        Object* o = ctx.resolve_object(s, e);
        if (!o) return false;
        b = first_component(*o);
        if (!b) {
          e = "\"" + s + "\" has no component of the expected type";
          return false;
        }
      }
      // The resolver returns a plain Behaviour, so the class is checked here. If "#7/Door" is
      // given to a field of an unrelated class, the cast yields null and the error names the
      // actual class.
      T* typed = dynamic_cast<T*>(b);
      if (!typed) {
        e = "\"" + s + "\" is a " + std::string(component_type_name(*b));
        return false;
      }
      ref = Ref<T>(typed);
    }
    return true;
  }
  static void write(const void* f, Json& out) {
    const Ref<T>& ref = *static_cast<const Ref<T>*>(f);
    if (!ref) {
      out = nullptr;
    } else if constexpr (std::is_same_v<T, Object>) {
      out = object_path_of(ref.get());
    } else {
      out = component_path_of(ref.get());
    }
  }
  // Redirects a reference copied from a template: if the table maps A to its copy, a Ref to A
  // becomes a Ref to the copy. A target absent from the table keeps its reference, so links to
  // things outside the table survive. The lookup and the cast back both go through void pointers,
  // so the addresses in the table must equal those of the T pointers.
  static void remap(void* f, const RemapTable& table) {
    Ref<T>& ref = *static_cast<Ref<T>*>(f);
    T* target = ref.get();
    if (!target) return;
    const auto it = table.find(static_cast<const void*>(target));
    if (it != table.end()) ref = Ref<T>(static_cast<T*>(it->second));
  }
  // Finds the component that a bare object reference stands for; read turns null into its error.
  static Behaviour* first_component(Object& o);
  static const FieldOps& ops() {
    static const FieldOps ops{
        std::is_same_v<T, Object> ? "object reference" : "component reference", read, write,
        [](void* dst, const void* src) {
          *static_cast<Ref<T>*>(dst) = *static_cast<const Ref<T>*>(src);
        },
        remap};
    return ops;
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static const FieldOps& ops() {
    static const FieldOps ops{
        "list",
        [](void* f, const Json& v, ReadContext& ctx, std::string& e) {
          if (!v.is_array()) { e = "expected a list"; return false; }
          auto& list = *static_cast<std::vector<T>*>(f);
          // Clearing before resizing gives each element a fresh default value, so nothing of the
          // old list shows through. A failing element leaves the list partly filled, so the field
          // is not usable after a false result.
          list.clear();
          list.resize(v.size());
          for (size_t i = 0; i < v.size(); ++i) {
            if (!FieldTraits<T>::ops().read(&list[i], v[i], ctx, e)) {
              // Each level of nesting puts its own index in front, so a bad number in a list of
              // lists reads "[1]: [2]: expected a number".
              e = "[" + std::to_string(i) + "]: " + e;
              return false;
            }
          }
          return true;
        },
        [](const void* f, Json& out) {
          const auto& list = *static_cast<const std::vector<T>*>(f);
          out = Json::array();
          for (const T& x : list) {
            Json j;
            FieldTraits<T>::ops().write(&x, j);
            out.push_back(std::move(j));
          }
        },
        [](void* dst, const void* src) {
          *static_cast<std::vector<T>*>(dst) = *static_cast<const std::vector<T>*>(src);
        },
        FieldTraits<T>::ops().remap
            ? [](void* f, const RemapTable& t) {
                // Chosen only when the element type has a remap, so this does not call through
                // null. Otherwise the list's own remap is null as well, and a list of such lists
                // inherits that.
                for (T& x : *static_cast<std::vector<T>*>(f)) FieldTraits<T>::ops().remap(&x, t);
              }
            : static_cast<void (*)(void*, const RemapTable&)>(nullptr)};
    return ops;
  }
};

template <>
struct FieldTraits<MethodBinding> {
  // Defined in fields.cpp, where Behaviour is complete, because reading a binding looks the method
  // up in the target's TypeInfo.
  static const FieldOps& ops();
};

}  // namespace rt
