// What a camera's view plans to draw: culling, grouping into instanced draws, the far-to-near
// order of blended surfaces and particles, and the texture runs of the 2D layer.

#include "runtime/render/frame_plan.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "runtime/render/mesh_renderer.h"
#include "runtime/render/particle_emitter.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

using rt::Vec3;

class ViewPlanning : public fixtures::EngineTest {
 protected:
  // A camera at the origin looking along +z.
  rt::CameraView view(int mask = -1) const {
    // A left-handed projection, so +z is forward, with a 60 degree vertical view and clip planes
    // at 0.3 and 500. At z = 10 the view reaches about 5.8 units up and 10.3 sideways, which
    // decides what the tests below can see. The default mask of -1 has all bits set and so admits
    // each layer.
    const rt::Mat4 projection = glm::perspectiveLH_NO(60 * rt::kDeg2Rad, 16.0f / 9, 0.3f, 500.0f);
    return rt::CameraView::of(Vec3(0), rt::identity_rotation(), projection, mask);
  }
  rt::MeshRenderer* mesh(Vec3 at, rt::PrimitiveShape shape = rt::PrimitiveShape::kBox,
                         rt::Color colour = rt::Color(1)) {
    rt::Object* o = make("Mesh");
    o->transform().set_position(at);
    auto* r = o->add_component<rt::MeshRenderer>();
    r->shape = shape;
    r->material.colour = colour;
    return r;
  }
  rt::ViewPlan planned() {
    rt::ViewPlan plan;
    rt::plan_view(view(), plan);
    return plan;
  }
  // Instance world positions of a batch, from the matrix rows.
  static std::vector<float> depths(const rt::ViewPlan& plan, const rt::MeshBatch& b) {
    std::vector<float> z;
    // A batch is a range in the plan's shared instance array. Row 2, column 3 of an instance's
    // matrix is its z translation.
    for (uint32_t i = b.first; i < b.first + b.count; ++i)
      z.push_back(plan.mesh_instances[i].rows[2][3]);
    return z;
  }
};

TEST_F(ViewPlanning, SameMeshAndMaterialIsOneInstancedDrawWhateverTheColour) {
  // The boxes form a 10 by 5 grid, x from -5 to 4 and y from -2 to 2, well inside the view at z =
  // 20, so culling cannot lower the counts.
  for (int i = 0; i < 50; ++i)
    mesh(Vec3(i % 10 - 5, i / 10 - 2, 20), rt::PrimitiveShape::kBox, rt::Color(i / 50.0f, 0, 0, 1));
  for (int i = 0; i < 5; ++i)
    mesh(Vec3(i, 0, 30), rt::PrimitiveShape::kSphere);
  const rt::ViewPlan plan = planned();
  ASSERT_EQ(plan.opaque.size(), 2u);
  uint32_t total = 0;
  for (const rt::MeshBatch& b : plan.opaque)
    total += b.count;
  EXPECT_EQ(total, 55u);
  EXPECT_EQ(plan.mesh_instances.size(), 55u);
  const auto box = rt::primitive_mesh(rt::PrimitiveShape::kBox);
  // The boxes are found by their mesh, so this test does not depend on which batch comes first.
  const rt::MeshBatch& boxes = plan.opaque[0].mesh == box ? plan.opaque[0] : plan.opaque[1];
  EXPECT_EQ(boxes.count, 50u);
}

