// Frames drawn offscreen with Mesa's software rasteriser, checked pixel by pixel against what the
// scene should show: lit surfaces, the sky, instancing, blending, fog, cameras, decals, terrain,
// particles and the 2D layer.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "runtime/render/camera.h"
#include "runtime/render/decal.h"
#include "runtime/render/draw_list.h"
#include "runtime/render/light.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/offscreen_context.h"
#include "runtime/render/particle_emitter.h"
#include "runtime/render/render_settings.h"
#include "runtime/render/renderer.h"
#include "runtime/render/screen.h"
#include "runtime/render/shadows.h"
#include "runtime/render/skinned_mesh_renderer.h"
#include "runtime/render/terrain_renderer.h"
#include "tests/fixtures/engine_fixture.h"
#include "tests/fixtures/temp_folder.h"

namespace {

using rt::Color;
using rt::Vec3;

// Each test builds a small scene through a fixture, renders it offscreen, reads the frame back and
// compares chosen pixels with colours worked out by hand. The context and renderer are statics
// made once per suite, while the settings, main camera and frame belong to a single test. Many
// probes are world points that the main camera projects to the screen, so they also depend on
// projection and read-back agreeing. Probes read the last frame, so draw() has to come first and
// again after a change to the scene. The UI painter, shadow switch and batch size outlive a test
// unless put back.
constexpr int kWidth = 320;
constexpr int kHeight = 180;

// Compares red, green and blue only, so a wrong alpha goes unnoticed. The default tolerance is
// four steps of an 8-bit channel, about 0.016, which absorbs rounding; tests widen it where
// filtering or shading makes the value less exact.
testing::AssertionResult near_colour(Color actual, Color expected, float tolerance = 4 / 255.0f) {
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(actual[i] - expected[i]) > tolerance) {
      return testing::AssertionFailure()
             << "(" << actual.r << ", " << actual.g << ", " << actual.b << ") is not ("
             << expected.r << ", " << expected.g << ", " << expected.b << ")";
    }
  }
  return testing::AssertionSuccess();
}

class OffscreenRender : public fixtures::EngineTest {
 protected:
  // Googletest runs this once for OffscreenRender and once more for OffscreenShadow, which
  // inherits it. The context must open before the renderer initialises, and the || keeps init()
  // from running without one. On failure a null renderer_ is the mark that SetUp looks for;
  // context_ stays and is deleted at teardown.
  static void SetUpTestSuite() {
    context_ = new rt::OffscreenContext();
    renderer_ = new rt::Renderer();
    if (!context_->open(open_error_) || !renderer_->init(open_error_)) {
      delete renderer_;
      renderer_ = nullptr;
    }
  }
  // The renderer goes before the context it was initialised in. After a failed setup renderer_ is
  // already null, which delete accepts. Both pointers are cleared because the next suite reuses
  // the same statics.
  static void TearDownTestSuite() {
    delete renderer_;
    delete context_;
    renderer_ = nullptr;
    context_ = nullptr;
  }

  void SetUp() override {
    // The skip returns from this method before any member is set, so camera_object, camera and
    // settings stay null. A derived SetUp has to check IsSkipped() before it uses them.
    if (!renderer_) GTEST_SKIP() << "no offscreen OpenGL ES: " << open_error_;
    EngineTest::SetUp();
    // World points are projected to pixels of this screen size, so it has to match the size passed
    // to render(), or at_world() would look at the wrong pixel.
    rt::set_screen_size(rt::Vec2(kWidth, kHeight));
    settings = make("Settings")->add_component<rt::RenderSettings>();
    // Fog and the sun disc are off and the sky colours fixed, so an expected colour follows from
    // the scene alone. Tests that want fog turn it on themselves.
    settings->fog = false;
    settings->sky_top_colour = Color(0.1f, 0.3f, 0.8f, 1);
    settings->sky_horizon_colour = Color(0.7f, 0.8f, 0.9f, 1);
    settings->sky_bottom_colour = Color(0.3f, 0.3f, 0.3f, 1);
    settings->sun_disc = false;
    camera_object = make("Main Camera");
    // The tag marks this as the main camera; tests that add a second camera still probe through
    // this one.
    camera_object->set_tag("MainCamera");
    camera = camera_object->add_component<rt::Camera>();
  }

  // The sun travelling along `direction`.
  rt::Light* sun(Vec3 direction, float intensity, Color ambient) {
    rt::Object* o = make("Sun");
    // The direction need not have unit length: the shadow tests pass (0.3, -1, 0.2) and divide by
    // its length themselves when they work out the expected light.
    o->transform().set_rotation(rt::look_rotation(direction));
    auto* light = o->add_component<rt::Light>();
    light->colour = Color(1);
    light->intensity = intensity;
    light->ambient_colour = ambient;
    return light;
  }
  // Makes a box of side 1 unless told otherwise, so one placed at z = 6 has its near face at 5.5,
  // or at 5 once scaled by 2. The renderer is returned so that a test can go on to change its
  // transform, material or layer.
  rt::MeshRenderer* mesh(Vec3 at, Color colour, bool lit = true,
                         rt::PrimitiveShape shape = rt::PrimitiveShape::kBox) {
    rt::Object* o = make("Mesh");
    o->transform().set_position(at);
    auto* r = o->add_component<rt::MeshRenderer>();
    r->shape = shape;
    r->material.colour = colour;
    r->material.lit = lit;
    return r;
  }
  // Draws a frame and reads it back.
  void draw() {
    renderer_->render(kWidth, kHeight, nullptr);
    // A failed ASSERT leaves only draw(), not the test that called it, so later checks still run
    // and may fail as well. The first failure reported is the one to look at.
    ASSERT_TRUE(renderer_->read_frame(frame));
    ASSERT_EQ(frame.width(), kWidth);
  }
  // A pixel by screen point (pixels from the bottom-left), as the camera reports them.
  Color at_screen(Vec3 screen) const {
    // Screen points count rows from the bottom and images from the top, hence the flip: with 180
    // rows, a screen y of 0.5 reads row 179 and 179.5 reads row 0. Nothing is clamped here, so the
    // point must lie inside the frame.
    return frame.pixel(static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y));
  }
  Color at_world(Vec3 world) const { return at_screen(camera->world_to_screen_point(world)); }

  // Raw pointers managed by the suite's setup and teardown. OffscreenShadow uses the same statics,
  // which works because googletest finishes one suite before it starts the next.
  static rt::OffscreenContext* context_;
  static rt::Renderer* renderer_;
  // Holds the message of whichever step failed, opening the context or initialising the renderer,
  // for the skip text.
  static std::string open_error_;
  rt::RenderSettings* settings = nullptr;
  rt::Object* camera_object = nullptr;
  rt::Camera* camera = nullptr;
  rt::Image frame;
};

rt::OffscreenContext* OffscreenRender::context_ = nullptr;
rt::Renderer* OffscreenRender::renderer_ = nullptr;
std::string OffscreenRender::open_error_;

TEST_F(OffscreenRender, LitBoxInFrontOfTheSky) {
  // The sun shines along +z and down, onto the face the camera sees (cosine 0.8).
  sun(Vec3(0, -0.6f, 0.8f), 0.5f, Color(0.1f, 0.1f, 0.1f, 1));
  rt::MeshRenderer* box = mesh(Vec3(0, 0, 6), Color(1, 0.2f, 0.2f, 1));
  box->transform().set_local_scale(Vec3(2));
  draw();
  // Ambient plus intensity times cosine: 0.1 + 0.5 * 0.8 = 0.5. The box's colour scales it, so the
  // face should read (0.5, 0.1, 0.1).
  const float light = 0.1f + 0.5f * 0.8f;
  EXPECT_TRUE(near_colour(at_world(Vec3(0, 0, 5)), Color(light, 0.2f * light, 0.2f * light, 1)));
  EXPECT_TRUE(
      near_colour(at_world(Vec3(0.9f, -0.9f, 5)), Color(light, 0.2f * light, 0.2f * light, 1)))
      << "near the front face's corner";
  // Just outside the box, on the horizon row, the sky shows its horizon colour.
  const Color beside = at_world(Vec3(1.3f, 0, 5));
  EXPECT_TRUE(near_colour(beside, Color(0.7f, 0.8f, 0.9f, 1), 0.06f));
  // Up at the top edge it is nearer the zenith colour: bluer, darker.
  const Color top = frame.pixel(kWidth / 2, 0);
  // Red falls from 0.7 at the horizon to 0.1 at the zenith, while blue stays high. The margins ask
  // for a clear change without fixing how the sky blends between the two.
  EXPECT_LT(top.r, beside.r - 0.2f);
  EXPECT_GT(top.b, top.r + 0.3f);
  const Color bottom = frame.pixel(kWidth / 2, kHeight - 1);
  EXPECT_LT(std::fabs(bottom.r - bottom.b), 0.25f) << "below the horizon the grey ground colour";
}

TEST_F(OffscreenRender, FacesAwayFromTheSunGetOnlyAmbientLight) {
  sun(Vec3(0, -1, 0), 0.8f, Color(0.2f, 0.2f, 0.2f, 1));
  // From above and in front, the camera sees both probed faces. The top faces straight into the
  // sun and gets 0.2 + 0.8 * 1 = 1, while the front stands edge-on to it, with cosine 0, and keeps
  // the ambient 0.2.
  camera_object->transform().set_position(Vec3(0, 3, -3));
  camera_object->transform().look_at(Vec3(0, 0, 0));
  mesh(Vec3(0, 0, 0), Color(1), true)->transform().set_local_scale(Vec3(2));
  draw();
  EXPECT_TRUE(near_colour(at_world(Vec3(0, 1, 0)), Color(1.0f))) << "top face, lit full on";
  EXPECT_TRUE(near_colour(at_world(Vec3(0, 0, -1)), Color(0.2f))) << "front face, ambient only";
}

// A box held over the snow in a sun from high up, seen from above and behind.
class OffscreenShadow : public OffscreenRender {
 protected:
  void SetUp() override {
    OffscreenRender::SetUp();
    // The base class's skip returns only from its own SetUp. Without this check the lines below
    // would go through a null camera_object when there is no OpenGL ES.
    if (IsSkipped()) return;
    sun(Vec3(0.3f, -1, 0.2f), 0.8f, Color(0.2f, 0.2f, 0.2f, 1));
    camera_object->transform().set_position(Vec3(0, 7, -7));
    camera_object->transform().look_at(Vec3(0, 0, 0));
    ground = mesh(Vec3(0, 0, 0), Color(1), true, rt::PrimitiveShape::kPlane);
    // The box's centre is 1.5 up and the sun moves 0.3 in x and 0.2 in z for each unit it falls,
    // so the centre's shadow lands at (0.45, 0, 0.3). Moving the box or the sun means changing
    // under_box() too.
    box = mesh(Vec3(0, 1.5f, 0), Color(1));
  }
  // The switch is global, not part of the renderer, so it is turned on again here even if a test
  // failed while it was off.
  void TearDown() override { rt::set_shadows_enabled(true); }
  // Where the sun's ray through the box's centre meets the ground.
  static Vec3 under_box() { return Vec3(0.45f, 0, 0.3f); }
  rt::MeshRenderer* ground = nullptr;
  rt::MeshRenderer* box = nullptr;
};

TEST_F(OffscreenShadow, ACasterDarkensTheGroundToAmbientAndNothingElse) {
  // On level ground the cosine is the downward part of the unit direction: 1 / sqrt(0.09 + 1 +
  // 0.04) = 0.94. Lit snow is therefore about 0.2 + 0.8 * 0.94 = 0.95, against 0.2 in shadow.
  const float lit = 0.2f + 0.8f * (1 / rt::length(Vec3(0.3f, -1, 0.2f)));
  draw();
  EXPECT_TRUE(near_colour(at_world(under_box()), Color(0.2f), 0.03f)) << "in the shadow";
  EXPECT_TRUE(near_colour(at_world(Vec3(-3, 0, -1)), Color(lit), 0.02f)) << "open snow";
  EXPECT_TRUE(near_colour(at_world(Vec3(0, 2, 0)), Color(lit), 0.02f))
      << "the caster's own sunlit top has no speckles of its own shadow";
  EXPECT_GT(renderer_->stats().shadow_casters, 0);

  rt::set_shadows_enabled(false);
  draw();
  EXPECT_TRUE(near_colour(at_world(under_box()), Color(lit), 0.02f)) << "shadows off";
  EXPECT_EQ(renderer_->stats().shadow_casters, 0);
}

TEST_F(OffscreenShadow, APartThatCastsNoShadowIsStillDrawnAndLit) {
  const float lit = 0.2f + 0.8f * (1 / rt::length(Vec3(0.3f, -1, 0.2f)));
  draw();
  // Taken from the same scene just before the change, so the check below needs no fixed number of
  // casters, only that the box alone drops out.
  const int casting = renderer_->stats().shadow_casters;
  box->cast_shadows = false;
  draw();
  EXPECT_TRUE(near_colour(at_world(under_box()), Color(lit), 0.02f)) << "no shadow under it";
  EXPECT_TRUE(near_colour(at_world(Vec3(0, 2, 0)), Color(lit), 0.02f)) << "its top still drawn";
  EXPECT_EQ(renderer_->stats().shadow_casters, casting - 1);
}

TEST_F(OffscreenShadow, TheEdgeIsSoftNotStepped) {
  draw();
  // Across the shadow's edge the ground brightens over a few centimetres, not at once.
  int between = 0;
  // The box's top, 2 up, shadows the ground from x = 0.1 to 1.1. The walk goes from 0.45 to 1.65
  // and so crosses that edge.
  for (float x = 0; x < 1.2f; x += 0.01f) {
    const float r = at_world(under_box() + Vec3(x, 0, 0)).r;
    // Shadow is 0.2 and open ground about 0.95, so values between 0.25 and 0.85 belong to neither.
    // A hard edge would give none.
    if (r > 0.25f && r < 0.85f) ++between;
  }
  EXPECT_GE(between, 3) << "a penumbra";
}

TEST_F(OffscreenRender, ARidgeShadesTheGroundBehindItFromALowSun) {
  // A ridge 6 m high across white ground, the sun 15 degrees up behind it: its shadow runs
  // 22 m over the flat ground beyond; the ground before it is lit, without speckles.
  const float up = 15 * rt::kDeg2Rad;
  sun(Vec3(0, -std::sin(up), std::cos(up)), 0.8f, Color(0.2f, 0.2f, 0.2f, 1));
  // The ground's cosine is the sine of the sun's height: 0.2 + 0.8 * 0.26 = 0.41. Light and shadow
  // are thus only about 0.2 apart, which the tolerance of 0.03 still tells apart.
  const float lit = 0.2f + 0.8f * std::sin(up);
  auto map = std::make_shared<rt::HeightMap>();
  map->columns = map->rows = 81;
  for (int r = 0; r < 81; ++r)
    for (int c = 0; c < 81; ++c)
      map->heights.push_back(6 * std::max(0.0f, 1 - std::fabs(r - 30.0f) / 6));
  rt::Object* o = make("Ridge");
  o->transform().set_position(Vec3(-40, 0, -10));  // the crest along world z = 20
  auto* terrain = o->add_component<rt::TerrainRenderer>();
  terrain->heightmap = rt::AssetRef<rt::HeightMap>::wrap(map);
  terrain->ground_colour = terrain->snow_colour = terrain->rock_colour = Color(1);
  camera_object->transform().set_position(Vec3(0, 25, 21));
  camera_object->transform().set_euler_angles(Vec3(90, 0, 0));
  draw();
  for (float x : {-10.0f, 0.0f, 10.0f}) {
    // Both probes are on flat ground clear of the ridge's slopes, 14 to 26. The shadow runs from
    // the crest at z = 20 for 6 / tan(15 degrees) = 22.4, to about 42, so z = 32 is well inside it
    // and z = 9 is on the sunny side.
    EXPECT_TRUE(near_colour(at_world(Vec3(x, 0, 9)), Color(lit), 0.03f)) << "before, at " << x;
    EXPECT_TRUE(near_colour(at_world(Vec3(x, 0, 32)), Color(0.2f), 0.03f)) << "behind, at " << x;
  }
  terrain->cast_shadows = false;
  draw();
  EXPECT_TRUE(near_colour(at_world(Vec3(0, 0, 32)), Color(lit), 0.03f))
      << "a terrain that casts none";
}

TEST_F(OffscreenRender, RepeatedMeshesAreOneInstancedDrawAtTheirPlaces) {
  std::vector<rt::MeshRenderer*> boxes;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 5; ++col) {
      // Neighbours differ in colour so that the single instanced draw has to carry a colour for
      // each instance, and a mix-up of places shows in the pixels.
      const bool green = (row + col) % 2 == 0;
      boxes.push_back(mesh(Vec3((col - 2) * 3.0f, (row - 1) * 3.0f, 20),
                           green ? Color(0, 1, 0, 1) : Color(0, 0, 1, 1), false));
    }
  }
  draw();
  EXPECT_EQ(renderer_->stats().mesh_instances, 15);
  EXPECT_EQ(renderer_->stats().draw_calls, 2) << "the sky and one instanced draw";
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Color expected = boxes[i]->material.colour;
    // Half a unit towards the camera moves the probe from the box's centre to its near face.
    EXPECT_TRUE(
        near_colour(at_world(boxes[i]->transform().position() - Vec3(0, 0, 0.5f)), expected))
        << "box " << i;
  }
}

// A unit box whose right half (x > 0) hangs on the bone "Arm", its left half on the object.
std::shared_ptr<rt::MeshData> box_with_an_arm() {
  // Copies the primitive's mesh, so the bones and weights added below do not touch the original.
  auto m = std::make_shared<rt::MeshData>(*rt::primitive_mesh(rt::PrimitiveShape::kBox));
  m->bones = {"", "Arm"};
  // Identity matrices mean that neither bone shifts the box while it rests at the object's own
  // place, so an unmoved arm leaves the shape as it was.
  m->inverse_binds = {rt::Mat4(1), rt::Mat4(1)};
  for (const Vec3& p : m->positions) {
    // Joints and weights run parallel to positions, one entry per vertex. The index points into
    // the bones list above, and the whole weight of 1 goes to that single bone.
    m->joints.push_back({static_cast<uint8_t>(p.x > 0 ? 1 : 0), 0, 0, 0});
    m->weights.emplace_back(1, 0, 0, 0);
  }
  return m;
}

TEST_F(OffscreenRender, SkinnedMeshesBendWithTheirBonesOnTheGpu) {
  rt::Object* animal = make("Animal");
  animal->transform().set_position(Vec3(0, 0, 6));
  animal->transform().set_local_scale(Vec3(2));
  // The name has to match the bone in the mesh, and the object sits under the animal, so the
  // animal's scale of 2 applies to its movement too.
  rt::Object* arm = make("Arm", animal);
  auto* skin = animal->add_component<rt::SkinnedMeshRenderer>();
  skin->mesh = rt::AssetRef<rt::MeshData>::wrap(box_with_an_arm());
  skin->material.colour = Color(1, 0, 0, 1);
  skin->material.lit = false;

  draw();
  EXPECT_TRUE(near_colour(at_world(Vec3(-0.5f, 0, 5)), Color(1, 0, 0, 1))) << "left half";
  EXPECT_TRUE(near_colour(at_world(Vec3(0.5f, 0, 5)), Color(1, 0, 0, 1))) << "right half";
  EXPECT_EQ(renderer_->stats().draw_calls, 2) << "the sky and the skinned mesh";
  EXPECT_EQ(renderer_->stats().triangles, 1 + 12) << "the sky's one triangle and the box";

  // Half a unit up in the box's space is a metre in the world: the right half rises off the left.
  arm->transform().set_local_position(Vec3(0, 0.5f, 0));
  draw();
  EXPECT_TRUE(near_colour(at_world(Vec3(-0.5f, 0.5f, 5)), Color(1, 0, 0, 1))) << "left stays";
  // The box has vertices only at its corners, so its front face slants instead of splitting. The
  // left edge keeps y from -1 to 1 and the right edge goes to 0 to 2. At x = 0.5 the face then
  // spans -0.25 to 1.75 and covers 1.5; at x = -0.5 it ends at 1.25 and does not.
  EXPECT_TRUE(near_colour(at_world(Vec3(0.5f, 1.5f, 5)), Color(1, 0, 0, 1))) << "right rose";
  EXPECT_FALSE(near_colour(at_world(Vec3(-0.5f, 1.5f, 5)), Color(1, 0, 0, 1)));
}

TEST_F(OffscreenRender, TransparentSurfacesBlendOverWhatIsBehind) {
  mesh(Vec3(0, 0, 10), Color(1, 0, 0, 1), false)->transform().set_local_scale(Vec3(4));
  rt::MeshRenderer* glass = mesh(Vec3(0, 0, 5), Color(0, 0, 1, 0.5f), false);
  glass->material.transparent = true;
  draw();
  // Half blue over red gives (0.5, 0, 0.5), which holds only if the glass box blends one face
  // here. With its back face blended too, the result would be (0.25, 0, 0.75).
  EXPECT_TRUE(near_colour(at_world(Vec3(0, 0, 4.5f)), Color(0.5f, 0, 0.5f, 1)));
  EXPECT_TRUE(near_colour(at_world(Vec3(1.5f, 0, 8)), Color(1, 0, 0, 1))) << "beside the glass";
}

TEST_F(OffscreenRender, FogHidesDistantSurfaces) {
  settings->fog = true;
  settings->fog_colour = Color(0.6f, 0.5f, 0.4f, 1);
  settings->fog_start = 10;
  settings->fog_end = 50;
  mesh(Vec3(-3, 0, 30.5f), Color(1), false)->transform().set_local_scale(Vec3(3));  // halfway
  mesh(Vec3(3, 0, 80), Color(1), false)->transform().set_local_scale(Vec3(6));      // beyond
  draw();
  EXPECT_TRUE(near_colour(at_world(Vec3(3, 0, 77)), Color(0.6f, 0.5f, 0.4f, 1)));
  // At 29 m (the face), fog is (29 - 10) / 40 of the way.
  const float f = (rt::length(Vec3(-3, 0, 29)) - 10) / 40;
  EXPECT_TRUE(near_colour(at_world(Vec3(-3, 0, 29)),
                          Color(1 - f * 0.4f, 1 - f * 0.5f, 1 - f * 0.6f, 1), 0.02f));
}

TEST_F(OffscreenRender, CamerasDrawInDepthOrderIntoTheirViewports) {
  camera->clear_flags = rt::ClearFlags::kColour;
  camera->background_colour = Color(1, 0, 0, 1);
  rt::Object* o = make("Second");
  auto* second = o->add_component<rt::Camera>();
  // The higher depth draws later, so the blue lands over the first camera's red in the right half,
  // which is what the viewport's x of 0.5 and width of 0.5 select.
  second->depth = 1;
  second->clear_flags = rt::ClearFlags::kColour;
  second->background_colour = Color(0, 0, 1, 1);
  second->viewport_rect = rt::Vec4(0.5f, 0, 0.5f, 1);
  draw();
  EXPECT_TRUE(near_colour(frame.pixel(10, 10), Color(1, 0, 0, 1)));
  EXPECT_TRUE(near_colour(frame.pixel(kWidth - 10, 10), Color(0, 0, 1, 1)));
  // A depth-only camera keeps what was drawn before it and adds its own view.
  second->clear_flags = rt::ClearFlags::kDepthOnly;
  second->viewport_rect = rt::Vec4(0, 0, 1, 1);
  mesh(Vec3(0, 0, 5), Color(0, 1, 0, 1), false)->object().set_layer(3);
  // The first camera is told to skip layer 3, so green at the centre can only come from the second
  // one. The red that remains in the corner shows that its depth-only clear left the colours
  // alone.
  camera->culling_mask = ~(1 << 3);
  draw();
  EXPECT_TRUE(near_colour(frame.pixel(10, 10), Color(1, 0, 0, 1)));
  EXPECT_TRUE(near_colour(frame.pixel(kWidth / 2, kHeight / 2), Color(0, 1, 0, 1)));
}

TEST_F(OffscreenRender, DecalsMarkTheSurfaceTheyLieOn) {
  camera_object->transform().set_position(Vec3(0, 5, 0));
  camera_object->transform().set_euler_angles(Vec3(90, 0, 0));  // looking straight down
  mesh(Vec3(0), Color(1), false, rt::PrimitiveShape::kPlane);
  rt::Object* o = make("Hole");
  o->transform().set_position(Vec3(1, 0, 0));
  auto* decal = o->add_component<rt::Decal>();
  decal->colour = Color(0, 0, 0, 1);
  // The mark covers x from 0.5 to 1.5 in the very plane of the ground, so it has to win over a
  // surface at the same depth; the probe at x = -1 is clear of it.
  decal->size = rt::Vec2(1, 1);
  draw();
  EXPECT_TRUE(near_colour(at_world(Vec3(1, 0, 0)), Color(0, 0, 0, 1)));
  EXPECT_TRUE(near_colour(at_world(Vec3(-1, 0, 0)), Color(1)));
}

TEST_F(OffscreenRender, TerrainShowsSnowHighAndGroundLow) {
  sun(Vec3(0, -1, 0), 0, Color(1));  // ambient only: the ground colours as they are
  auto map = std::make_shared<rt::HeightMap>();
  map->columns = 21;
  map->rows = 21;
  map->cell_size = 1;
  map->heights.resize(21 * 21);
  for (int r = 0; r < 21; ++r)
    for (int c = 0; c < 21; ++c)
      map->heights[r * 21 + c] = c < 10 ? 0.0f : 2.0f;
  rt::Object* o = make("Terrain");
  o->transform().set_position(Vec3(-10, 0, -10));
  auto* terrain = o->add_component<rt::TerrainRenderer>();
  terrain->heightmap = rt::AssetRef<rt::HeightMap>::wrap(map);
  terrain->snow_height = 1;
  terrain->snow_blend = 0.5f;
  terrain->rock_slope = 80;
  camera_object->transform().set_position(Vec3(0, 20, 0));
  camera_object->transform().set_euler_angles(Vec3(90, 0, 0));
  draw();
  EXPECT_TRUE(near_colour(at_world(Vec3(-5, 0, 0)), terrain->ground_colour));
  EXPECT_TRUE(near_colour(at_world(Vec3(5, 2, 0)), terrain->snow_colour));
}

TEST_F(OffscreenRender, TerrainSquaresOutOfViewAreNotDrawn) {
  // A 100 m terrain rough enough to keep every square's detail, seen whole from above, then
  // from low over one corner, where only the squares under the camera are drawn, and they still
  // show the ground.
  sun(Vec3(0, -1, 0), 0, Color(1));
  const int n = 4 * 25 + 1;
  auto map = std::make_shared<rt::HeightMap>();
  map->columns = n;
  map->rows = n;
  map->cell_size = 1;
  for (int i = 0; i < n * n; ++i)
    map->heights.push_back(i % 2 ? 3.0f : 0.0f);
  auto* terrain = make("Terrain")->add_component<rt::TerrainRenderer>();
  terrain->heightmap = rt::AssetRef<rt::HeightMap>::wrap(map);
  // Above the highest point, 3, as the rock slope is above the steepest face, about 77 degrees.
  // The ground colour is then what a probe should find.
  terrain->snow_height = 10;
  terrain->rock_slope = 89;
  camera_object->transform().set_position(Vec3(50, 150, 50));
  camera_object->transform().set_euler_angles(Vec3(90, 0, 0));
  draw();
  const int64_t all = renderer_->stats().terrain_triangles;
  // 101 samples a side make 100 cells, with two triangles in each: 20,000 in all.
  EXPECT_EQ(all, 2 * 100 * 100) << "every square";

  camera_object->transform().set_position(Vec3(12, 8, 12));
  draw();
  EXPECT_LT(renderer_->stats().terrain_triangles, all / 2);
  // The point is straight below the camera, so it falls at the centre of the view whatever height
  // is given; 1.5 is midway between the lows and highs.
  EXPECT_TRUE(near_colour(at_world(Vec3(12, 1.5f, 12)), terrain->ground_colour));
}

TEST_F(OffscreenRender, FarTerrainIsDrawnCoarseAndWithoutCracks) {
  // A long smooth slope seen from its low end: the far squares are drawn coarse, and where
  // they meet finer ones no sky shows through (the sky here is pure red).
  sun(Vec3(0, -1, 0), 0, Color(1));
  camera->clear_flags = rt::ClearFlags::kColour;
  camera->background_colour = Color(1, 0, 0, 1);
  const int n = 16 * 24 + 1;
  auto map = std::make_shared<rt::HeightMap>();
  map->columns = n;
  map->rows = n;
  map->cell_size = 2;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      map->heights.push_back(0.02f * r * r / n + 3 * std::sin(c * 0.05f));
  rt::Object* o = make("Terrain");
  o->transform().set_position(Vec3(-float(n), 0, 0));
  auto* terrain = o->add_component<rt::TerrainRenderer>();
  terrain->heightmap = rt::AssetRef<rt::HeightMap>::wrap(map);
  camera_object->transform().set_position(Vec3(0, 12, 2));
  camera_object->transform().set_euler_angles(Vec3(8, 0, 0));
  // The terrain is 768 long and wide, so its far corners, about 860 away, must not be clipped: the
  // missing ground would count as sky.
  camera->far_clip = 2000;
  draw();
  // Full detail would be 2 * 384 * 384 = 294,912 triangles; less than a quarter of that, 73,728,
  // is allowed.
  EXPECT_LT(renderer_->stats().terrain_triangles, 2 * (n - 1) * (n - 1) / 4);
  // Below the terrain's far edge every pixel of the middle (the terrain is as wide as it is
  // long) is ground.
  const Vec3 far_edge(0, map->heights.back(), 2.0f * (n - 1));
  const float edge_y = camera->world_to_screen_point(far_edge).y;
  // Converts the edge to an image row, then starts four rows lower. The edge ripples by up to 3
  // either way and only its last sample was projected, so real sky just above the ground must not
  // be counted.
  const int first_row = kHeight - 1 - static_cast<int>(edge_y) + 4;
  ASSERT_GT(first_row, 4);
  ASSERT_LT(first_row, kHeight / 2) << "the far edge shows high in the frame";
  int sky = 0;
  for (int y = first_row; y < frame.height(); ++y)
    for (int x = frame.width() * 3 / 10; x < frame.width() * 7 / 10; ++x) {
      const Color c = frame.pixel(x, y);
      sky += c.r > 0.9f && c.g < 0.1f && c.b < 0.1f;
    }
  EXPECT_EQ(sky, 0) << "pixels of sky through the ground";
}

TEST_F(OffscreenRender, AdditiveParticlesBrightenTheView) {
  camera->clear_flags = rt::ClearFlags::kColour;
  camera->background_colour = Color(0.2f, 0.2f, 0.2f, 1);
  rt::Object* o = make("Flash");
  o->transform().set_position(Vec3(0, 0, 5));
  auto* flash = o->add_component<rt::ParticleEmitter>();
  flash->additive = true;
  // With no speed, and with equal sizes and colours at start and end, the particle looks the same
  // at any age and stays on the probed point.
  flash->start_speed = 0;
  flash->start_size = flash->end_size = 2;
  flash->start_colour = flash->end_colour = Color(1, 0.5f, 0, 1);
  flash->emit(1);
  draw();
  // Added to the 0.2 background the colour is (1.2, 0.7, 0.2), and red stops at 1. Ordinary
  // blending at full alpha would have given 0.5 green and no blue.
  EXPECT_TRUE(near_colour(at_world(Vec3(0, 0, 5)), Color(1, 0.7f, 0.2f, 1)));
  EXPECT_TRUE(near_colour(frame.pixel(5, 5), Color(0.2f, 0.2f, 0.2f, 1)));
  EXPECT_EQ(renderer_->stats().particles, 1);
}

TEST_F(OffscreenRender, TheTwoDLayerDrawsOnTopFromTheTopLeft) {
  camera->clear_flags = rt::ClearFlags::kColour;
  camera->background_colour = Color(0, 0, 0, 1);
  rt::Image two_colours(2, 1);
  two_colours.set_pixel(0, 0, Color(1, 0, 0, 1));
  two_colours.set_pixel(1, 0, Color(0, 0, 1, 1));
  rt::UiQuad round;
  round.colour = Color(1, 1, 0, 1);
  round.circular_mask = true;
  const rt::Vec2 corners[4] = {{200, 100}, {260, 100}, {260, 160}, {200, 160}};
  std::copy(std::begin(corners), std::end(corners), round.corners);
  bool gui_ran = false;
  const auto gui = [&] {
    gui_ran = true;
    rt::gui_draw_texture(rt::Rect{10, 20, 40, 30}, nullptr, Color(0, 1, 0, 1));
    rt::gui_draw_texture(rt::Rect{100, 40, 100, 40}, nullptr, Color(1, 1, 1, 1));
  };
  // The painter holds references to local variables, so it has to be removed before they go out of
  // scope. That happens right after render(), ahead of the ASSERT that could leave the test early.
  rt::set_ui_painter([&] {
    rt::ui_draw_list().add_rect(rt::Rect{100, 40, 100, 40}, &two_colours, Color(1));
    rt::ui_draw_list().add(round);
  });
  renderer_->render(kWidth, kHeight, gui);
  rt::set_ui_painter(nullptr);
  ASSERT_TRUE(renderer_->read_frame(frame));
  EXPECT_TRUE(gui_ran);
  EXPECT_TRUE(near_colour(frame.pixel(30, 35), Color(0, 1, 0, 1))) << "pixels from the top-left";
  EXPECT_TRUE(near_colour(frame.pixel(5, 5), Color(0, 0, 0, 1)));
  // The UI covers the GUI hooks' white rectangle; its image's left half is red, right half blue.
  EXPECT_TRUE(near_colour(frame.pixel(110, 60), Color(1, 0, 0, 1)));
  EXPECT_TRUE(near_colour(frame.pixel(190, 60), Color(0, 0, 1, 1)));
  EXPECT_TRUE(near_colour(frame.pixel(230, 130), Color(1, 1, 0, 1)));
  // The circle's centre is (230, 130) and its radius 30. This pixel is 27 away on both axes, about
  // 38 in all, so it is in the square but outside the circle.
  EXPECT_TRUE(near_colour(frame.pixel(203, 103), Color(0, 0, 0, 1))) << "outside the round mask";
  EXPECT_TRUE(rt::ui_draw_list().empty()) << "the lists are consumed by the frame";
  // Two quads from the GUI hook and two from the UI painter.
  EXPECT_EQ(renderer_->stats().ui_quads, 4);
}

TEST_F(OffscreenRender, FramesCutIntoBatchesDrawTheSamePicture) {
  sun(Vec3(0.3f, -0.6f, 0.8f), 0.6f, Color(0.2f, 0.2f, 0.2f, 1));
  for (int i = 0; i < 60; ++i) {
    const Vec3 at((i % 10 - 4.5f) * 1.1f, (i / 10 - 2.5f) * 1.1f, 12 + (i % 3) * 0.4f);
    mesh(at, Color(0.2f + (i % 5) * 0.2f, 0.5f, 1 - (i % 7) * 0.1f, 1), true,
         i % 4 == 0 ? rt::PrimitiveShape::kSphere : rt::PrimitiveShape::kBox);
  }
  // A sheet of glass in front of the boxes makes order matter too: if splitting let a batch of
  // boxes draw after it, the blended pixels would change.
  rt::MeshRenderer* glass = mesh(Vec3(0, 0, 8), Color(1, 1, 1, 0.4f), false);
  glass->material.transparent = true;
  glass->transform().set_local_scale(Vec3(6, 3, 0.2f));
  renderer_->set_batch_triangles(0);
  draw();
  // A copy, because the next draw() reads into the same frame.
  const rt::Image whole = frame;
  const int whole_draws = renderer_->stats().draw_calls;
  renderer_->set_batch_triangles(100);  // a box is 12 triangles, a sphere several hundred
  draw();
  // Put back before the checks, since the suite's later tests share this renderer. The comparison
  // below is exact, with no tolerance: where the draws are cut must not change a single pixel.
  renderer_->set_batch_triangles(rt::Renderer::kSoftwareBatchTriangles);
  EXPECT_GT(renderer_->stats().draw_calls, whole_draws) << "instanced draws were split";
  EXPECT_EQ(frame.pixels(), whole.pixels());
}

TEST_F(OffscreenRender, WhiteImagesDrawWithTheirAlphaAndFollowChanges) {
  camera->clear_flags = rt::ClearFlags::kColour;
  camera->background_colour = Color(0, 0, 0, 1);
  rt::Image glyphs(4, 4, Color(1, 1, 1, 0.5f));  // white with alpha, as a font atlas
  rt::set_ui_painter([&] {
    rt::ui_draw_list().add_rect(rt::Rect{0, 0, 100, 100}, &glyphs, Color(1));
    rt::ui_draw_list().add_rect(rt::Rect{150, 0, 100, 100}, &glyphs, Color(1, 0, 0, 1));
  });
  draw();
  // Half-transparent white over black gives 0.5 grey, and the red tint of the second quad keeps
  // only the red channel.
  EXPECT_TRUE(near_colour(frame.pixel(50, 50), Color(0.5f, 0.5f, 0.5f, 1)));
  EXPECT_TRUE(near_colour(frame.pixel(200, 50), Color(0.5f, 0, 0, 1))) << "tinted by the quad";
  // Once not white, the image is drawn in its colours.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      glyphs.set_pixel(x, y, Color(0, 1, 0, 1));
  // The white version has already been drawn, so this frame shows whether the new pixels reach the
  // renderer. Alpha also goes from 0.5 to 1, which is why full green is expected.
  glyphs.mark_changed();
  draw();
  rt::set_ui_painter(nullptr);
  EXPECT_TRUE(near_colour(frame.pixel(50, 50), Color(0, 1, 0, 1)));
}

TEST_F(OffscreenRender, AnImageFirstDrawnInTwoDIsMipmappedOnceOnASurface) {
  // Black and white stripes of one texel: minified far enough, mipmaps average them to grey,
  // while a texture without its mipmap levels would read black through the 3D sampler.
  auto stripes = std::make_shared<rt::Image>(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      stripes->set_pixel(x, y, x % 2 ? Color(1) : Color(0, 0, 0, 1));
  camera->clear_flags = rt::ClearFlags::kColour;
  camera->background_colour = Color(1, 0, 0, 1);
  // The order is the point of this test: the image must be drawn in 2D first and on a surface only
  // in the next frame. The red background means that a probe missing the wall would not pass for
  // grey.
  rt::set_ui_painter([&] {
    rt::ui_draw_list().add_rect(rt::Rect{0, 0, 8, 8}, stripes.get(), Color(1));
  });
  draw();
  rt::set_ui_painter(nullptr);
  rt::MeshRenderer* wall = mesh(Vec3(0, 0, 40), Color(1), false);
  wall->transform().set_local_scale(Vec3(8, 8, 0.1f));
  wall->material.texture = rt::AssetRef<rt::Image>::wrap(stripes);
  draw();
  EXPECT_TRUE(near_colour(at_world(Vec3(0, 0, 39.9f)), Color(0.5f), 0.15f));
}

// A content image frees its pixels once uploaded; a renderer made anew (a lost and remade GL
// context) reads them back and draws the same picture.
TEST_F(OffscreenRender, AnUploadedImageFreesItsPixelsAndANewRendererDrawsItAgain) {
  rt::Image source(8, 8, Color(0, 1, 0, 1));
  // A red top row over green makes the picture uneven, so an upside-down or wrongly reloaded image
  // would show. Drawn 80 pixels high, each of the 8 rows takes 10, so y = 3 is in the red one and
  // y = 60 in the green.
  for (int x = 0; x < 8; ++x)
    source.set_pixel(x, 0, Color(1, 0, 0, 1));
  const fixtures::TempFolder folder("tundra-render");
  ASSERT_TRUE(folder.made());
  const std::string path = (folder.path() / "badge.png").string();
  std::string error;
  ASSERT_TRUE(source.write_png(path, error)) << error;
  const auto badge = rt::Image::load_asset(path, error);
  ASSERT_NE(badge, nullptr) << error;
  camera->clear_flags = rt::ClearFlags::kColour;
  camera->background_colour = Color(0, 0, 0, 1);
  rt::set_ui_painter([&] {
    rt::ui_draw_list().add_rect(rt::Rect{0, 0, 80, 80}, badge.get(), Color(1));
  });
  draw();
  EXPECT_FALSE(badge->holds_pixels()) << "the texture is what is drawn from";
  const rt::Image first = frame;

  // The new renderer starts without the old one's textures, and the image no longer holds its
  // pixels, so the next frame needs them read from the file again. It replaces the shared static,
  // so later tests in the suite run on it.
  delete renderer_;
  renderer_ = new rt::Renderer();
  ASSERT_TRUE(renderer_->init(error)) << error;
  draw();
  rt::set_ui_painter(nullptr);
  EXPECT_TRUE(near_colour(frame.pixel(40, 3), Color(1, 0, 0, 1), 0.1f)) << "the top row";
  EXPECT_TRUE(near_colour(frame.pixel(40, 60), Color(0, 1, 0, 1)));
  EXPECT_EQ(frame.pixels(), first.pixels());
}

TEST_F(OffscreenRender, AFrameReadsBackAsAPng) {
  camera->clear_flags = rt::ClearFlags::kColour;
  camera->background_colour = Color(0, 0, 1, 1);
  // The box is above the centre only, so a frame saved upside down would show the blue background
  // at the row probed below.
  mesh(Vec3(0, 2, 10), Color(1, 1, 1, 1), false);
  draw();
  const fixtures::TempFolder folder("tundra-render");
  ASSERT_TRUE(folder.made());
  const std::string path = (folder.path() / "frame.png").string();
  std::string error;
  ASSERT_TRUE(frame.write_png(path, error)) << error;
  const auto loaded = rt::Image::load_asset(path, error);
  ASSERT_NE(loaded, nullptr) << error;
  EXPECT_EQ(loaded->width(), kWidth);
  EXPECT_EQ(loaded->height(), kHeight);
  EXPECT_EQ(loaded->pixels(), frame.pixels());
  // The white box sits above the centre: row 0 of the image is the top of the frame.
  EXPECT_TRUE(near_colour(loaded->pixel(kWidth / 2, kHeight / 2 - 31), Color(1)));
}

// An animal's shadow follows its bones: the arm stretches the box two metres to the right, and
// its shadow with it.
TEST_F(OffscreenShadow, SkinnedMeshesCastWhereTheirBonesHoldThem) {
  // The fixture's own box would shade the same ground and hide a missing shadow, so it is switched
  // off.
  box->set_enabled(false);
  rt::Object* animal = make("Animal");
  animal->transform().set_position(Vec3(0, 1.5f, 0));
  rt::Object* arm = make("Arm", animal);
  auto* skin = animal->add_component<rt::SkinnedMeshRenderer>();
  skin->mesh = rt::AssetRef<rt::MeshData>::wrap(box_with_an_arm());
  // The right-hand corners move from x = 0.5 to 2.5, so the box now spans -0.5 to 2.5.
  arm->transform().set_local_position(Vec3(2, 0, 0));
  draw();
  for (float x : {-0.25f, 1.0f, 2.25f})
    EXPECT_TRUE(near_colour(at_world(under_box() + Vec3(x, 0, 0)), Color(0.2f), 0.03f))
        << "under the stretched box at " << x;
  // The top's shadow ends at x = 0.6 + 2.5 = 3.1 and this probe is at 3.65, far enough out to miss
  // the soft edge.
  EXPECT_GT(at_world(under_box() + Vec3(3.2f, 0, 0)).r, 0.5f) << "beyond its end";
}

}  // namespace
