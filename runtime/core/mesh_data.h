#pragma once
// Triangle meshes on the CPU: what the renderer draws, what triangle-mesh colliders collide with
// and what the navigation bake walks on. Primitive shapes are generated in code.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/math/math.h"

namespace rt {

// The most bones one skinned mesh may have (the skinning shader's palette).
constexpr size_t kMaxSkinBones = 32;

struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<uint32_t> indices;  // three per triangle, clockwise seen from outside (left-handed)
  Vec3 bounds_min{0};
  Vec3 bounds_max{0};

  // A skinned mesh also has, per vertex, up to four bones (indices into `bones`) and their
  // weights, which sum to 1; unused slots weigh 0. Empty on rigid meshes.
  std::vector<std::array<uint8_t, 4>> joints;
  std::vector<Vec4> weights;
  // The bones: paths under the object that draws the mesh ("" is that object), and for each the
  // matrix that takes the mesh's own space into the bone's space in the pose the mesh was made in.
  std::vector<std::string> bones;
  std::vector<Mat4> inverse_binds;

  bool skinned() const { return !bones.empty(); }
  void compute_bounds();
  // Mesh files: JSON {"positions": [...], "normals": [...], "uvs": [...], "indices": [...]} (flat
  // lists). Skinned ones add "bones" (paths), "inverse_binds" (16 numbers a bone, column by
  // column), "joints" and "weights" (four a vertex).
  static std::shared_ptr<const MeshData> load_asset(const std::string& full_path,
                                                    std::string& error);
};

// The built-in shapes, sized like the usual engine primitives: a unit box, a sphere of diameter 1,
// a capsule 2 high and 1 wide, a cylinder 2 high and 1 wide, a cone 1 high and 1 wide, a 10 x 10
// plane facing up and a 1 x 1 quad facing -z (towards a camera looking along +z).
enum class PrimitiveShape { kBox, kSphere, kCapsule, kCylinder, kCone, kPlane, kQuad };
template <class E>
struct EnumNames;
template <>
struct EnumNames<PrimitiveShape> {
  static constexpr std::array<const char*, 7> names{"Box",  "Sphere", "Capsule", "Cylinder",
                                                    "Cone", "Plane",  "Quad"};
};
// Shared, generated once per shape.
std::shared_ptr<const MeshData> primitive_mesh(PrimitiveShape shape);
// The same shape cut more coarsely for copies drawn small: level 1 has 12 segments round and 8
// rings (a sphere of 192 triangles instead of 720), level 2 has 8 and 6 (72). Level 0, boxes,
// planes and quads are primitive_mesh's own.
std::shared_ptr<const MeshData> coarse_primitive_mesh(PrimitiveShape shape, int level);

}  // namespace rt