TEST_F(ViewPlanning, RoundShapesSmallOnScreenAreDrawnCoarse) {
  // 720 pixels high at 60 degrees: the bounds of a sphere of diameter 1 are 160 pixels in
  // radius at 3.4 m and 48 at 11.2 m. Boxes and mesh files keep their one mesh.
  const rt::Mat4 projection = glm::perspectiveLH_NO(60 * rt::kDeg2Rad, 16.0f / 9, 0.3f, 500.0f);
  rt::CameraView v = rt::CameraView::of(Vec3(0), rt::identity_rotation(), projection);
  v.pixels_per_metre = 0.5f * 720 * projection[1][1];
  const struct {
    rt::PrimitiveShape shape;
    float z;
    int level;
  } cases[] = {{rt::PrimitiveShape::kSphere, 3, 0},
               {rt::PrimitiveShape::kSphere, 8, 1},
               {rt::PrimitiveShape::kSphere, 60, 2},
               {rt::PrimitiveShape::kCylinder, 200, 2},
               {rt::PrimitiveShape::kBox, 200, 0}};
  for (const auto& c : cases) {
    rt::MeshRenderer* r = mesh(Vec3(0, 0, c.z), c.shape);
    rt::ViewPlan plan;
    rt::plan_view(v, plan);
    ASSERT_EQ(plan.opaque.size(), 1u);
    const auto expected = rt::shared_coarse_primitive(c.shape, c.level);
    EXPECT_EQ(plan.opaque[0].mesh, expected) << "at " << c.z;
    EXPECT_LE(expected->indices.size(), rt::primitive_mesh(c.shape)->indices.size());
    if (c.level == 0) {
      EXPECT_EQ(expected, rt::shared_primitive(c.shape));
    }
    // Without a pixel size (a view made in code) everything is drawn in full.
    plan_view(view(), plan);
    EXPECT_EQ(plan.opaque[0].mesh, rt::shared_primitive(c.shape));
    engine->scene().remove(&r->object());
  }
}

TEST_F(ViewPlanning, InTheSunsViewRoundShapesAreCutByTheirSizeInTexels) {
  // An orthographic view 100 m across: a sphere of diameter 1 spans the same texels however far
  // it lies, and is cut by that size.
  const rt::Mat4 projection = glm::orthoLH_NO(-50.0f, 50.0f, -50.0f, 50.0f, 0.0f, 400.0f);
  rt::CameraView v = rt::CameraView::of(Vec3(0), rt::identity_rotation(), projection);
  v.orthographic = true;
  const struct {
    float texels_per_metre;
    int level;
  } cases[] = {{400, 0}, {120, 1}, {12, 2}};
  mesh(Vec3(0, 0, 5), rt::PrimitiveShape::kSphere);
  mesh(Vec3(2, 0, 300), rt::PrimitiveShape::kSphere);
  for (const auto& c : cases) {
    v.pixels_per_metre = c.texels_per_metre;
    rt::ViewPlan plan;
    rt::plan_view(v, plan);
    ASSERT_EQ(plan.opaque.size(), 1u) << c.texels_per_metre;
    EXPECT_EQ(plan.opaque[0].count, 2u) << "near and far alike";
    EXPECT_EQ(plan.opaque[0].mesh,
              rt::shared_coarse_primitive(rt::PrimitiveShape::kSphere, c.level));
  }
}

TEST_F(ViewPlanning, MaterialDifferencesSplitBatches) {
  mesh(Vec3(0, 0, 10));
  mesh(Vec3(1, 0, 10))->material.lit = false;
  mesh(Vec3(2, 0, 10))->material.double_sided = true;
  auto image = std::make_shared<const rt::Image>(2, 2, rt::Color(1));
  mesh(Vec3(3, 0, 10))->material.texture = rt::AssetRef<rt::Image>::wrap(image);
  mesh(Vec3(4, 0, 10));
  const rt::ViewPlan plan = planned();
  // The first and last meshes have equal materials and share a batch, though three others were
  // made between them: five instances in four batches.
  EXPECT_EQ(plan.opaque.size(), 4u);
  EXPECT_EQ(plan.mesh_instances.size(), 5u);
}

