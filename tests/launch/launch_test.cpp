// The launch splash opens the menu scene after 1 s of game time.

#include <gtest/gtest.h>

#include "launch/launch_splash.h"
#include "launch/register.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

class Splash : public fixtures::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::register_launch_types();
    engine->set_scene_builder([](int index, rt::Scene& scene) {
      if (index == 0) scene.create_object("Splash")->add_component<game::LaunchSplash>();
      return true;
    });
  }
};

TEST_F(Splash, ReachesTheMenuAfterOneSecond) {
  engine->load_scene(0);
  frames(49);
  EXPECT_EQ(engine->scene_index(), 0);
  frames(2);
  EXPECT_EQ(engine->scene_index(), 1);
}

TEST_F(Splash, WaitsInGameTime) {
  engine->set_time_scale(0);
  engine->load_scene(0);
  frames(500);
  EXPECT_EQ(engine->scene_index(), 0);
  engine->set_time_scale(1);  // as "home" does after requesting the launch scene
  frames(51);
  EXPECT_EQ(engine->scene_index(), 1);
}

}  // namespace
