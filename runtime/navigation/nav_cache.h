#pragma once
// Baked walkable meshes kept on disk, keyed by a hash of the geometry and settings they were baked
// from, so loading the same level again skips the bake.

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/navigation/nav_mesh.h"

namespace rt {

class NavCache {
 public:
  // $XDG_CACHE_HOME/tundra, else ~/.cache/tundra; empty (no cache) when neither can be found.
  static std::string default_dir();

  // An empty folder means no cache: nothing is loaded or stored.
  explicit NavCache(std::string dir) : dir_(std::move(dir)) {}
  const std::string& dir() const { return dir_; }
  // The file a mesh with `key` is kept in.
  std::string path_for(uint64_t key) const;
  // The mesh kept under `key`; null when there is none or the file is damaged or foreign.
  std::unique_ptr<NavMesh> load(uint64_t key) const;
  // Keeps `mesh` under `key` (written aside, then renamed into place); false when it cannot.
  bool store(uint64_t key, const NavMesh& mesh) const;

 private:
  std::string dir_;
};

}  // namespace rt