TEST_F(ViewPlanning, GroupsAreDrawnInTheOrderTheyFirstAppearWhereverTheyLieInMemory) {
  // Coplanar surfaces and blending depend on the drawing order, so it must not follow addresses.
  auto one = std::make_shared<const rt::Image>(2, 2, rt::Color(1));
  auto other = std::make_shared<const rt::Image>(2, 2, rt::Color(0.5f));
  // One round shows the image with the lower address first, the other the one with the higher. A
  // plan sorted by address would fail in one of them.
  for (const bool lower_first : {true, false}) {
    // std::less gives a dependable order for pointers to unrelated objects, which the built-in <
    // does not promise.
    const bool one_is_lower = std::less<const void*>()(one.get(), other.get());
    // Picks the image that fits this round: if `one` is lower, it is seen first in the first round
    // and `other` in the second.
    const auto& seen_first = one_is_lower == lower_first ? one : other;
    const auto& seen_later = seen_first == one ? other : one;
    for (const auto* image : {&seen_first, &seen_later, &seen_first})
      mesh(Vec3(0, 0, 10))->material.texture = rt::AssetRef<rt::Image>::wrap(*image);
    const rt::ViewPlan plan = planned();
    ASSERT_EQ(plan.opaque.size(), 2u);
    EXPECT_EQ(plan.opaque[0].texture, seen_first.get()) << "lower address first: " << lower_first;
    // The third mesh joins the first one's batch although the other image came between them.
    EXPECT_EQ(plan.opaque[0].count, 2u);
    EXPECT_EQ(plan.opaque[1].texture, seen_later.get()) << "lower address first: " << lower_first;
    // Works on a copy, as disabling a renderer changes the set of enabled ones. The next round
    // must begin with none of these meshes in its plan.
    const std::vector<rt::MeshRenderer*> drawn = rt::MeshRenderer::enabled();
    for (rt::MeshRenderer* r : drawn)
      r->set_enabled(false);
  }
}

TEST_F(ViewPlanning, WhatTheCameraCannotSeeIsLeftOut) {
  mesh(Vec3(0, 0, 10));    // seen
  mesh(Vec3(0, 0, -10));   // behind
  mesh(Vec3(200, 0, 10));  // far off to the side
  mesh(Vec3(0, 0, 900));   // past the far plane
  mesh(Vec3(0, 0, 12))->set_enabled(false);
  mesh(Vec3(0, 0, 14))->object().set_active(false);
  mesh(Vec3(0, 0, 16))->object().transform().set_local_scale(Vec3(0));
  rt::MeshRenderer* on_layer_5 = mesh(Vec3(0, 0, 18));
  on_layer_5->object().set_layer(5);
  // The two left are the mesh marked as seen and the one on layer 5, which the default mask
  // admits.
  EXPECT_EQ(planned().mesh_instances.size(), 2u);
  rt::ViewPlan plan;
  // The mask has each bit but bit 5 set, so only the layer 5 mesh drops out.
  rt::plan_view(view(~(1 << 5)), plan);
  EXPECT_EQ(plan.mesh_instances.size(), 1u);
  // A big object whose centre is behind the camera but which reaches into view is kept.
  mesh(Vec3(0, 0, -3))->object().transform().set_local_scale(Vec3(10));
  // The two from before and the big one: culling has to go by an object's extent, not only by its
  // centre.
  EXPECT_EQ(planned().mesh_instances.size(), 3u);
}

// Opaque batches may gather equal meshes from any depth, but here only neighbours in depth order
// may share a draw. Joining the box at 40 with the one at 20 would put one of them on the wrong
// side of the sphere at 30.
TEST_F(ViewPlanning, BlendedSurfacesAreDrawnFarToNear) {
  for (float z : {20.0f, 5.0f, 40.0f, 10.0f})
    mesh(Vec3(0, 0, z))->material.transparent = true;
  mesh(Vec3(0, 0, 30), rt::PrimitiveShape::kSphere)->material.transparent = true;
  mesh(Vec3(1, 0, 8));  // opaque
  const rt::ViewPlan plan = planned();
  ASSERT_EQ(plan.opaque.size(), 1u);
  std::vector<float> order;
  for (const rt::MeshBatch& b : plan.transparent)
    for (float z : depths(plan, b))
      order.push_back(z);
  EXPECT_EQ(order, (std::vector<float>{40, 30, 20, 10, 5}));
  // The sphere between boxes breaks the run: box, sphere, boxes.
  ASSERT_EQ(plan.transparent.size(), 3u);
  EXPECT_EQ(plan.transparent[1].mesh, rt::primitive_mesh(rt::PrimitiveShape::kSphere));
  EXPECT_EQ(plan.transparent[2].count, 3u);
}

TEST_F(ViewPlanning, InstancesCarryTheirMatrixNormalsAndColour) {
  rt::MeshRenderer* r =
      mesh(Vec3(1, 2, 10), rt::PrimitiveShape::kBox, rt::Color(0.2f, 0.4f, 0.6f, 1));
  r->transform().set_local_scale(Vec3(2, 1, 1));
  const rt::ViewPlan plan = planned();
  ASSERT_EQ(plan.mesh_instances.size(), 1u);
  const rt::MeshInstance& inst = plan.mesh_instances[0];
  // The stretch of 2 along x is on the matrix diagonal and the position (1, 2, 10) is in the last
  // column. The normal matrix below holds the inverse scale instead, 1/2 for x and 1/1 for y.
  EXPECT_FLOAT_EQ(inst.rows[0][0], 2);
  EXPECT_FLOAT_EQ(inst.rows[0][3], 1);
  EXPECT_FLOAT_EQ(inst.rows[1][3], 2);
  EXPECT_FLOAT_EQ(inst.rows[2][3], 10);
  // The inverse-transpose keeps normals perpendicular under a stretch.
  EXPECT_FLOAT_EQ(inst.normal[0][0], 0.5f);
  EXPECT_FLOAT_EQ(inst.normal[1][1], 1);
  EXPECT_FLOAT_EQ(inst.colour[1], 0.4f);
}

TEST_F(ViewPlanning, WhatChangesBetweenFramesIsPlannedAsItIsNow) {
  // Each renderer's world bounds and matrices are kept from one frame to the next: every change
  // of its transform, its parent's or its mesh must still show in the very next plan.
  rt::Object* parent = make("Parent");
  rt::MeshRenderer* r = mesh(Vec3(0, 0, 10));
  r->object().set_parent(parent, true);
  // A mesh file whose bounds lie 300 m to the side of its object.
  auto offset = std::make_shared<rt::MeshData>(*rt::primitive_mesh(rt::PrimitiveShape::kBox));
  for (Vec3& p : offset->positions)
    p.x += 300;
  offset->bounds_min.x += 300;
  offset->bounds_max.x += 300;
  const auto offset_mesh = rt::AssetRef<rt::MeshData>::wrap(offset);
  const struct {
    const char* change;
    std::function<void()> apply;
    bool drawn;
    float x;  // where the copy is drawn
  } steps[] = {
      {"first frame", [] {}, true, 0},
      {"moved along x", [&] { r->transform().set_position(Vec3(3, 0, 10)); }, true, 3},
      {"moved behind", [&] { r->transform().set_position(Vec3(0, 0, -10)); }, false, 0},
      {"back in view", [&] { r->transform().set_position(Vec3(0, 0, 10)); }, true, 0},
      {"parent moved", [&] { parent->transform().set_position(Vec3(-2, 0, 0)); }, true, -2},
      {"scaled to nothing", [&] { r->transform().set_local_scale(Vec3(0)); }, false, 0},
      {"scaled back", [&] { r->transform().set_local_scale(Vec3(1)); }, true, -2},
      {"mesh file out of view", [&] { r->mesh = offset_mesh; }, false, 0},
      {"mesh file dropped", [&] { r->mesh = {}; }, true, -2},
      {"parent moved it out", [&] { parent->transform().set_position(Vec3(0, 0, -50)); }, false, 0},
  };
  for (const auto& step : steps) {
    step.apply();
    const rt::ViewPlan plan = planned();
    ASSERT_EQ(plan.mesh_instances.size(), step.drawn ? 1u : 0u) << step.change;
    if (step.drawn) {
      EXPECT_FLOAT_EQ(plan.mesh_instances[0].rows[0][3], step.x) << step.change;
    }
  }
  // A new shape is drawn with its own mesh.
  parent->transform().set_position(Vec3(0));
  r->shape = rt::PrimitiveShape::kSphere;
  const rt::ViewPlan plan = planned();
  ASSERT_EQ(plan.opaque.size(), 1u);
  EXPECT_EQ(plan.opaque[0].mesh, rt::shared_primitive(rt::PrimitiveShape::kSphere));
}

