/*
 * Turns a mesh's bones, looked up as child objects, into the matrices that place its vertices.
 * skin_matrices repeats that lookup only when the mesh changes or a found bone has gone, then
 * reads the bones' world matrices on each call; skin_point blends the result for one vertex.
 * mesh_for chooses between the near and the far mesh, which can share one set of matrices because
 * it insists on equal bones and inverse binds.
 */
#include "runtime/render/skinned_mesh_renderer.h"

#include "runtime/core/log.h"
#include "runtime/core/object.h"

namespace rt {
namespace {

ComponentList<SkinnedMeshRenderer, false>& renderer_list() {
  static ComponentList<SkinnedMeshRenderer, false> list;
  return list;
}

}  // namespace

void SkinnedMeshRenderer::describe(TypeBuilder<SkinnedMeshRenderer>& t) {
  t.field("mesh", &SkinnedMeshRenderer::mesh)
      .field("material", &SkinnedMeshRenderer::material)
      .field("far_mesh", &SkinnedMeshRenderer::far_mesh)
      .field("far_pixels", &SkinnedMeshRenderer::far_pixels);
}

const std::shared_ptr<const MeshData>& SkinnedMeshRenderer::mesh_for(float pixels) {
  const std::shared_ptr<const MeshData>& near = mesh.shared();
  const std::shared_ptr<const MeshData>& far = far_mesh.shared();
  // The limit itself counts as far: with far_pixels at 40, a size of 40 may take the far mesh and
  // 40.5 takes the near one.
  if (!far || !near || pixels > far_pixels) return near;
  // Comparing the bone lists is kept to once per pair of meshes, which also keeps the warning
  // below from repeating on every call.
  if (far_checked_[0] != near.get() || far_checked_[1] != far.get()) {
    far_checked_[0] = near.get();
    far_checked_[1] = far.get();
    // The bones' matrices are made for `mesh`; a far mesh on other bones would tear apart.
    far_fits_ = far->bones == near->bones && far->inverse_binds == near->inverse_binds &&
                !far->indices.empty();
    if (!far_fits_)
      log_warning("render", object().path() + ": far_mesh has other bones than mesh; not drawn");
  }
  return far_fits_ ? far : near;
}

void SkinnedMeshRenderer::find_bones(const MeshData& data) {
  bones_of_ = &data;
  bones_.assign(data.bones.size(), nullptr);
  bone_found_.assign(data.bones.size(), false);
  for (size_t i = 0; i < data.bones.size(); ++i) {
    bones_[i] = object().find_child(data.bones[i]);
    bone_found_[i] = static_cast<bool>(bones_[i]);
  }
}

void SkinnedMeshRenderer::skin_matrices(std::vector<Mat4>& out) {
  out.clear();
  const MeshData* data = mesh.get();
  const Mat4& own = transform().local_to_world();
  if (!data || !data->skinned()) {
    // One matrix even without bones, so skin_point can read matrix 0 for a rigid mesh.
    out.push_back(own);
    return;
  }
  // A bone that was never found does not count as lost; otherwise one missing object would cause a
  // search by path on every call.
  bool lost = bones_of_ != data;
  for (size_t i = 0; !lost && i < bones_.size(); ++i)
    lost = bone_found_[i] && !bones_[i];
  if (lost) find_bones(*data);
  for (size_t i = 0; i < bones_.size(); ++i) {
    const Object* bone = bones_[i].get();
    // Read right to left: the inverse bind takes a vertex from the mesh's space to the bone's own,
    // and the bone's matrix takes it on to the world.
    out.push_back(bone ? bone->transform().local_to_world() * data->inverse_binds[i] : own);
  }
}

Vec3 SkinnedMeshRenderer::skin_point(const MeshData& mesh, size_t index,
                                     const std::vector<Mat4>& matrices) {
  const Vec4 p(mesh.positions[index], 1);
  if (!mesh.skinned() || index >= mesh.weights.size()) return Vec3(matrices.at(0) * p);
  Vec3 sum(0);
  // The weights are used as they are, so they must add up to 1; a smaller sum would draw the point
  // towards the world's origin.
  for (int k = 0; k < 4; ++k)
    sum += mesh.weights[index][k] * Vec3(matrices.at(mesh.joints[index][k]) * p);
  return sum;
}

void SkinnedMeshRenderer::on_enable() {
  renderer_list().add(this);
}
void SkinnedMeshRenderer::on_disable() {
  renderer_list().remove(this);
}
const std::vector<SkinnedMeshRenderer*>& SkinnedMeshRenderer::enabled() {
  return renderer_list().items();
}

}  // namespace rt
