// The launch splash opens the menu scene after 1 s of game time.

#include <gtest/gtest.h>

#include "launch/launch_splash.h"
#include "launch/register.h"
#include "missions/scenes.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

class Splash : public fixtures::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::register_launch_types();
    engine->set_scene_builder([](int index, rt::Scene& scene) {
      if (index == game::scenes::kLaunch)
        scene.create_object("Splash")->add_component<game::LaunchSplash>();
      return true;
    });
  }
};

TEST_F(Splash, ReachesTheMenuAfterOneSecond) {
  engine->load_scene(game::scenes::kLaunch);
  frames(49);
  EXPECT_EQ(engine->scene_index(), game::scenes::kLaunch);
  frames(2);
  EXPECT_EQ(engine->scene_index(), game::scenes::kMenu);
}

TEST_F(Splash, WaitsInGameTime) {
  engine->set_time_scale(0);
  engine->load_scene(game::scenes::kLaunch);
  frames(500);
  EXPECT_EQ(engine->scene_index(), game::scenes::kLaunch);
  engine->set_time_scale(1);  // as "home" does after requesting the launch scene
  frames(51);
  EXPECT_EQ(engine->scene_index(), game::scenes::kMenu);
}

}  // namespace
