// Viewport and screen conversions of cameras, and which camera is the main one.

#include "runtime/render/camera.h"

#include <gtest/gtest.h>

#include "runtime/render/screen.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

using rt::Vec3;

// Removes from `to` its part along the ray and measures what is left. The direction must have unit
// length. From the origin along +z, the point (3, 4, 10) leaves (3, 4, 0), a distance of 5. The
// ray counts as an endless line, so a point behind its origin can also give 0.
float distance_to_ray(const rt::Ray& ray, Vec3 p) {
  const Vec3 to = p - ray.origin;
  return rt::length(to - ray.direction * rt::dot(to, ray.direction));
}

// A camera setup to run the projection tests with; `viewport` holds x, y, width and height as
// fractions of the screen.
struct Pose {
  const char* name;
  Vec3 position;
  Vec3 euler;
  bool orthographic;
  rt::Vec4 viewport;
};

void PrintTo(const Pose& c, std::ostream* out) {
  *out << c.name;
}

class CameraProjection : public fixtures::EngineTest, public testing::WithParamInterface<Pose> {
 protected:
  void SetUp() override {
    // The base fixture has to be set up first, because make() needs its engine.
    EngineTest::SetUp();
    rt::set_screen_size(rt::Vec2(1280, 720));
    const Pose& pose = GetParam();
    rt::Object* o = make("Camera");
    o->transform().set_position(pose.position);
    o->transform().set_euler_angles(pose.euler);
    camera = o->add_component<rt::Camera>();
    camera->orthographic = pose.orthographic;
    camera->viewport_rect = pose.viewport;
  }
  rt::Camera* camera = nullptr;
};

TEST_P(CameraProjection, ScreenPointRayPassesBackThroughTheWorldPoint) {
  const rt::Transform& t = camera->transform();
  // Points are chosen in camera space, with z as the depth in front, so the same four are valid
  // for every pose.
  for (const Vec3 local : {Vec3(0, 0, 10), Vec3(3, -2, 7), Vec3(-4, 1.5f, 30), Vec3(0.1f, 2, 1)}) {
    const Vec3 world = t.transform_point(local);
    const Vec3 screen = camera->world_to_screen_point(world);
    EXPECT_NEAR(screen.z, local.z, 1e-3f) << "depth is the distance in front of the camera";
    const rt::Ray ray = camera->screen_point_to_ray(screen);
    EXPECT_NEAR(rt::length(ray.direction), 1, 1e-5f);
    // The tolerance grows with depth, from 0.001 at z = 1 to 0.03 at z = 30, as a small error in
    // direction spreads with distance.
    EXPECT_LT(distance_to_ray(ray, world), 1e-3f * local.z) << local.x << " " << local.y;
    // distance_to_ray would also accept a ray pointing the opposite way; the sign of this product
    // rules that out.
    EXPECT_GT(rt::dot(world - ray.origin, ray.direction), 0) << "the point lies ahead";
    // The depth kept in screen.z is what makes the conversion reversible; x and y alone fix only a
    // ray.
    const Vec3 back = camera->screen_to_world_point(screen);
    EXPECT_LT(rt::distance(back, world), 1e-3f * local.z);
  }
}

TEST_P(CameraProjection, ViewportCentreLooksForwardAndRaysStartOnTheNearPlane) {
  const rt::Ray centre = camera->viewport_point_to_ray(Vec3(0.5f, 0.5f, 0));
  EXPECT_GT(rt::dot(centre.direction, camera->transform().forward()), 0.99999f);
  for (const Vec3 v : {Vec3(0, 0, 0), Vec3(1, 1, 0), Vec3(0.25f, 0.8f, 0)}) {
    const rt::Ray ray = camera->viewport_point_to_ray(v);
    // Back in camera space, z is the distance in front of the camera whatever its pose, so it can
    // be compared with near_clip directly.
    const Vec3 in_camera = camera->transform().inverse_transform_point(ray.origin);
    EXPECT_NEAR(in_camera.z, camera->near_clip, 1e-4f);
  }
}

TEST_P(CameraProjection, ViewportPointsRunFromBottomLeftToTopRight) {
  const rt::Transform& t = camera->transform();
  const Vec3 up_right = camera->world_to_viewport_point(t.transform_point(Vec3(1, 1, 10)));
  const Vec3 down_left = camera->world_to_viewport_point(t.transform_point(Vec3(-1, -1, 10)));
  EXPECT_GT(up_right.x, 0.5f);
  EXPECT_GT(up_right.y, 0.5f);
  EXPECT_LT(down_left.x, 0.5f);
  EXPECT_LT(down_left.y, 0.5f);
  // The camera's rectangle maps viewport (0, 0)-(1, 1) onto its part of the screen.
  const rt::Rect r = camera->pixel_rect();
  // The orthographic pose shows the sum: 896 + 384 = 1280 across and 432 + 288 = 720 up.
  const Vec3 corner = camera->viewport_to_screen_point(Vec3(1, 1, 5));
  EXPECT_FLOAT_EQ(corner.x, r.x + r.width);
  EXPECT_FLOAT_EQ(corner.y, r.y + r.height);
}

