#pragma once
// Conversions between the runtime's glm types and Bullet's. Both use the same axes and the same
// quaternion arithmetic, so numbers pass through unchanged.

#include <btBulletDynamicsCommon.h>

#include "runtime/math/math.h"

namespace rt::physics_internal {

inline btVector3 to_bt(Vec3 v) {
  return btVector3(v.x, v.y, v.z);
}
inline Vec3 to_rt(const btVector3& v) {
  return Vec3(v.x(), v.y(), v.z());
}
inline btQuaternion to_bt(Quat q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat to_rt(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform to_bt(Vec3 position, Quat rotation) {
  return btTransform(to_bt(rotation), to_bt(position));
}

}  // namespace rt::physics_internal
