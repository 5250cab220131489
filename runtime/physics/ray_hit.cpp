/*
 * Turns the outcome of a ray cast into a value that can be stored, and gives the field system the
 * operations to read, write, copy and remap such a value. The geometry passes through content in
 * both directions, while the references come only from a live cast, a copy or a remap. The
 * operations take untyped pointers, which must point to a RayHit.
 */
#include "runtime/physics/ray_hit.h"

namespace rt {

// Call it while the raw pointers in `hit` are still valid, within the frame of the cast; the
// references are made from them here.
RayHit RayHit::from(const std::optional<RaycastHit>& hit) {
  RayHit out;
  if (!hit) return out;
  out.point = hit->point;
  out.normal = hit->normal;
  out.distance = hit->distance;
  out.object = hit->object;
  out.rigidbody = hit->rigidbody;
  out.collider = hit->collider;
  return out;
}

bool FieldTraits<RayHit>::read(void* f, const Json& v, ReadContext& ctx, std::string& e) {
  auto& hit = *static_cast<RayHit*>(f);
  // Starting from an empty hit drops old references and gives omitted keys their defaults:
  // {"distance": 3} leaves the normal at (0, 1, 0).
  hit = RayHit();
  if (v.is_null()) return true;
  if (!v.is_object()) {
    e = "expected null or {\"point\", \"normal\", \"distance\"}";
    return false;
  }
  for (const auto& [key, value] : v.items()) {
    if (key == "point") {
      if (!FieldTraits<Vec3>::ops().read(&hit.point, value, ctx, e)) {
        // The key is put before the nested error to show which part failed; parts read earlier
        // stay set.
        e = "point: " + e;
        return false;
      }
    } else if (key == "normal") {
      if (!FieldTraits<Vec3>::ops().read(&hit.normal, value, ctx, e)) {
        e = "normal: " + e;
        return false;
      }
    } else if (key == "distance") {
      if (!FieldTraits<float>::ops().read(&hit.distance, value, ctx, e)) {
        e = "distance: " + e;
        return false;
      }
    } else {
      e = "unknown key \"" + key + "\" of a ray-cast hit";
      return false;
    }
  }
  return true;
}

void FieldTraits<RayHit>::write(const void* f, Json& out) {
  const auto& hit = *static_cast<const RayHit*>(f);
  out = Json::object();
  FieldTraits<Vec3>::ops().write(&hit.point, out["point"]);
  FieldTraits<Vec3>::ops().write(&hit.normal, out["normal"]);
  FieldTraits<float>::ops().write(&hit.distance, out["distance"]);
  FieldTraits<Ref<Object>>::ops().write(&hit.object, out["object"]);
}

// A reference added to RayHit needs a line here too, or it would keep its old target.
void FieldTraits<RayHit>::remap(void* f, const RemapTable& table) {
  auto& hit = *static_cast<RayHit*>(f);
  FieldTraits<Ref<Object>>::remap(&hit.object, table);
  FieldTraits<Ref<RigidBody>>::remap(&hit.rigidbody, table);
  FieldTraits<Ref<Collider>>::remap(&hit.collider, table);
}

const FieldOps& FieldTraits<RayHit>::ops() {
  static const FieldOps ops{"ray-cast hit", read, write,
                            [](void* dst, const void* src) {
                              *static_cast<RayHit*>(dst) = *static_cast<const RayHit*>(src);
                            },
                            remap};
  return ops;
}

}  // namespace rt
