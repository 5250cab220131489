// A hit the animal lives through: it jolts with its flinch laid over the clip its behaviour plays,
// and goes on as that behaviour says; the blood sprayed marks the snow under it.

#include <gtest/gtest.h>

#include "animals/idle_walk.h"
#include "missions/game_manager.h"
#include "runtime/content/content.h"
#include "runtime/core/engine.h"
#include "runtime/render/decal.h"
#include "targets/receivers.h"
#include "targets/register.h"
#include "tests/animals/animal_fixture.h"
#include "weapons/weapon.h"

namespace {

using animals_test::AnimalTest;
using rt::Vec3;

class Wound : public AnimalTest {
 protected:
  void SetUp() override {
    AnimalTest::SetUp();
    game::register_target_types();
    load([this] {
      ground(60);
      path = path_point({20, 0, 0});
    });
    game::GameManager::enemcount = 5;
  }
  // A herd deer of the game's own template, standing at `at`.
  rt::Object* deer_at(Vec3 at) {
    rt::Object* deer = rt::spawn(*rt::load_template("deer_idle"), at, rt::identity_rotation());
    steps(2);
    return deer;
  }
  std::vector<rt::Object*> splashes() const {
    std::vector<rt::Object*> out;
    rt::for_each_active_object([&](rt::Object& o) {
      if (o.name() == "BloodSplash") out.push_back(&o);
    });
    return out;
  }
  rt::Object* path = nullptr;
};

// The shot sets the herd running (as a shot does); the flinch plays over the run and then ends,
// leaving the run as it was.
TEST_F(Wound, AHitItLivesThroughFlinchesOverTheRunItsBehaviourStarts) {
  struct Case {
    const char* where;
    bool head;
  };
  for (const Case c : {Case{"body", false}, Case{"head", true}}) {
    SCOPED_TRACE(c.where);
    rt::Object* deer = deer_at({0, 0, c.head ? 4.0f : -4.0f});
    rt::Animation* animation = animation_of(deer);
    game::Weapon::idel_toWalk = true;
    if (c.head) {
      auto* head = deer->find_child("Head")->get_component<game::HeadShot>();
      head->HP = 2000;
      head->ReduceHealth(1000);
    } else {
      deer->get_component<game::Health>()->ReduceHealth(40);
    }
    steps(3);
    EXPECT_EQ(animation->playing_overlay(), "Flinch");
    EXPECT_EQ(animation->playing_clip(), "Run");
    EXPECT_LT(flat_distance(agent_of(deer)->destination(), path->transform().position()), 0.1f);
    steps(30);
    EXPECT_EQ(animation->playing_overlay(), "");
    EXPECT_EQ(animation->playing_clip(), "Run");
    EXPECT_EQ(game::GameManager::enemcount, 5) << "a wound counts for nothing";
  }
}

TEST_F(Wound, AKillDoesNotFlinchAndOtherReceiversNeverDo) {
  rt::Object* deer = deer_at({0, 0, 0});
  rt::Object* crate = make("Crate");
  auto* exp = crate->add_component<game::Exp>();
  rt::Animation* crate_animation = crate->add_component<rt::Animation>();
  steps(1);
  exp->ReduceHealth(10);
  rt::Animation* animation = animation_of(deer);
  deer->get_component<game::Health>()->ReduceHealth(100);
  EXPECT_EQ(animation->playing_overlay(), "");
  EXPECT_EQ(crate_animation->playing_overlay(), "");
  EXPECT_EQ(game::GameManager::enemcount, 4);
}

// The blood the shot sprays falls past the animal it came from onto the snow, and stays there.
TEST_F(Wound, SprayedBloodMarksTheSnowUnderItNotTheAnimal) {
  deer_at({0, 0, 0});
  const rt::Object& blood = *rt::load_template("bullet_blood");
  rt::spawn(blood, {0, 1.1f, 0}, rt::identity_rotation());  // on the deer's flank
  rt::spawn(blood, {10, 30, 0}, rt::identity_rotation());   // far above anything it could mark
  steps(2);
  const std::vector<rt::Object*> marks = splashes();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_NEAR(marks[0]->transform().position().y, 0, 0.05f);
  EXPECT_NEAR(marks[0]->transform().position().x, 0, 1e-3f);
  const auto* decal = marks[0]->get_component<rt::Decal>();
  ASSERT_TRUE(decal);
  EXPECT_TRUE(decal->texture);
  EXPECT_GT(decal->size.x, 0.3f);
  steps(200);  // the spray itself is long gone
  EXPECT_EQ(splashes().size(), 1u);
}

}  // namespace
