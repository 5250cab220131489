#pragma once
// Draws a mesh (a built-in shape or a mesh file) at its object's transform with a material.

#include <memory>
#include <vector>

#include "runtime/core/asset.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/mesh_data.h"
#include "runtime/render/component_list.h"
#include "runtime/render/material.h"

namespace rt {

class MeshRenderer : public Behaviour {
 public:
  static void describe(TypeBuilder<MeshRenderer>& t);

  PrimitiveShape shape = PrimitiveShape::kBox;
  AssetRef<MeshData> mesh;  // when set, drawn instead of the shape
  Material material;

  // The mesh drawn: the mesh file's, else the shape's.
  const std::shared_ptr<const MeshData>& mesh_data() const;
  // The mesh drawn when the copy is small on screen: the shape cut coarsely at `level` (1 or 2;
  // 0 is mesh_data()), or the mesh file's.
  const std::shared_ptr<const MeshData>& mesh_data(int level) const;

  void on_enable() override;
  void on_disable() override;
  // Enabled renderers on active objects, in no particular order.
  static const std::vector<MeshRenderer*>& enabled();

 private:
  friend class ComponentList<MeshRenderer, false>;
  int list_slot_ = -1;
};

// The shared mesh of a built-in shape (a stable reference, for the renderer's caches).
const std::shared_ptr<const MeshData>& shared_primitive(PrimitiveShape shape);
const std::shared_ptr<const MeshData>& shared_coarse_primitive(PrimitiveShape shape, int level);

}  // namespace rt
