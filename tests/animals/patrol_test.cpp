// Waypoint patrols on a character controller: arrival on the horizontal only, the pause at each
// waypoint, the end of the list with and without looping, and the animals' stop flag.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animals/enmy_ai_movement.h"
#include "missions/game_manager.h"
#include "runtime/physics/character_controller.h"
#include "tests/animals/animal_fixture.h"

namespace {

using animals_test::AnimalTest;
using game::EnmyAiMovement;
using rt::Vec3;

class Patrol : public AnimalTest {
 protected:
  // A crow flying on a character controller from `start` through `points`, 0.06 m a step.
  EnmyAiMovement* patroller(Vec3 start, const std::vector<Vec3>& points) {
    crow = point("Crow", start);
    auto* body = crow->add_component<rt::CharacterController>();
    body->radius = 0.2f;
    body->height = 0.5f;
    body->step_offset = 0;
    auto* p = crow->add_component<EnmyAiMovement>();
    for (size_t i = 0; i < points.size(); ++i)
      p->waypoint.push_back(point("Waypoint" + std::to_string(i), points[i]));
    p->patrolSpeed = 3;
    return p;
  }
  Vec3 at() const { return crow->transform().position(); }
  float flat_to(const EnmyAiMovement& p, int i) const {
    return flat_distance(at(), p.waypoint[i]->transform().position());
  }
  // Steps until the patroller approaches waypoint `index`; false if it never does.
  bool step_until_heading_for(const EnmyAiMovement& p, int index, int max_steps = 1000) {
    for (int i = 0; i < max_steps && p.currentWaypoint != index; ++i)
      steps(1);
    return p.currentWaypoint == index;
  }

  rt::Object* crow = nullptr;
};

struct PauseCase {
  float pause_s;
  int min_steps;  // steps from the one in which it arrives to the one in which it goes on
  int max_steps;
};

void PrintTo(const PauseCase& c, std::ostream* out) {
  *out << "a pause of " << c.pause_s << " s";
}

class PatrolPause : public Patrol, public ::testing::WithParamInterface<PauseCase> {};

// With no pause the animal goes on in the very step it arrives; a pause holds it in place.
TEST_P(PatrolPause, StandsAtAWaypointForThePauseThenGoesOn) {
  const PauseCase c = GetParam();
  EnmyAiMovement* p = patroller(Vec3(0, 5, 0), {Vec3(3, 5, 0), Vec3(3, 5, 3)});
  p->pauseDuration = c.pause_s;
  steps(1);  // the first frame finds the controller
  int guard = 0;
  while (flat_to(*p, 0) >= EnmyAiMovement::kArrivedDistance && ++guard < 500)
    steps(1);
  ASSERT_LT(guard, 500) << "never reached the first waypoint";
  const Vec3 arrived = at();
  int standing = 0;
  while (p->currentWaypoint == 0 && standing < 200) {
    steps(1);
    ++standing;
    ASSERT_NEAR(rt::distance(at(), arrived), 0, 1e-6) << "moved while at the waypoint";
  }
  EXPECT_GE(standing, c.min_steps);
  EXPECT_LE(standing, c.max_steps);
  EXPECT_EQ(p->curTime, 0);
  const float before = flat_to(*p, 1);
  steps(1);
  EXPECT_LT(flat_to(*p, 1), before) << "heads for the next waypoint";
}

INSTANTIATE_TEST_SUITE_P(Pauses, PatrolPause,
                         ::testing::Values(PauseCase{0, 1, 1}, PauseCase{0.5f, 26, 27},
                                           PauseCase{1, 51, 52}),
                         [](const auto& info) {
                           return "Pause" + std::to_string(int(info.param.pause_s * 1000)) + "ms";
                         });

TEST_F(Patrol, WithoutLoopItStopsForGoodAtTheLastWaypoint) {
  EnmyAiMovement* p = patroller(Vec3(0, 5, 0), {Vec3(2, 5, 0), Vec3(2, 5, 2)});
  p->loop = false;
  ASSERT_TRUE(step_until_heading_for(*p, 2));
  const Vec3 end = at();
  steps(100);
  EXPECT_EQ(p->currentWaypoint, 2);
  EXPECT_NEAR(rt::distance(at(), end), 0, 1e-6);
}

TEST_F(Patrol, WithLoopItHeadsForTheFirstWaypointAgainInTheStepAfterTheLast) {
  EnmyAiMovement* p = patroller(Vec3(0, 5, 0), {Vec3(2, 5, 0), Vec3(2, 5, 2)});
  ASSERT_TRUE(step_until_heading_for(*p, 2));
  const Vec3 end = at();
  steps(1);
  EXPECT_EQ(p->currentWaypoint, 0);
  EXPECT_NEAR(rt::distance(at(), end), 0, 1e-6) << "the wrap-around step only turns the index";
  const float before = flat_to(*p, 0);
  steps(1);
  EXPECT_LT(flat_to(*p, 0), before);
}

class PatrolHeight : public Patrol, public ::testing::WithParamInterface<float> {};

// The waypoint's height is replaced by the animal's own: it keeps its height and arrives when it
// is within 0.5 on the horizontal, however far above or below the waypoint is.
TEST_P(PatrolHeight, OnlyTheHorizontalDistanceCounts) {
  const float rise = GetParam();
  EnmyAiMovement* p = patroller(Vec3(0, 6, 0), {Vec3(3, 6 + rise, 1), Vec3(-3, 6, 1)});
  steps(1);
  for (int i = 0; i < 400 && p->currentWaypoint == 0; ++i) {
    const float flat = flat_to(*p, 0);
    steps(1);
    EXPECT_NEAR(at().y, 6, 1e-5);
    if (p->currentWaypoint == 1) {
      EXPECT_LT(flat, EnmyAiMovement::kArrivedDistance);
    } else {
      ASSERT_GE(flat, EnmyAiMovement::kArrivedDistance) << "arrived yet did not go on";
    }
  }
  EXPECT_EQ(p->currentWaypoint, 1);
  EXPECT_GT(rt::distance(at(), p->waypoint[0]->transform().position()), std::abs(rise));
}

INSTANTIATE_TEST_SUITE_P(AboveAndBelow, PatrolHeight, ::testing::Values(5.0f, -5.0f),
                         [](const auto& info) {
                           return std::string(info.param > 0 ? "Above" : "Below");
                         });

TEST_F(Patrol, WaitsWhileTheAnimalsAreStoppedAndGoesOnAfterwards) {
  EnmyAiMovement* p = patroller(Vec3(0, 5, 0), {Vec3(8, 5, 0)});
  steps(10);
  game::GameManager::isstop = true;
  const Vec3 held = at();
  steps(50);
  EXPECT_NEAR(rt::distance(at(), held), 0, 1e-6);
  EXPECT_TRUE(p->enabled()) << "a waypoint patrol never freezes";
  game::GameManager::isstop = false;
  steps(10);
  EXPECT_GT(at().x, held.x + 0.3f);
}

TEST_F(Patrol, ItTurnsTowardsTheWaypointItWalksTo) {
  patroller(Vec3(0, 5, 0), {Vec3(-10, 5, 0)});
  steps(60);
  EXPECT_LT(rt::angle(crow->transform().forward(), rt::vec3::left), 2);
}

}  // namespace
