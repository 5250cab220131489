// Skinned meshes: vertices follow their bones by their weights, bones are found by path under
// the renderer (and again after a copy), and mesh files with a broken skin are refused.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "runtime/render/frame_plan.h"
#include "runtime/render/skinned_mesh_renderer.h"
#include "tests/fixtures/engine_fixture.h"
#include "tests/fixtures/temp_folder.h"

namespace {

using rt::Vec3;
using rt::Vec4;

// A bar along +x from 0 to 2 with two bones: "Root" at 0 and "Arm" at 1. Vertex 0 belongs to the
// root, vertex 1 half to each, vertex 2 three quarters to the arm and a quarter to the root.
std::shared_ptr<rt::MeshData> two_bone_bar() {
  auto m = std::make_shared<rt::MeshData>();
  m->positions = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  m->normals.assign(3, Vec3(0, 1, 0));
  m->uvs.assign(3, rt::Vec2(0));
  m->indices = {0, 1, 2};
  m->bones = {"Root", "Root/Arm"};
  m->inverse_binds = {rt::Mat4(1), glm::translate(rt::Mat4(1), Vec3(-1, 0, 0))};
  m->joints = {{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}};
  m->weights = {{1, 0, 0, 0}, {0.5f, 0.5f, 0, 0}, {0.75f, 0.25f, 0, 0}};
  m->compute_bounds();
  return m;
}

class SkinnedMesh : public fixtures::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    animal = make("Animal");
    root_bone = make("Root", animal);
    arm = make("Arm", root_bone);
    arm->transform().set_local_position({1, 0, 0});
    renderer = animal->add_component<rt::SkinnedMeshRenderer>();
    renderer->mesh = rt::AssetRef<rt::MeshData>::wrap(bar);
  }
  Vec3 vertex(size_t i) {
    renderer->skin_matrices(matrices);
    return rt::SkinnedMeshRenderer::skin_point(*bar, i, matrices);
  }

  std::shared_ptr<rt::MeshData> bar = two_bone_bar();
  rt::Object* animal = nullptr;
  rt::Object* root_bone = nullptr;
  rt::Object* arm = nullptr;
  rt::SkinnedMeshRenderer* renderer = nullptr;
  std::vector<rt::Mat4> matrices;
};

