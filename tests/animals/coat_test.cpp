// The animals' skinned coats: every bone of a coat is a part of its template, the coat lies
// where the template's parts are at rest and follows them as the clips move them, and the head
// and body colliders stay on the coat's head and body.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/content/content.h"
#include "runtime/physics/character_controller.h"
#include "runtime/physics/colliders.h"
#include "runtime/render/skinned_mesh_renderer.h"
#include "tests/animals/animal_fixture.h"

namespace {

using animals_test::AnimalTest;
using rt::Vec3;

// Spawns one species' template for each test and skins its coat on the CPU, so the tests can
// compare vertices in world space with the parts and colliders.
class SpeciesCoat : public AnimalTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    AnimalTest::SetUp();
    rt::Object* templ = rt::load_template(GetParam());
    ASSERT_TRUE(templ);
    // Set off the origin and turned by 40 degrees, so that a coat that ignores the animal's own
    // position or rotation fails the comparisons.
    animal = rt::spawn(*templ, Vec3(3, 0, -2), rt::euler(0, 40, 0));
    coat = animal->get_component<rt::SkinnedMeshRenderer>();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use coat and
    // mesh without checking them again.
    ASSERT_TRUE(coat && coat->mesh && coat->mesh->skinned()) << GetParam() << " has no coat";
    // Borrowed from the coat's mesh reference, so it is valid only while the coat keeps that mesh.
    mesh = coat->mesh.get();
  }
  std::vector<Vec3> skinned() {
    // Worked out again on each call from the parts' present places; a result taken before a part
    // moves keeps the old pose for comparison.
    coat->skin_matrices(matrices);
    std::vector<Vec3> out;
    for (size_t i = 0; i < mesh->positions.size(); ++i)
      out.push_back(rt::SkinnedMeshRenderer::skin_point(*mesh, i, matrices));
    return out;
  }
  // The bone that carries most of vertex i.
  int main_bone(size_t i) const {
    int best = 0;
    // Looks through the four weight slots of a vertex. On a tie the earlier slot wins: 0.5, 0.5,
    // 0, 0 picks slot 0.
    for (int k = 1; k < 4; ++k)
      if (mesh->weights[i][k] > mesh->weights[i][best]) best = k;
    return mesh->joints[i][best];
  }
  int bone_index(const std::string& path) const {
    for (size_t b = 0; b < mesh->bones.size(); ++b)
      if (mesh->bones[b] == path) return static_cast<int>(b);
    return -1;
  }
  // The middle of the vertices that bone `b` mostly carries.
  Vec3 centre_of(int b, const std::vector<Vec3>& points) const {
    Vec3 sum(0);
    int n = 0;
    for (size_t i = 0; i < points.size(); ++i)
      if (main_bone(i) == b) sum += points[i], ++n;
    // With no vertex to average, a point far away is returned, so the distance checks fail instead
    // of passing on a false centre.
    return n ? sum / static_cast<float>(n) : Vec3(1e9f);
  }

  rt::Object* animal = nullptr;
  rt::SkinnedMeshRenderer* coat = nullptr;
  const rt::MeshData* mesh = nullptr;
  std::vector<rt::Mat4> matrices;
};

TEST_P(SpeciesCoat, EveryBoneIsAPartAndAtRestTheCoatLiesAsMade) {
  for (const std::string& bone : mesh->bones)
    EXPECT_TRUE(animal->find_child(bone)) << "no part " << bone;
  const std::vector<Vec3> rest = skinned();
  // Checks one vertex in seven, which keeps the test short while still reaching over the whole
  // mesh.
  for (size_t i = 0; i < rest.size(); i += 7) {
    // The mesh's positions are in the animal's space, so its transform alone must give the skinned
    // point at rest, to within a thousandth.
    const Vec3 expected = animal->transform().transform_point(mesh->positions[i]);
    ASSERT_LT(glm::distance(rest[i], expected), 1e-3f) << "vertex " << i;
  }
}

