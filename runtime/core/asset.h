#pragma once
// Assets read from the content folder (sounds, textures, clips, meshes), shared by path.
// An asset class T provides
//   static std::shared_ptr<const T> load_asset(const std::string& full_path, std::string& error);
// and fields of type AssetRef<T> name it in content by its path relative to the content folder.

#include <memory>
#include <string>
#include <unordered_map>

#include "runtime/core/fields.h"

namespace rt {

// The content folder (default: the source tree's content/; set by the application).
const std::string& content_root();
void set_content_root(std::string path);
// `relative` under the content folder.
std::string content_path(const std::string& relative);
// A relative path that stays below the content folder: not absolute, no ".." part.
bool is_inside_content(const std::string& relative);

template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  const T* get() const { return asset_.get(); }
  const T* operator->() const { return asset_.get(); }
  const T& operator*() const { return *asset_; }
  explicit operator bool() const { return asset_ != nullptr; }
  const std::string& path() const { return path_; }
  const std::shared_ptr<const T>& shared() const { return asset_; }

  // Loads `relative` (once per path; later calls share it). Empty with `error` set on failure.
  static AssetRef load(const std::string& relative, std::string& error) {
    static std::unordered_map<std::string, std::shared_ptr<const T>> cache;
    AssetRef ref;
    if (!is_inside_content(relative)) {
      error = "\"" + relative + "\" must be a path inside the content folder";
      return ref;
    }
    ref.path_ = relative;
    auto it = cache.find(relative);
    if (it != cache.end()) {
      ref.asset_ = it->second;
      return ref;
    }
    ref.asset_ = T::load_asset(content_path(relative), error);
    if (ref.asset_) cache.emplace(relative, ref.asset_);
    return ref;
  }
  // Wraps an asset made in code (tests, generated meshes).
  static AssetRef wrap(std::shared_ptr<const T> asset, std::string name = {}) {
    AssetRef ref;
    ref.asset_ = std::move(asset);
    ref.path_ = std::move(name);
    return ref;
  }

 private:
  std::shared_ptr<const T> asset_;
  std::string path_;
};

template <class T>
struct FieldTraits<AssetRef<T>> {
  static const FieldOps& ops() {
    static const FieldOps ops{"asset path",
                              [](void* f, const Json& v, ReadContext&, std::string& e) {
                                auto& ref = *static_cast<AssetRef<T>*>(f);
                                if (v.is_null()) {
                                  ref = AssetRef<T>();
                                  return true;
                                }
                                if (!v.is_string()) {
                                  e = "expected a content path";
                                  return false;
                                }
                                ref = AssetRef<T>::load(v.get<std::string>(), e);
                                return static_cast<bool>(ref);
                              },
                              [](const void* f, Json& out) {
                                const auto& ref = *static_cast<const AssetRef<T>*>(f);
                                out = ref ? Json(ref.path()) : Json(nullptr);
                              },
                              [](void* dst, const void* src) {
                                *static_cast<AssetRef<T>*>(dst) =
                                    *static_cast<const AssetRef<T>*>(src);
                              },
                              nullptr};
    return ops;
  }
};

}  // namespace rt