// Between them the poses cover an untouched transform, a turn about all three axes, a view on half
// the screen, and an orthographic camera in a corner of it.
INSTANTIATE_TEST_SUITE_P(
    Poses, CameraProjection,
    testing::Values(
        Pose{"Identity", Vec3(0), Vec3(0), false, {0, 0, 1, 1}},
        Pose{"Turned", Vec3(5, 2, -3), Vec3(20, 130, 10), false, {0, 0, 1, 1}},
        Pose{"RightHalf", Vec3(0, 10, 0), Vec3(60, 0, 0), false, {0.5f, 0, 0.5f, 1}},
        Pose{"Orthographic", Vec3(1, 30, 2), Vec3(90, 45, 0), true, {0.7f, 0.6f, 0.3f, 0.4f}}),
    [](const testing::TestParamInfo<Pose>& info) { return info.param.name; });

class CameraBasics : public fixtures::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rt::set_screen_size(rt::Vec2(1280, 720));
  }
  rt::Camera* camera_on(const std::string& name, const std::string& tag) {
    rt::Object* o = make(name);
    o->set_tag(tag);
    return o->add_component<rt::Camera>();
  }
};

TEST_F(CameraBasics, EdgeOfTheViewIsHalfTheFieldOfViewAway) {
  rt::Camera* c = camera_on("Camera", "Untagged");
  c->field_of_view = 50;
  const rt::Ray top = c->viewport_point_to_ray(Vec3(0.5f, 1, 0));
  // field_of_view is the full vertical angle, so the top edge lies 50 / 2 = 25 degrees from the
  // centre. The angle has no sign, hence the separate check that the ray goes up.
  EXPECT_NEAR(rt::angle(top.direction, rt::vec3::forward), 25, 1e-3f);
  EXPECT_GT(top.direction.y, 0);
  const rt::Ray right = c->viewport_point_to_ray(Vec3(1, 0.5f, 0));
  // The aspect ratio scales the tangent, not the angle: tan 25° × 1280 / 720 is about 0.829, which
  // gives roughly 39.7 degrees rather than 25 × 1.78 = 44.4.
  const float half_width = std::atan(std::tan(25 * rt::kDeg2Rad) * 1280 / 720) * rt::kRad2Deg;
  EXPECT_NEAR(rt::angle(right.direction, rt::vec3::forward), half_width, 1e-3f);
  EXPECT_GT(right.direction.x, 0);
}

TEST_F(CameraBasics, ScreenPointsArePixelsFromTheBottomLeft) {
  rt::Camera* c = camera_on("Camera", "Untagged");
  // A point straight ahead lands in the middle of the screen, at 1280 / 2 and 720 / 2.
  const Vec3 centre = c->world_to_screen_point(Vec3(0, 0, 10));
  EXPECT_NEAR(centre.x, 640, 1e-3f);
  EXPECT_NEAR(centre.y, 360, 1e-3f);
  const rt::Ray bottom_left = c->screen_point_to_ray(Vec3(0, 0, 0));
  EXPECT_LT(bottom_left.direction.x, 0);
  EXPECT_LT(bottom_left.direction.y, 0);
}

TEST_F(CameraBasics, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
  EXPECT_EQ(rt::main_camera(), nullptr);
  rt::Camera* untagged = camera_on("Other", "Untagged");
  EXPECT_EQ(rt::main_camera(), nullptr);
  rt::Camera* first = camera_on("First", "MainCamera");
  rt::Camera* second = camera_on("Second", "MainCamera");
  EXPECT_EQ(rt::main_camera(), first);
  // Enabling order does not matter: scene order does.
  first->set_enabled(false);
  EXPECT_EQ(rt::main_camera(), second);
  first->set_enabled(true);
  EXPECT_EQ(rt::main_camera(), first);
  // Deactivating the object rules its camera out just as disabling the component does.
  first->object().set_active(false);
  EXPECT_EQ(rt::main_camera(), second);
  // The tag is changed long after the camera was added, so main_camera() must go by the current
  // one. With `first` inactive, no candidate remains.
  second->object().set_tag("Untagged");
  EXPECT_EQ(rt::main_camera(), nullptr);
  (void)untagged;
}

TEST_F(CameraBasics, CamerasDrawInDepthOrderWithTiesInEnableOrder) {
  rt::Camera* a = camera_on("A", "Untagged");
  rt::Camera* b = camera_on("B", "Untagged");
  rt::Camera* c = camera_on("C", "Untagged");
  a->depth = 1;
  b->depth = -1;
  c->depth = 1;
  // b comes first with depth -1; a and c tie at 1 and keep the order in which they were enabled.
  EXPECT_EQ(rt::cameras_in_depth_order(), (std::vector<rt::Camera*>{b, a, c}));
  b->object().set_active(false);
  EXPECT_EQ(rt::cameras_in_depth_order(), (std::vector<rt::Camera*>{a, c}));
}

}  // namespace
