// Debris bursts: pieces at whole offsets in [-2, 2) and sizes in [scale / 3, scale], all pushed
// once they are out, each removed 5 s later, the burst itself after its lifetime.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "projectiles/explode.h"
#include "runtime/core/engine.h"
#include "runtime/physics/colliders.h"
#include "runtime/physics/rigid_body.h"
#include "tests/fixtures/projectile_fixture.h"

namespace {

using game::Explode;

// Tests change the burst's template and then call burst(). The pieces come out and are pushed in
// the frames that follow, so a frame is run before they are looked at.
class ExplodeTest : public fixtures::ProjectileTest {
 protected:
  void SetUp() override {
    ProjectileTest::SetUp();
    piece = templ("Piece");
    auto* shape = piece->add_component<rt::BoxCollider>();
    shape->size = rt::Vec3(0.2f);
    shape->is_trigger = true;  // pieces spawned on one spot must not shove each other apart
    // With gravity off, a velocity found on a piece can only come from the push.
    piece->add_component<rt::RigidBody>()->use_gravity = false;
    burst_templ = templ("Burst");
    auto* e = burst_templ->add_component<Explode>();
    e->BlastPiece = piece;
    // Enough that each of the four offsets turns up on each axis: if they are equally likely, the
    // chance that a given one is missing is 0.75 to the power 200, about 1e-25.
    e->amount = 200;
    e->scale = 3;
    e->force = 5;
    e->lifetime = 1.5f;
  }
  Explode* burst() {
    return rt::spawn(*burst_templ, kCentre, rt::identity_rotation())->get_component<Explode>();
  }

  // Away from the origin and different on each axis, so pieces placed around the origin or with
  // axes swapped would be noticed.
  static constexpr rt::Vec3 kCentre{10, 5, -3};
  rt::Object* piece = nullptr;
  rt::Object* burst_templ = nullptr;
};

TEST_F(ExplodeTest, PiecesLieAtWholeOffsetsFromMinusTwoToOneWithSizesUpToScale) {
  Explode* e = burst();
  frames(1);
  ASSERT_EQ(e->pieces.size(), 200u);
  std::set<int> seen[3];
  for (const rt::Ref<rt::Object>& p : e->pieces) {
    ASSERT_TRUE(p);
    // Where it was spawned: the push has moved it by one physics step since.
    const rt::Vec3 offset = p->transform().position() - kCentre;
    for (int axis = 0; axis < 3; ++axis) {
      // lround goes to the nearest whole number on both sides of zero, where a bare cast would
      // turn -1.9 into -1. The tolerance of 0.2 below allows for the push.
      const int whole = static_cast<int>(std::lround(offset[axis]));
      EXPECT_NEAR(offset[axis], whole, 0.2f);
      seen[axis].insert(whole);
    }
    const rt::Vec3 s = p->transform().local_scale();
    EXPECT_EQ(s.x, s.y);
    EXPECT_EQ(s.y, s.z);
    EXPECT_GE(s.x, 1.0f);
    EXPECT_LE(s.x, 3.0f);
    EXPECT_GT(rt::length(p->get_component<rt::RigidBody>()->velocity()), 0) << "pushed";
  }
  // Equality of the sets works both ways: no offset may be missing and none, such as 2, may be
  // added.
  for (const auto& values : seen)
    EXPECT_EQ(values, (std::set<int>{-2, -1, 0, 1}));
}

TEST_F(ExplodeTest, PiecesGoAfterFiveSecondsAndTheBurstAfterItsLifetime) {
  rt::Ref<Explode> e = burst();
  frames(1);
  // Copied out because `pieces` goes away with the burst, while the piece itself has to be
  // followed beyond that.
  const rt::Ref<rt::Object> first = e->pieces.front();
  // With the first frame this is 1.42 s, just short of the lifetime of 1.5 s, and the next wait
  // ends at 1.62 s. The pieces stay until 5 s, so their removal must not depend on the burst still
  // existing.
  run_for(1.4);
  EXPECT_TRUE(e);
  run_for(0.2);
  EXPECT_FALSE(e);
  run_for(3.3);  // 4.9 s after the burst
  EXPECT_TRUE(first);
  EXPECT_EQ(count_named("Piece"), 200);
  run_for(0.2);
  EXPECT_FALSE(first);
  EXPECT_EQ(count_named("Piece"), 0);
}

// `pieces` is the number expected in the scene after one frame; it is 0 for a missing template and
// for an amount of zero or less.
struct NothingCase {
  const char* name;
  bool has_piece;
  int amount;
  bool piece_has_body;
  int pieces;
};

void PrintTo(const NothingCase& c, std::ostream* out) {
  *out << c.name;
}

class ExplodeSetUps : public ExplodeTest, public ::testing::WithParamInterface<NothingCase> {};

TEST_P(ExplodeSetUps, SpawnWhatTheyCanAndAlwaysRemoveThemselves) {
  const NothingCase c = GetParam();
  auto* templ_explode = burst_templ->get_component<Explode>();
  if (!c.has_piece) templ_explode->BlastPiece = nullptr;
  templ_explode->amount = c.amount;
  if (!c.piece_has_body) {
    // Also named "Piece", so the count below works for either template. It has a collider but no
    // RigidBody, and the push must pass over such pieces without failing.
    rt::Object* plain = templ("Piece");
    plain->add_component<rt::BoxCollider>();
    templ_explode->BlastPiece = plain;
  }
  rt::Ref<Explode> e = burst();
  frames(1);
  EXPECT_EQ(count_named("Piece"), c.pieces);
  // Together with the first frame this exceeds the 1.5 s lifetime, so the burst must be gone even
  // when it had nothing to spawn.
  run_for(1.6);
  EXPECT_FALSE(e);
}

INSTANTIATE_TEST_SUITE_P(Explode, ExplodeSetUps,
                         ::testing::Values(NothingCase{"NoPieceTemplate", false, 5, true, 0},
                                           NothingCase{"AmountZero", true, 0, true, 0},
                                           NothingCase{"NegativeAmount", true, -3, true, 0},
                                           NothingCase{"PiecesWithoutBodiesAreNotPushed", true, 4,
                                                       false, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
