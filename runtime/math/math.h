#pragma once
// Vectors, rotations and angles in the game's conventions: left-handed, y up, +z forward, +x right,
// degrees at every interface. A rotation from Euler angles (x, y, z) applies z first, then x, then
// y; Euler angles read back lie in [0, 360). Interpolation factors are clamped to [0, 1].

#define GLM_FORCE_DEPTH_ZERO_TO_ONE_OFF
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rt {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
// Linear RGBA, each channel in [0, 1].
using Color = glm::vec4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

namespace vec3 {
inline constexpr Vec3 zero{0, 0, 0};
inline constexpr Vec3 one{1, 1, 1};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 down{0, -1, 0};
inline constexpr Vec3 forward{0, 0, 1};
inline constexpr Vec3 back{0, 0, -1};
inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 left{-1, 0, 0};
}  // namespace vec3

// The identity rotation.
inline Quat identity_rotation() {
  return Quat(1, 0, 0, 0);
}

// --- scalars ---
float clamp(float value, float min, float max);
float clamp01(float value);
// a + (b - a) * t with t clamped to [0, 1].
float lerp(float a, float b, float t);
// Interpolates angles in degrees the short way round; t clamped to [0, 1].
float lerp_angle(float a, float b, float t);
// The shortest signed difference from angle `current` to `target` in degrees, in (-180, 180].
float delta_angle(float current, float target);
// Moves `current` towards `target` by at most `max_delta`.
float move_towards(float current, float target, float max_delta);
// Wraps `t` into [0, length).
float repeat(float t, float length);
// Critically damped smoothing (the standard smooth-damp); `velocity` carries state between calls.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt,
                  float max_speed = 1e30f);

// --- vectors ---
float dot(Vec3 a, Vec3 b);
Vec3 cross(Vec3 a, Vec3 b);
float length(Vec3 v);
float distance(Vec3 a, Vec3 b);
// The unit vector along v, or zero for a (near) zero vector.
Vec3 normalized(Vec3 v);
Vec3 lerp(Vec3 a, Vec3 b, float t);
Vec3 move_towards(Vec3 current, Vec3 target, float max_delta);
// The unsigned angle between two directions in degrees, in [0, 180].
float angle(Vec3 from, Vec3 to);
Vec3 smooth_damp(Vec3 current, Vec3 target, Vec3& velocity, float smooth_time, float dt,
                 float max_speed = 1e30f);
Vec3 project_on_plane(Vec3 v, Vec3 plane_normal);

// --- rotations ---
// Rotation from Euler angles in degrees: z first, then x, then y.
Quat euler(float x, float y, float z);
Quat euler(Vec3 degrees);
// Euler angles in degrees of a rotation, each in [0, 360); the inverse of euler().
Vec3 euler_angles(Quat q);
// Rotation of `degrees` about `axis` (left-handed: positive turns +z towards +x about +y).
Quat angle_axis(float degrees, Vec3 axis);
// The rotation whose forward is `forward` and whose up is as near `up` as it can be. Identity for a
// zero forward.
Quat look_rotation(Vec3 forward, Vec3 up = vec3::up);
// Spherical interpolation, t clamped to [0, 1].
Quat slerp(Quat a, Quat b, float t);
// Rotates `from` towards `to` by at most `max_degrees`.
Quat rotate_towards(Quat from, Quat to, float max_degrees);
// The angle in degrees between two rotations, in [0, 180].
float angle(Quat a, Quat b);
Quat inverse(Quat q);
// The smallest rotation turning direction `from` onto direction `to`.
Quat from_to_rotation(Vec3 from, Vec3 to);

// --- matrices ---
// Translation, then rotation, then scale (the transform of an object relative to its parent).
Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);
Vec3 transform_point(const Mat4& m, Vec3 p);
Vec3 transform_direction(const Mat4& m, Vec3 d);

}  // namespace rt
