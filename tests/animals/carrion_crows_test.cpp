// Crows over the kills: a little while after a kill a few birds circle above the carcass and go
// on circling, and nothing about them can be shot, counted or marked.

#include <gtest/gtest.h>

#include "animals/carrion_crows.h"
#include "missions/game_manager.h"
#include "runtime/content/content.h"
#include "runtime/core/engine.h"
#include "runtime/physics/collider.h"
#include "targets/receivers.h"
#include "targets/register.h"
#include "tests/animals/animal_fixture.h"

namespace {

using animals_test::AnimalTest;

class CarrionCrowsTest : public AnimalTest {
 protected:
  void SetUp() override {
    AnimalTest::SetUp();
    // The target types are registered before the templates are loaded, since the deer's Health is
    // one of them.
    game::register_target_types();
    load([this] { ground(60); });
    crows = make("CarrionCrows")->add_component<game::CarrionCrows>();
    crows->crow = rt::load_template("carrion_crow");
    // Two to go, so the single kill must leave exactly 1; a bird that was counted as well would
    // shift the figure.
    game::GameManager::enemcount = 2;
  }
  // Gathers the birds afresh on each call, so the test can compare the flock at different moments.
  std::vector<rt::Object*> birds() const {
    std::vector<rt::Object*> out;
    rt::for_each_active_object([&](rt::Object& o) {
      if (o.name() == "CarrionCrow") out.push_back(&o);
    });
    return out;
  }
  game::CarrionCrows* crows = nullptr;
};

TEST_F(CarrionCrowsTest, BirdsComeToCircleEachKillAndAreNeverGame) {
  rt::Object* deer = rt::spawn(*rt::load_template("deer"), {3, 0, 4}, rt::identity_rotation());
  steps(2);
  deer->get_component<game::Health>()->ReduceHealth(100);
  // 50 steps of 0.02 s make one second; the 150 that follow bring it to four seconds after the
  // kill.
  steps(50);  // a second: not there yet
  EXPECT_TRUE(birds().empty());
  steps(150);
  const std::vector<rt::Object*> flock = birds();
  ASSERT_EQ(flock.size(), 2u);
  for (rt::Object* bird : flock) {
    const auto* flight = bird->get_component<game::CircleOver>();
    ASSERT_TRUE(flight);
    EXPECT_GT(flight->centre.y, 7);
    // The deer was spawned at x = 3, so the circle must be centred over the carcass and not over
    // the origin.
    EXPECT_NEAR(flight->centre.x, 3, 1e-3f);
    const float before = flight->angle;
    steps(10);
    EXPECT_NE(flight->angle, before) << "it keeps circling";
    rt::Vec3 off = bird->transform().position() - flight->centre;
    // Only the level distance is held against the radius; a difference in height between bird and
    // centre does not matter here.
    off.y = 0;
    EXPECT_NEAR(rt::length(off), flight->radius, 1e-2f);
    EXPECT_EQ(bird->tag(), "Untagged");
    EXPECT_FALSE(bird->get_component_in_children<rt::Collider>(true));
    EXPECT_FALSE(bird->get_component_in_children<game::Health>(true));
  }
  EXPECT_EQ(game::GameManager::enemcount, 1) << "the kill counted once, the birds not at all";
  // Six more seconds, in which the same carcass must not draw a second flock.
  steps(300);
  EXPECT_EQ(birds().size(), 2u) << "one flock a carcass";
}

}  // namespace