TEST_F(ViewPlanning, BlendedParticlesFarToNearThenAdditiveOnes) {
  rt::Object* o = make("Emitter");
  auto* blended = o->add_component<rt::ParticleEmitter>();
  // With no rate and no speed, the particles are just those from emit(1), and they stay where they
  // were emitted.
  blended->rate_per_second = 0;
  blended->start_speed = 0;
  rt::Object* o2 = make("Flash");
  auto* additive = o2->add_component<rt::ParticleEmitter>();
  additive->additive = true;
  additive->rate_per_second = 0;
  additive->start_speed = 0;
  // Moving the emitter on does not drag along particles already emitted, so one emitter leaves
  // three at different depths, purposely out of order.
  for (float z : {10.0f, 30.0f, 20.0f}) {
    o->transform().set_position(Vec3(0, 0, z));
    blended->emit(1);
    o2->transform().set_position(Vec3(0, 0, z));
    additive->emit(1);
  }
  const rt::ViewPlan plan = planned();
  ASSERT_EQ(plan.particles.size(), 2u);
  EXPECT_FALSE(plan.particles[0].additive);
  EXPECT_TRUE(plan.particles[1].additive);
  std::vector<float> z;
  // The blended batch comes first, so its three particles are instances 0 to 2. The order within
  // the additive batch is not checked, as adding light gives the same sum in any order.
  for (uint32_t i = 0; i < 3; ++i)
    z.push_back(plan.particle_instances[i].position_size[2]);
  EXPECT_EQ(z, (std::vector<float>{30, 20, 10}));
}

TEST(UiPlanning, SolidQuadsJoinTextureRunsAndNewImagesStartNewOnes) {
  const rt::Image a(4, 4), b(4, 4);
  rt::UiDrawList list;
  const rt::Rect r{10, 20, 30, 40};
  list.add_rect(r, nullptr, rt::Color(1));  // solid
  list.add_rect(r, &a, rt::Color(1));       // joins: the run takes image a
  list.add_rect(r, nullptr, rt::Color(1));  // solid, joins
  list.add_rect(r, &a, rt::Color(1));
  list.add_rect(r, &b, rt::Color(1));  // a new image
  list.add_rect(r, &a, rt::Color(1));  // back to a: order is kept, so another run
  rt::UiPlan plan;
  rt::plan_ui(list, plan);
  // Quads 0 to 3 form the first run, quad 4 uses b, and quad 5 returns to a. Merging quad 5 into
  // the first run would draw it beneath quad 4.
  ASSERT_EQ(plan.batches.size(), 3u);
  EXPECT_EQ(plan.batches[0].texture, &a);
  EXPECT_EQ(plan.batches[0].quad_count, 4u);
  EXPECT_EQ(plan.batches[1].texture, &b);
  EXPECT_EQ(plan.batches[2].texture, &a);
  EXPECT_EQ(plan.batches[2].first_quad, 5u);
  // Four vertices for each of the six quads. Vertex 2 is the first quad's bottom-right corner: x =
  // 10 + 30 = 40 and y = 20 + 40 = 60.
  ASSERT_EQ(plan.vertices.size(), 24u);
  // Corners in order top-left, top-right, bottom-right, bottom-left, in pixels from the top-left.
  EXPECT_FLOAT_EQ(plan.vertices[2].position[0], 40);
  EXPECT_FLOAT_EQ(plan.vertices[2].position[1], 60);
  EXPECT_FLOAT_EQ(plan.vertices[2].uv[0], 1);
  EXPECT_FLOAT_EQ(plan.vertices[2].uv[1], 1);
  // The mode is stored per vertex, which is what lets solid and textured quads share a batch:
  // vertex 0 belongs to the first quad, vertex 4 to the second.
  EXPECT_FLOAT_EQ(plan.vertices[0].mode[0], 0) << "solid";
  EXPECT_FLOAT_EQ(plan.vertices[4].mode[0], 1) << "textured";
}

// Headless nobody draws the lists: a new frame's first quad drops the last frame's.
TEST_F(ViewPlanning, DrawListsHoldOneFrame) {
  rt::UiDrawList list;
  list.add_rect({0, 0, 1, 1}, nullptr, rt::Color(1));
  list.add_rect({0, 0, 1, 1}, nullptr, rt::Color(1));
  // Moves on to another frame without anything having consumed the list. Were the old quads kept,
  // the count below would be 3.
  frames(1);
  list.add_rect({0, 0, 1, 1}, nullptr, rt::Color(1));
  EXPECT_EQ(list.quads().size(), 1u);
}

}  // namespace
