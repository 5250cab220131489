// Fitting the sun's shadow map to a view: what the view shows up close lands inside the map,
// the map keeps its size and texel grid as the camera turns and walks, and casters towards the
// sun are drawn into it.

#include "runtime/render/shadows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

namespace {

using rt::Vec3;

const Vec3 kSun = rt::normalized(Vec3(0.4f, -0.5f, 0.7f));

rt::CameraView camera_view(Vec3 at, float yaw, float pitch, float fov = 60) {
  const rt::Mat4 projection = glm::perspectiveLH_NO(fov * rt::kDeg2Rad, 16.0f / 9, 0.05f, 800.0f);
  return rt::CameraView::of(at, rt::euler(Vec3(pitch, yaw, 0)), projection);
}

Vec3 on_map(const rt::ShadowView& s, Vec3 world) {
  return Vec3(s.world_to_map * rt::Vec4(world, 1));
}

bool inside_map(Vec3 p) {
  return p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1 && p.z >= 0 && p.z <= 1;
}

struct Pose {
  const char* name;
  Vec3 at;
  float yaw, pitch, fov;
};

void PrintTo(const Pose& c, std::ostream* out) {
  *out << c.name;
}

class ShadowFit : public ::testing::TestWithParam<Pose> {};

TEST_P(ShadowFit, TheViewUpToTheReachLiesInsideTheMap) {
  const Pose p = GetParam();
  const rt::CameraView view = camera_view(p.at, p.yaw, p.pitch, p.fov);
  const rt::ShadowSettings settings;
  const rt::ShadowView s = rt::fit_shadow_view(view, kSun, settings);
  const float half_h = std::tan(p.fov * 0.5f * rt::kDeg2Rad);
  const float half_w = half_h * 16.0f / 9;
  for (float depth : {0.05f, 10.0f, settings.distance}) {
    for (float sx : {-1.0f, 0.0f, 1.0f}) {
      for (float sy : {-1.0f, 0.0f, 1.0f}) {
        const Vec3 w = p.at + view.forward * depth + view.right * (sx * half_w * depth) +
                       view.up * (sy * half_h * depth);
        EXPECT_TRUE(inside_map(on_map(s, w))) << "depth " << depth << " at " << sx << ", " << sy;
      }
    }
  }
  EXPECT_NEAR(s.texel_m, 2 * s.radius / settings.map_size, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Poses, ShadowFit,
                         ::testing::Values(Pose{"Level", Vec3(0, 1.6f, 0), 0, 0, 60},
                                           Pose{"DownAndAround", Vec3(120, 30, -40), 200, 50, 60},
                                           Pose{"IntoTheSun", Vec3(-5, 2, 9), 30, -10, 60},
                                           Pose{"ThroughTheScope", Vec3(0, 1.6f, 0), 90, 2, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShadowFitStability, TurningKeepsTheSizeAndWalkingMovesByWholeTexels) {
  const rt::ShadowSettings settings;
  const rt::ShadowView a = rt::fit_shadow_view(camera_view(Vec3(0, 1.6f, 0), 0, 0), kSun, settings);
  const rt::ShadowView b =
      rt::fit_shadow_view(camera_view(Vec3(0.37f, 1.6f, 0.81f), 133, -20), kSun, settings);
  EXPECT_FLOAT_EQ(a.radius, b.radius) << "the map's size follows the field of view alone";
  // A fixed point of the ground falls on the same spot within a texel in both maps.
  const Vec3 ground(3.1f, 0, 7.7f);
  const Vec3 pa = on_map(a, ground) * float(settings.map_size);
  const Vec3 pb = on_map(b, ground) * float(settings.map_size);
  for (int axis = 0; axis < 2; ++axis) {
    const float shift = pb[axis] - pa[axis];
    EXPECT_NEAR(shift, std::round(shift), 0.02f) << "axis " << axis;
  }
}

TEST(ShadowFitStability, ALowSunsCastersAreDrawnFromAsFarAsTheyCanShadeTheView) {
  // At dusk (the sun 6 degrees up) a hill top 20 m above the camera shades the view from 190 m
  // off; with no height known, or at a high sun, casters reach 30 m beyond the map as before.
  const rt::ShadowSettings settings;
  const Vec3 dusk =
      rt::normalized(Vec3(0, -std::sin(6 * rt::kDeg2Rad), std::cos(6 * rt::kDeg2Rad)));
  const rt::CameraView view = camera_view(Vec3(0, 1.6f, 0), 0, 0);
  const struct {
    const char* name;
    Vec3 sun;
    float caster_top;
    float metres_off;  // towards the sun, along the ground
    float height;
    bool drawn;
  } cases[] = {
      {"dusk: a hill top far towards the sun", dusk, 25, 190, 20, true},
      {"dusk: a tree beyond the reach", dusk, 25, 700, 20, false},
      {"dusk, no height known", dusk, -std::numeric_limits<float>::infinity(), 190, 20, false},
      {"a high sun", kSun, 25, 190, 20, false},
  };
  for (const auto& c : cases) {
    const rt::ShadowView s = rt::fit_shadow_view(view, c.sun, settings, c.caster_top);
    const Vec3 towards_sun = rt::normalized(Vec3(-c.sun.x, 0, -c.sun.z));
    const Vec3 caster = Vec3(0, c.height, 0) + towards_sun * c.metres_off;
    EXPECT_EQ(s.caster_view.sees_sphere(caster, 1), c.drawn) << c.name;
    // Whatever the reach, the view's own ground still lies inside the map's depth.
    EXPECT_TRUE(inside_map(on_map(s, Vec3(0, 0, 20)))) << c.name;
  }
}

TEST(ShadowFitStability, CastersTowardsTheSunAreDrawnUpToTheirReach) {
  const rt::ShadowSettings settings;
  const rt::ShadowView s = rt::fit_shadow_view(camera_view(Vec3(0, 1.6f, 0), 0, 0), kSun, settings);
  const Vec3 near_caster = s.centre - kSun * (s.radius + settings.caster_reach * 0.9f);
  const Vec3 beyond = s.centre - kSun * (s.radius + settings.caster_reach * 1.1f);
  EXPECT_TRUE(s.caster_view.sees_sphere(near_caster, 0.1f));
  EXPECT_FALSE(s.caster_view.sees_sphere(beyond, 0.1f));
  EXPECT_FALSE(s.caster_view.sees_sphere(
      s.centre + Vec3(0, 0, 0) + rt::normalized(rt::cross(kSun, Vec3(0, 1, 0))) * (s.radius * 1.2f),
      0.1f))
      << "beside the map";
}

}  // namespace
