// Animals from the game's templates on a baked walkable mesh: a lion walks round a wall to the
// point "path" and fails the mission there, while a deer of an idle herd stands until the first
// shot and then runs to the same point.

#include <gtest/gtest.h>

#include <cmath>

#include "animals/attacking.h"
#include "missions/game_manager.h"
#include "runtime/content/content.h"
#include "tests/animals/animal_fixture.h"
#include "weapons/weapon.h"

namespace {

using animals_test::AnimalTest;
using game::GameManager;
using rt::Vec3;

class MissionAnimals : public AnimalTest {
 protected:
  // A wall from x = -12 to 12 along z = 0 stands between the lion and "path".
  static bool in_wall(Vec3 p) { return std::abs(p.x) < 12.3f && std::abs(p.z) < 0.8f; }
};

TEST_F(MissionAnimals, ALionRoundsTheWallAndFailsTheMissionWhileTheHerdWaitsForTheShot) {
  const Vec3 spot(0, 0, 14);
  const Vec3 deer_start(22, 0, 18);
  rt::Object* lion = nullptr;
  rt::Object* deer = nullptr;
  load([&] {
    ground(80);
    box("Wall", Vec3(0, 1, 0), Vec3(24, 2, 1));
    path_point(spot);
    lion = rt::spawn(*rt::load_template("lion_attack"), Vec3(0, 0, -14), rt::identity_rotation());
    deer = rt::spawn(*rt::load_template("deer_idle"), deer_start, rt::euler(0, 200, 0));
  });
  ASSERT_TRUE(navigation->last_bake().ok) << navigation->last_bake().error;
  auto* attacker = lion->get_component<game::Attacking>();

  float widest = 0;
  int step = 0;
  for (; step < 1500 && !GameManager::isfailed; ++step) {
    steps(1);
    const Vec3 p = lion->transform().position();
    ASSERT_FALSE(in_wall(p)) << "walked through the wall at " << p.x << ", " << p.z;
    widest = std::max(widest, std::abs(p.x));
    ASSERT_LT(flat_distance(deer->transform().position(), deer_start), 1e-3f)
        << "the herd moved before a shot";
  }
  ASSERT_TRUE(GameManager::isfailed) << "the lion never came within reach";
  EXPECT_GT(widest, 11.5f) << "went round the end of the wall";
  EXPECT_GT(lion->transform().position().z, 0.5f);
  EXPECT_LT(attacker->distance, game::Attacking::kAttackDistance);
  EXPECT_EQ(animation_of(lion)->playing_clip(), "Attack");
  EXPECT_EQ(animation_of(deer)->playing_clip(), "Idle");
  for (int i = 0; i < 5; ++i) {
    GameManager::isfailed = false;
    steps(1);
    EXPECT_TRUE(GameManager::isfailed) << "fails again in every step within reach";
  }

  game::Weapon::idel_toWalk = true;  // what the player's first shot raises
  bool arrived = false;
  for (int i = 0; i < 1500 && !arrived; ++i) {
    steps(1);
    arrived = flat_distance(deer->transform().position(), spot) < 2.0f;
  }
  EXPECT_TRUE(arrived);
  EXPECT_EQ(animation_of(deer)->playing_clip(), "Run");
}

}  // namespace
