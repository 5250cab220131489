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

// What the frame planner worked out for a renderer, kept between frames while its transform's
// world version, its mesh and its shape stay the same (most of a valley's renderers never move):
// where the mesh lies in the world and the matrices a copy of it is drawn with.
struct MeshPlacement {
  uint32_t world_version = 0;  // 0: not worked out yet
  // The mesh it was worked out for; held, so that no other mesh can take its address.
  std::shared_ptr<const MeshData> mesh;
  bool from_file = false;  // `mesh` is the mesh file's, else the shape's
  PrimitiveShape shape = PrimitiveShape::kBox;
  const MeshData* by_detail[3] = {};  // mesh_data(level) for levels 0 to 2
  Vec3 centre{0};                     // the mesh's bounding sphere in the world
  float radius = 0;
  bool drawable = false;    // false: a zero scale, nothing is drawn
  float rows[3][4] = {};    // the rows of the local-to-world matrix
  float normal[3][3] = {};  // the normal matrix, by columns
};

class MeshRenderer : public Behaviour {
 public:
  static void describe(TypeBuilder<MeshRenderer>& t);

  PrimitiveShape shape = PrimitiveShape::kBox;
  AssetRef<MeshData> mesh;  // when set, drawn instead of the shape
  Material material;
  // Off keeps it out of the sun's shadow map: for parts thinner than a couple of the map's
  // texels (birch trunks and limbs), whose long shadows would break into rows of dashes.
  bool cast_shadows = true;

  // The mesh drawn: the mesh file's, else the shape's.
  const std::shared_ptr<const MeshData>& mesh_data() const;
  // The mesh drawn when the copy is small on screen: the shape cut coarsely at `level` (1 or 2;
  // 0 is mesh_data()), or the mesh file's.
  const std::shared_ptr<const MeshData>& mesh_data(int level) const;

  void on_enable() override;
  void on_disable() override;
  // Enabled renderers on active objects, in no particular order.
  static const std::vector<MeshRenderer*>& enabled();

  // The frame planner's own record of this renderer (see MeshPlacement); never copied.
  mutable MeshPlacement placement;

 private:
  friend class ComponentList<MeshRenderer, false>;
  int list_slot_ = -1;
};

// The shared mesh of a built-in shape (a stable reference, for the renderer's caches).
const std::shared_ptr<const MeshData>& shared_primitive(PrimitiveShape shape);
const std::shared_ptr<const MeshData>& shared_coarse_primitive(PrimitiveShape shape, int level);

}  // namespace rt
