#include "runtime/math/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace rt {

namespace {

// Below this length a vector has no usable direction.
constexpr float kDirectionEpsilon = 1e-5f;
// Below this cosine of the pitch, the yaw and roll axes coincide (pitch within ~0.06 degrees of
// straight up or down) and the whole turn about the vertical is read back as yaw.
constexpr double kGimbalCosine = 1e-3;

float wrap_degrees(float degrees) {
  return repeat(degrees, 360.0f);
}

// Euler angles of the rotation with the basis columns right, up, forward (z, then x, then y).
Vec3 euler_from_basis(glm::dvec3 r, glm::dvec3 u, glm::dvec3 f) {
  const double cos_pitch = std::sqrt(f.x * f.x + f.z * f.z);
  const double pitch = std::atan2(-f.y, cos_pitch);
  double yaw = 0;
  double roll = 0;
  if (cos_pitch > kGimbalCosine) {
    yaw = std::atan2(f.x, f.z);
    roll = std::atan2(r.y, u.y);
  } else {
    yaw = std::atan2(-r.z, r.x);
  }
  return Vec3(wrap_degrees(static_cast<float>(pitch) * kRad2Deg),
              wrap_degrees(static_cast<float>(yaw) * kRad2Deg),
              wrap_degrees(static_cast<float>(roll) * kRad2Deg));
}

// A unit axis perpendicular to the unit vector `v`, as near the vertical as possible.
Vec3 perpendicular_axis(Vec3 v) {
  Vec3 axis = vec3::up - v * dot(vec3::up, v);
  if (length(axis) < kDirectionEpsilon) axis = vec3::right - v * dot(vec3::right, v);
  return glm::normalize(axis);
}

}  // namespace

float clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

float clamp01(float value) {
  return clamp(value, 0.0f, 1.0f);
}

float lerp(float a, float b, float t) {
  return a + (b - a) * clamp01(t);
}

float lerp_angle(float a, float b, float t) {
  return a + delta_angle(a, b) * clamp01(t);
}

float delta_angle(float current, float target) {
  const float d = repeat(target - current, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}

float move_towards(float current, float target, float max_delta) {
  if (std::fabs(target - current) <= max_delta) return target;
  return current + (target > current ? max_delta : -max_delta);
}

float repeat(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  const float r = t - std::floor(t / length) * length;
  // Rounding can land a hair outside [0, length) for values just below a multiple of length.
  if (r >= length || r < 0.0f) return 0.0f;
  return r;
}

float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt,
                  float max_speed) {
  if (!(dt > 0.0f)) return current;
  smooth_time = std::max(0.0001f, smooth_time);
  const float omega = 2.0f / smooth_time;
  const float x = omega * dt;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float max_change = max_speed * smooth_time;
  const float change = clamp(current - target, -max_change, max_change);
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = (current - change) + (change + temp) * exp;
  // Never pass the target: arriving there stops the spring.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = 0.0f;
  }
  return output;
}

float dot(Vec3 a, Vec3 b) {
  return glm::dot(a, b);
}

Vec3 cross(Vec3 a, Vec3 b) {
  return glm::cross(a, b);
}

float length(Vec3 v) {
  return glm::length(v);
}

float distance(Vec3 a, Vec3 b) {
  return glm::distance(a, b);
}

Vec3 normalized(Vec3 v) {
  const float len = length(v);
  return len < kDirectionEpsilon ? vec3::zero : v / len;
}

Vec3 lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * clamp01(t);
}

Vec3 move_towards(Vec3 current, Vec3 target, float max_delta) {
  const Vec3 delta = target - current;
  const float dist = length(delta);
  if (dist <= max_delta || dist == 0.0f) return target;
  return current + delta / dist * max_delta;
}

float angle(Vec3 from, Vec3 to) {
  if (dot(from, from) == 0.0f || dot(to, to) == 0.0f) return 0.0f;
  // atan2 keeps small angles precise where acos of the cosine would not.
  return std::atan2(length(cross(from, to)), dot(from, to)) * kRad2Deg;
}

Vec3 smooth_damp(Vec3 current, Vec3 target, Vec3& velocity, float smooth_time, float dt,
                 float max_speed) {
  if (!(dt > 0.0f)) return current;
  smooth_time = std::max(0.0001f, smooth_time);
  const float omega = 2.0f / smooth_time;
  const float x = omega * dt;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float max_change = max_speed * smooth_time;
  Vec3 change = current - target;
  const float change_length = length(change);
  if (change_length > max_change) change *= max_change / change_length;
  const Vec3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  Vec3 output = (current - change) + (change + temp) * exp;
  // Never pass the target: arriving there stops the spring.
  if (dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = vec3::zero;
  }
  return output;
}

Vec3 project_on_plane(Vec3 v, Vec3 plane_normal) {
  const float n2 = dot(plane_normal, plane_normal);
  if (n2 < kDirectionEpsilon * kDirectionEpsilon) return v;
  return v - plane_normal * (dot(v, plane_normal) / n2);
}

Quat euler(float x, float y, float z) {
  return angle_axis(y, vec3::up) * angle_axis(x, vec3::right) * angle_axis(z, vec3::forward);
}

Quat euler(Vec3 degrees) {
  return euler(degrees.x, degrees.y, degrees.z);
}

Vec3 euler_angles(Quat q) {
  const glm::dquat d(q.w, q.x, q.y, q.z);
  const double len = glm::length(d);
  if (!(len > 0.0)) return vec3::zero;
  const glm::dmat3 m = glm::mat3_cast(d / len);
  return euler_from_basis(m[0], m[1], m[2]);
}

Quat angle_axis(float degrees, Vec3 axis) {
  const Vec3 unit = normalized(axis);
  if (unit == vec3::zero) return identity_rotation();
  return glm::angleAxis(degrees * kDeg2Rad, unit);
}

Quat look_rotation(Vec3 forward, Vec3 up) {
  const Vec3 f = normalized(forward);
  if (f == vec3::zero) return identity_rotation();
  const Vec3 r = normalized(cross(up, f));
  // Up along forward (or no up at all): take the up of the plain turn from +z onto forward, as a
  // camera pitched straight up or down would have.
  if (r == vec3::zero) return from_to_rotation(vec3::forward, f);
  const Vec3 u = cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quat slerp(Quat a, Quat b, float t) {
  return glm::slerp(a, b, clamp01(t));
}

Quat rotate_towards(Quat from, Quat to, float max_degrees) {
  const float total = angle(from, to);
  if (total == 0.0f) return to;
  return glm::slerp(from, to, std::min(1.0f, max_degrees / total));
}

float angle(Quat a, Quat b) {
  const Quat d = glm::conjugate(a) * b;
  const float sine = glm::length(Vec3(d.x, d.y, d.z));
  return 2.0f * std::atan2(sine, std::fabs(d.w)) * kRad2Deg;
}

Quat inverse(Quat q) {
  return glm::inverse(q);
}

Quat from_to_rotation(Vec3 from, Vec3 to) {
  const Vec3 a = normalized(from);
  const Vec3 b = normalized(to);
  if (a == vec3::zero || b == vec3::zero) return identity_rotation();
  const Vec3 axis = cross(a, b);
  const float sine = length(axis);
  // Parallel or opposite: no axis from the cross product, and opposite needs a 180-degree turn.
  if (sine < 1e-12f) {
    return dot(a, b) > 0.0f ? identity_rotation() : glm::angleAxis(kPi, perpendicular_axis(a));
  }
  // atan2 keeps the angle precise close to 0 and 180 degrees.
  return glm::angleAxis(std::atan2(sine, dot(a, b)), axis / sine);
}

Mat4 trs(Vec3 position, Quat rotation, Vec3 scale) {
  Mat4 m = glm::mat4_cast(rotation);
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vec4(position, 1.0f);
  return m;
}

Vec3 transform_point(const Mat4& m, Vec3 p) {
  return Vec3(m * Vec4(p, 1.0f));
}

Vec3 transform_direction(const Mat4& m, Vec3 d) {
  return Vec3(m * Vec4(d, 0.0f));
}

}  // namespace rt
