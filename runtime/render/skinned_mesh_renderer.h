#pragma once
// Draws a skinned mesh: each vertex follows up to four bones, the mesh's bones being objects
// under this one found by their paths (an animal's Body, Head, legs and tail, which its clips
// move). The renderer blends the bones' matrices on the GPU; skin_point does the same on the CPU.

#include <memory>
#include <vector>

#include "runtime/core/asset.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/handle.h"
#include "runtime/core/mesh_data.h"
#include "runtime/render/component_list.h"
#include "runtime/render/material.h"

namespace rt {

class Object;

class SkinnedMeshRenderer : public Behaviour {
 public:
  static void describe(TypeBuilder<SkinnedMeshRenderer>& t);

  AssetRef<MeshData> mesh;  // a skinned mesh file; a rigid one is drawn at this object
  Material material;        // drawn opaque whatever its transparent flag says
  // A coarser mesh on the same bones, drawn instead when the animal's bounds are at most
  // `far_pixels` in radius on screen (or texels in the sun's shadow map).
  AssetRef<MeshData> far_mesh;
  float far_pixels = 40;

  // The mesh to draw at a size on screen: the far mesh when small enough and on the same bones.
  const std::shared_ptr<const MeshData>& mesh_for(float pixels);

  // One matrix per bone of the mesh: from the mesh's space to the world, where the bone now
  // holds the vertices it carries. A bone whose object is missing holds them at rest on this
  // object.
  void skin_matrices(std::vector<Mat4>& out);
  // Where vertex `index` of `mesh` lies under `matrices`, blended by its weights.
  static Vec3 skin_point(const MeshData& mesh, size_t index, const std::vector<Mat4>& matrices);

  void on_enable() override;
  void on_disable() override;
  // Enabled skinned renderers on active objects, in no particular order.
  static const std::vector<SkinnedMeshRenderer*>& enabled();

 private:
  friend class ComponentList<SkinnedMeshRenderer, false>;
  void find_bones(const MeshData& data);
  int list_slot_ = -1;
  const MeshData* bones_of_ = nullptr;  // the mesh `bones_` was found for
  std::vector<Ref<Object>> bones_;
  std::vector<bool> bone_found_;  // a found bone that has gone since is looked for again
  // Whether far_mesh has mesh's bones, checked once per pair of meshes.
  const MeshData* far_checked_[2] = {nullptr, nullptr};
  bool far_fits_ = false;
};

}  // namespace rt
