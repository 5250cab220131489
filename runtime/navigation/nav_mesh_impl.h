#pragma once
// The Detour side of NavMesh, for the navigation module's own files only.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "runtime/navigation/nav_mesh.h"

namespace rt {

// Polygon flags: every baked polygon is ground an agent may walk.
inline constexpr unsigned short kNavWalkFlag = 1;

struct NavMesh::Impl {
  Impl() = default;
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  // Allocates the empty tiled mesh and its query; false when Detour refuses the parameters.
  bool init(const dtNavMeshParams& params, const NavBakeSettings& bake_settings);
  // Takes ownership of a tile made by dtCreateNavMeshData (freed here on failure).
  bool add_tile(unsigned char* data, int size);
  // The search box around a point to be moved onto the mesh.
  const float* snap_extents() const { return snap_extents_; }
  // The nearest polygon within the snap box; 0 when there is none.
  dtPolyRef nearest(Vec3 point, float* nearest_point) const;

  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  NavBakeSettings settings;

 private:
  float snap_extents_[3] = {2, 4, 2};
};

}  // namespace rt
