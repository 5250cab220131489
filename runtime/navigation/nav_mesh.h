#pragma once
// A baked walkable mesh and the path and position queries on it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/math/math.h"
#include "runtime/navigation/nav_geometry.h"
#include "runtime/navigation/nav_settings.h"

namespace rt {

class NavMesh {
 public:
  struct Impl;

  explicit NavMesh(std::unique_ptr<Impl> impl);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Bakes the walkable surfaces of `geometry` for the agent of `settings`, tiles in parallel.
  // Null with `error` set when nothing is walkable or the geometry is too large for the tiling.
  static std::unique_ptr<NavMesh> bake(const NavGeometry& geometry, const NavBakeSettings& settings,
                                       std::string& error);
  // The mesh as bytes (the bake cache keeps them), and back: null when the bytes are not a whole
  // mesh written by this build.
  std::vector<uint8_t> serialize() const;
  static std::unique_ptr<NavMesh> deserialize(const uint8_t* data, size_t size);

  const NavBakeSettings& settings() const;
  // The point of the mesh nearest to `point` within `radius` metres, if any.
  std::optional<Vec3> sample_position(Vec3 point, float radius) const;
  // The corners of the shortest walk from `from` to `to` (both ends included), each end first
  // moved onto the mesh. When `to` cannot be reached the walk ends at the reachable point nearest
  // to it and `complete` is set false. Empty when `from` is not near the mesh.
  std::vector<Vec3> find_path(Vec3 from, Vec3 to, bool* complete = nullptr) const;

  int tile_count() const;
  int polygon_count() const;
  // Every triangle of the surface agents walk on, three points each, in world space.
  std::vector<Vec3> triangles() const;

  Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt
