/*
 * Keeps the list of enabled mesh renderers and decides which mesh a renderer draws: its mesh file
 * when one is set, else a built-in shape. The shapes come from tables indexed by PrimitiveShape,
 * built on first use and shared by all renderers.
 */
#include "runtime/render/mesh_renderer.h"

#include <array>

namespace rt {
namespace {

ComponentList<MeshRenderer, false>& renderer_list() {
  static ComponentList<MeshRenderer, false> list;
  return list;
}

using AllShapes =
    std::array<std::shared_ptr<const MeshData>, EnumNames<PrimitiveShape>::names.size()>;

// Casts each index to a shape, so the enum's values must run from 0 without gaps and match
// EnumNames in number.
template <class Make>
AllShapes all_shapes(Make make) {
  AllShapes out;
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = make(static_cast<PrimitiveShape>(i));
  return out;
}

}  // namespace

const std::shared_ptr<const MeshData>& shared_primitive(PrimitiveShape shape) {
  static const AllShapes all = all_shapes(primitive_mesh);
  const auto i = static_cast<size_t>(shape);
  // A value outside the enum, even a negative one (huge as size_t), gets entry 0 instead of
  // reading past the array.
  return all[i < all.size() ? i : 0];
}

const std::shared_ptr<const MeshData>& shared_coarse_primitive(PrimitiveShape shape, int level) {
  if (level <= 0) return shared_primitive(shape);
  static const AllShapes mid =
      all_shapes([](PrimitiveShape s) { return coarse_primitive_mesh(s, 1); });
  static const AllShapes far =
      all_shapes([](PrimitiveShape s) { return coarse_primitive_mesh(s, 2); });
  const auto i = static_cast<size_t>(shape);
  // Level 1 takes the middle table; 2 and anything above take the coarsest.
  return (level == 1 ? mid : far)[i < mid.size() ? i : 0];
}

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
  t.field("shape", &MeshRenderer::shape)
      .field("mesh", &MeshRenderer::mesh)
      .field("material", &MeshRenderer::material)
      .field("cast_shadows", &MeshRenderer::cast_shadows);
}

const std::shared_ptr<const MeshData>& MeshRenderer::mesh_data() const {
  return mesh ? mesh.shared() : shared_primitive(shape);
}

const std::shared_ptr<const MeshData>& MeshRenderer::mesh_data(int level) const {
  // A mesh file has no coarse versions here, so `level` matters only for shapes.
  return mesh ? mesh.shared() : shared_coarse_primitive(shape, level);
}

void MeshRenderer::on_enable() {
  renderer_list().add(this);
}
void MeshRenderer::on_disable() {
  renderer_list().remove(this);
}
const std::vector<MeshRenderer*>& MeshRenderer::enabled() {
  return renderer_list().items();
}

}  // namespace rt