void expect_near(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(SkinnedMesh, AtRestEveryVertexStaysWhereTheMeshPutsIt) {
  for (size_t i = 0; i < 3; ++i)
    expect_near(vertex(i), bar->positions[i]);
}

TEST_F(SkinnedMesh, ABonesMoveMovesItsVerticesByTheirWeights) {
  // The arm's weights on vertices 0, 1 and 2 are 0, 0.5 and 0.75.
  arm->transform().set_local_position({1, 2, 0});
  expect_near(vertex(0), {0, 0, 0});
  expect_near(vertex(1), {1, 1, 0});
  expect_near(vertex(2), {2, 1.5f, 0});
}

TEST_F(SkinnedMesh, ATurnedBoneSwingsItsVerticesAboutItsJoint) {
  // A quarter turn about z swings vertex 2 round the arm's joint; it weighs 0.75 on the arm and
  // 0.25 on the root, which leaves that share at (2, 0, 0).
  arm->transform().set_local_rotation(rt::euler(0, 0, 90));
  const Vec3 arm_only = arm->transform().transform_point({1, 0, 0});
  EXPECT_NEAR(glm::distance(arm_only, Vec3(1, 0, 0)), 1.0f, 1e-4f);
  EXPECT_NEAR(arm_only.x, 1.0f, 1e-4f);
  expect_near(vertex(2), 0.75f * arm_only + 0.25f * Vec3(2, 0, 0));
  expect_near(vertex(1), Vec3(1, 0, 0));  // the joint itself does not move
}

TEST_F(SkinnedMesh, TheWholeSkeletonMovesWithTheObject) {
  animal->transform().set_position({10, 0, 5});
  animal->transform().set_rotation(rt::euler(0, 90, 0));
  for (size_t i = 0; i < 3; ++i)
    expect_near(vertex(i), animal->transform().transform_point(bar->positions[i]));
}

TEST_F(SkinnedMesh, AMissingBoneHoldsItsVerticesAtRestOnTheObject) {
  arm->transform().set_local_position({1, 2, 0});
  vertex(0);
  engine->scene().remove(arm);
  animal->transform().set_position({0, 3, 0});
  expect_near(vertex(2), Vec3(2, 3, 0));
  expect_near(vertex(1), Vec3(1, 3, 0));
}

TEST_F(SkinnedMesh, ACopyFindsItsOwnBones) {
  // A carcass or a spawned copy carries the same names: its vertices follow its own bones.
  rt::Object* copy = make("Copy");
  rt::Object* copy_root = make("Root", copy);
  rt::Object* copy_arm = make("Arm", copy_root);
  copy_arm->transform().set_local_position({1, 4, 0});
  auto* copy_renderer = copy->add_component<rt::SkinnedMeshRenderer>();
  copy_renderer->mesh = renderer->mesh;
  copy_renderer->skin_matrices(matrices);
  expect_near(rt::SkinnedMeshRenderer::skin_point(*bar, 1, matrices), {1, 2, 0});
  expect_near(vertex(1), {1, 0, 0});
}

TEST_F(SkinnedMesh, ThePlanCarriesThreeRowsABoneForEachDrawnMesh) {
  // A camera 5 m behind the bar, looking along +z at it.
  const rt::Mat4 projection = glm::perspectiveLH_NO(60 * rt::kDeg2Rad, 16.0f / 9, 0.3f, 500.0f);
  const rt::CameraView view =
      rt::CameraView::of(Vec3(1, 0, -5), rt::identity_rotation(), projection);
  arm->transform().set_local_position({1, 2, 0});
  rt::ViewPlan plan;
  rt::plan_view(view, plan);
  ASSERT_EQ(plan.skinned.size(), 1u);
  ASSERT_EQ(plan.skinned[0].bone_count, 2u);
  ASSERT_EQ(plan.bone_rows.size(), 6u);
  // Row 1 (y) of the arm's matrix applied to vertex 1 gives the arm's share of its height.
  const Vec4 p(bar->positions[1], 1);
  EXPECT_NEAR(glm::dot(plan.bone_rows[3 + 1], p), 2.0f, 1e-4f);

  renderer->set_enabled(false);
  rt::plan_view(view, plan);
  EXPECT_TRUE(plan.skinned.empty());
}

TEST_F(SkinnedMesh, FarOffTheCoarseMeshOnTheSameBonesIsDrawn) {
  // The bar's bounds are about 1 m in radius: 312 pixels at 1 m on a 720-pixel screen at 60
  // degrees, under the 40 of far_pixels beyond about 8 m.
  const rt::Mat4 projection = glm::perspectiveLH_NO(60 * rt::kDeg2Rad, 16.0f / 9, 0.3f, 500.0f);
  auto coarse = std::make_shared<rt::MeshData>(*bar);
  coarse->indices = {0, 2, 1};
  auto other_bones = std::make_shared<rt::MeshData>(*coarse);
  other_bones->bones = {"Root", "Root/Leg"};
  const struct {
    const char* name;
    std::shared_ptr<rt::MeshData> far;
    float distance;
    bool far_drawn;
  } cases[] = {{"near", coarse, 3, false},
               {"far", coarse, 40, true},
               {"far, on other bones", other_bones, 40, false}};
  for (const auto& c : cases) {
    renderer->far_mesh = rt::AssetRef<rt::MeshData>::wrap(c.far);
    rt::CameraView view =
        rt::CameraView::of(Vec3(1, 0, -c.distance), rt::identity_rotation(), projection);
    view.pixels_per_metre = 0.5f * 720 * projection[1][1];
    rt::ViewPlan plan;
    rt::plan_view(view, plan);
    ASSERT_EQ(plan.skinned.size(), 1u) << c.name;
    EXPECT_EQ(plan.skinned[0].mesh.get(), c.far_drawn ? c.far.get() : bar.get()) << c.name;
    EXPECT_EQ(plan.skinned[0].bone_count, 2u) << c.name;
  }
}

// One triangle; `skin` is spliced into the file's object.
std::string triangle_file(const std::string& skin) {
  return R"({"positions": [0,0,0, 1,0,0, 0,1,0], "indices": [0,1,2])" + skin + "}";
}
const std::string kIdentity = "[1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1]";

TEST(SkinnedMeshFile, ReadsBonesBindsJointsAndNormalisedWeights) {
  fixtures::TempFolder dir("skin");
  const std::string path = (dir.path() / "bar.json").string();
  fixtures::write_file(path, triangle_file(R"(, "bones": ["Body", "Body/Leg"],
      "inverse_binds": [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1,  1,0,0,0, 0,1,0,0, 0,0,1,0, 0,-1,0,1],
      "joints": [0,0,0,0, 0,1,0,0, 1,0,0,0],
      "weights": [1,0,0,0, 1,1,0,0, 2,0,0,0])"));
  std::string error;
  const auto mesh = rt::MeshData::load_asset(path, error);
  ASSERT_TRUE(mesh) << error;
  EXPECT_EQ(mesh->bones, (std::vector<std::string>{"Body", "Body/Leg"}));
  EXPECT_FLOAT_EQ(mesh->inverse_binds[1][3][1], -1.0f) << "columns, translation last";
  EXPECT_EQ(mesh->joints[1][1], 1);
  EXPECT_FLOAT_EQ(mesh->weights[1].y, 0.5f);
  EXPECT_FLOAT_EQ(mesh->weights[2].x, 1.0f);
}

TEST(SkinnedMeshFile, ABrokenSkinIsRefusedWithAReason) {
  const std::string binds = R"(, "inverse_binds": )" + kIdentity;
  const std::string ok_joints = R"(, "joints": [0,0,0,0, 0,0,0,0, 0,0,0,0])";
  const std::string ok_weights = R"(, "weights": [1,0,0,0, 1,0,0,0, 1,0,0,0])";
  const struct {
    std::string skin;
    std::string reason;
  } cases[] = {
      {R"(, "bones": [])" + binds + ok_joints + ok_weights, "must list 1 to 32"},
      {R"(, "bones": ["A"])" + ok_joints + ok_weights, "16 inverse-bind numbers"},
      {R"(, "bones": ["A"])" + binds + R"(, "joints": [0,0,0,0])" + ok_weights, "4 joints"},
      {R"(, "bones": ["A"])" + binds + R"(, "joints": [0,0,0,0, 1,0,0,0, 0,0,0,0])" + ok_weights,
       "joint index is out of range"},
      {R"(, "bones": ["A"])" + binds + ok_joints + R"(, "weights": [1,0,0,0, 0,0,0,0, 1,0,0,0])",
       "has no weight"},
      {R"(, "bones": [3])" + binds + ok_joints + ok_weights, "not a string"},
      {R"(, "bones": ["A"])" + binds + ok_joints + R"(, "weights": [1,0,0,0, "x",0,0,0, 1,0,0,0])",
       "not a number"},
  };
  fixtures::TempFolder dir("skin");
  for (const auto& c : cases) {
    const std::string path = (dir.path() / "broken.json").string();
    fixtures::write_file(path, triangle_file(c.skin));
    std::string error;
    EXPECT_FALSE(rt::MeshData::load_asset(path, error)) << c.skin;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_NE(error.find("broken.json"), std::string::npos) << error;
  }
}

}  // namespace
