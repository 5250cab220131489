// The director of the bullet-camera shot: the HUD hides for the shot and comes back when the
// camera is switched off (a miss), the aimed animal stays in frame, the side view cuts in at the
// impact and holds, and a tap runs the hold faster.

#include <gtest/gtest.h>

#include "player/shot_director.h"
#include "player/smooth_follow.h"
#include "runtime/input/input_feed.h"
#include "runtime/physics/colliders.h"
#include "tests/fixtures/player_fixture.h"

namespace {

using game::ShotDirector;

class ShotDirectorTest : public fixtures::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    deer = make("Deer");
    deer->transform().set_position({0, 1, 40});
    deer->add_component<rt::BoxCollider>()->size = {0.5f, 1, 1.2f};
    for (const char* name : {"Controls", "Hud", "Minimap"})
      hud.push_back(make(name));
    hud.back()->set_active(false);  // a piece already off stays off afterwards
    camera = make("ActionCamera");
    camera->set_active(false);
    camera->add_component<game::SmoothFollow>();
    director = camera->add_component<ShotDirector>();
    for (rt::Object* o : hud)
      director->hide.emplace_back(o);
    clear = make("Clear");
    clear->set_active(false);
    director->clear_panel = clear;
    bullet = make("Bullet");
    bullet->set_tag("Bullet");
    bullet->transform().set_position({0, 1.2f, 0});
  }
  // Where the view looks, against the deer's direction: 1 when it is dead centre.
  float deer_in_view() const {
    const rt::Vec3 to_deer =
        rt::normalized(deer->transform().position() - camera->transform().position());
    return rt::dot(camera->transform().forward(), to_deer);
  }
  void fly_to(float z) {
    bullet->transform().set_position({0, 1.2f, z});
    frames(1);
  }

  rt::Object* deer = nullptr;
  std::vector<rt::Object*> hud;
  rt::Object* camera = nullptr;
  ShotDirector* director = nullptr;
  rt::Object* clear = nullptr;
  rt::Object* bullet = nullptr;
};

TEST_F(ShotDirectorTest, TheHudHidesForTheShotAndComesBackAfterAMiss) {
  camera->set_active(true);
  frames(1);
  for (rt::Object* o : hud)
    EXPECT_FALSE(o->active_self()) << o->name();
  camera->set_active(false);  // the gun gives the hunt back
  EXPECT_TRUE(hud[0]->active_self());
  EXPECT_TRUE(hud[1]->active_self());
  EXPECT_FALSE(hud[2]->active_self());
}

TEST_F(ShotDirectorTest, TheAnimalStaysInFrameThenTheSideViewHoldsOnIt) {
  camera->set_active(true);
  for (float z : {2.0f, 10.0f, 20.0f, 30.0f}) {
    fly_to(z);
    EXPECT_GT(deer_in_view(), 0.97f) << "bullet at " << z;
    EXPECT_FALSE(director->in_side_view());
  }
  fly_to(36);
  EXPECT_TRUE(director->in_side_view());
  rt::destroy(bullet);  // it struck
  frames(3);
  EXPECT_GT(deer_in_view(), 0.98f);
  // Square to the line of fire, a few metres off.
  const rt::Vec3 from_deer = camera->transform().position() - deer->transform().position();
  EXPECT_NEAR(std::abs(from_deer.x), director->side_distance, 0.01f);
  EXPECT_LT(rt::length(from_deer), 6.0f);
}

TEST_F(ShotDirectorTest, TheHoldEndsTheSlowMotionAndATapRunsItFaster) {
  camera->set_active(true);
  fly_to(38);
  engine->set_time_scale(0.3);  // the strike
  frames(20);                   // 0.4 s
  EXPECT_DOUBLE_EQ(engine->time_scale(), 0.3);
  frames(30);
  EXPECT_DOUBLE_EQ(engine->time_scale(), 1);
  rt::input::feed_pointer_button(0, true);
  frames(1);
  rt::input::feed_pointer_button(0, false);
  frames(1);
  EXPECT_DOUBLE_EQ(engine->time_scale(), director->skip_time_scale);
  clear->set_active(true);  // the reward screen sets the scale back itself; the hold lets go
  engine->set_time_scale(1);
  frames(2);
  EXPECT_DOUBLE_EQ(engine->time_scale(), 1);
}

}  // namespace