TEST_P(SpeciesCoat, TheHeadColliderSitsInTheCoatsHeadAndFollowsIt) {
  rt::Object* head = animal->find_child("Head");
  ASSERT_TRUE(head);
  const auto* collider = head->get_component<rt::SphereCollider>();
  ASSERT_TRUE(collider);
  const int head_bone = bone_index("Head");
  ASSERT_GE(head_bone, 0);
  // A lambda, so that the centre is worked out anew after the head has moved.
  auto collider_centre = [&] { return head->transform().transform_point(collider->center); };
  EXPECT_LT(glm::distance(centre_of(head_bone, skinned()), collider_centre()), collider->radius);

  // A nod and a turn, as an attack clip gives: the coat's head and the collider go together.
  head->transform().set_local_rotation(rt::euler(35, 20, 0));
  head->transform().set_local_position(head->transform().local_position() + Vec3(0, -0.2f, 0.1f));
  const std::vector<Vec3> moved = skinned();
  EXPECT_LT(glm::distance(centre_of(head_bone, moved), collider_centre()), collider->radius);
}

TEST_P(SpeciesCoat, TheBodyColliderHoldsTheCoatsBodyWhileTheClipsPlay) {
  const int body_bone = bone_index("Body");
  ASSERT_GE(body_bone, 0);
  Vec3 centre(0);
  Vec3 half(0);
  // The body's collider is a box on some animals and a character controller on others. Both are
  // reduced to a centre and half extents; the controller's are its radius, half its height and its
  // radius.
  if (const auto* box = animal->get_component<rt::BoxCollider>()) {
    centre = box->center;
    half = box->size * 0.5f;
  } else if (const auto* c = animal->get_component<rt::CharacterController>()) {
    centre = c->center;
    half = Vec3(c->radius, c->height * 0.5f, c->radius);
  }
  // The first round runs no steps and checks the pose as spawned; the second comes after 40 steps,
  // 0.8 s into the clip.
  for (const int n : {0, 40}) {
    steps(n);  // the clip it plays by default moves the parts
    // Brought back into the animal's space, where the collider's centre and half extents are
    // given, so its 40 degree turn does not skew the axes.
    const Vec3 local = animal->transform().inverse_transform_point(centre_of(body_bone, skinned()));
    for (int k = 0; k < 3; ++k)
      EXPECT_LE(std::fabs(local[k] - centre[k]), half[k]) << "axis " << k << " after " << n;
  }
}

TEST_P(SpeciesCoat, MovingALegMovesOnlyWhatTheLegCarries) {
  // A coat with no LegFL bone, such as the crow's, is tested on its tail instead.
  const char* leg_path = bone_index("LegFL") >= 0 ? "LegFL" : "Tail";
  const int leg = bone_index(leg_path);
  rt::Object* part = animal->find_child(leg_path);
  ASSERT_TRUE(part);
  const std::vector<Vec3> rest = skinned();
  part->transform().set_local_position(part->transform().local_position() + Vec3(0, 0, 0.3f));
  const std::vector<Vec3> moved = skinned();
  // The part was moved in local space but the skinned points are in world space, so the shift is
  // turned with the animal.
  const Vec3 shift = animal->transform().transform_direction(Vec3(0, 0, 0.3f));
  for (size_t i = 0; i < rest.size(); ++i) {
    float w = 0;
    // Sums every slot that names the leg. A vertex with weight 0.25 must move 0.25 x 0.3 = 0.075,
    // and one with weight 0 must stay where it was.
    for (int k = 0; k < 4; ++k)
      if (mesh->joints[i][k] == leg) w += mesh->weights[i][k];
    ASSERT_LT(glm::distance(moved[i], rest[i] + w * shift), 1e-3f) << "vertex " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(EverySpecies, SpeciesCoat,
                         ::testing::Values("deer", "sheep", "lion", "tiger", "bear", "crow"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
