// Wary animals: a herd deer sees the hunter in its cone (less far when the hunter keeps still or
// crouches, never through cover), hears a shot within the gun's carry and a walking hunter close
// by, and then bolts as at the first shot; a wary predator charges at its run. A deer without the
// senses stands until the shot, whatever the hunter does, and the scenes give senses only to the
// missions whose design asks for them.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "animals/wary.h"
#include "player/hunter_presence.h"
#include "runtime/content/content.h"
#include "tests/animals/animal_fixture.h"
#include "weapons/weapon.h"

namespace {

using animals_test::AnimalTest;
using game::HunterPresence;
using game::Wary;
using rt::Vec3;

// Where the hunter is and what the hunter does, for one case.
struct Hunter {
  Vec3 eye;
  float speed_mps = 0;
  bool crouching = false;
  float shot_heard_m = 0;  // a shot from the eye that carries this far; 0 for no shot
};

class WaryAnimals : public AnimalTest {
 protected:
  // A herd deer at the origin looking along +z, wary unless `wary` is false, with a wall across
  // z = 15 when `cover` is set.
  void build(bool wary, bool cover = false) {
    load([&] {
      ground(160);
      if (cover) box("Boulders", Vec3(0, 2, 15), Vec3(20, 4, 1.5f));
      path_point(Vec3(0, 0, -50));
      deer = rt::spawn(*rt::load_template("deer_idle"), Vec3(0), rt::identity_rotation());
      if (!wary) return;
      senses = deer->add_component<Wary>();
      senses->sightRange = 60;
      senses->sightAngle = 55;
      senses->footsteps = 15;
    });
    ASSERT_TRUE(navigation->last_bake().ok) << navigation->last_bake().error;
  }
  void hunt(const Hunter& h, int n = 10) {
    HunterPresence::present = true;
    HunterPresence::eye = h.eye;
    HunterPresence::speed_mps = h.speed_mps;
    HunterPresence::crouching = h.crouching;
    steps(2);
    if (h.shot_heard_m > 0) HunterPresence::hear_shot(h.eye, h.shot_heard_m);
    steps(n);
  }

  rt::Object* deer = nullptr;
  Wary* senses = nullptr;
};

TEST_F(WaryAnimals, EachSenseAtItsReach) {
  struct Case {
    const char* what;
    Hunter hunter;
    bool cover;
    const char* sensed;  // nullptr: the deer stays unaware
  };
  const Case cases[] = {
      {"walking in front at 50 m", {{0, 1.6f, 50}, 1.5f}, false, "sight"},
      {"walking in front at 65 m", {{0, 1.6f, 65}, 1.5f}, false, nullptr},
      {"still in front at 30 m (36 m)", {{0, 1.6f, 30}, 0}, false, "sight"},
      {"still in front at 40 m", {{0, 1.6f, 40}, 0}, false, nullptr},
      {"crouching still at 20 m (18 m)", {{0, 1.0f, 20}, 0, true}, false, nullptr},
      {"crouching still at 15 m", {{0, 1.0f, 15}, 0, true}, false, "sight"},
      {"walking behind cover at 30 m", {{0, 1.6f, 30}, 1.5f}, true, nullptr},
      {"beside the cover at 30 m", {{25, 1.6f, 30}, 1.5f}, true, "sight"},
      {"walking behind the deer at 30 m", {{0, 1.6f, -30}, 1.5f}, false, nullptr},
      {"a rifle shot behind it at 100 m", {{0, 1.6f, -100}, 0, false, 140}, false, "shot"},
      {"a pistol shot behind it at 100 m", {{0, 1.6f, -100}, 0, false, 90}, false, nullptr},
      {"a shot behind cover at 30 m", {{0, 1.6f, 30}, 0, true, 90}, true, "shot"},
      {"walking behind it at 12 m", {{0, 1.6f, -12}, 1.5f}, false, "footsteps"},
      {"crouch-walking behind it at 12 m", {{0, 1.0f, -12}, 0.9f, true}, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build(true, c.cover);
    hunt(c.hunter);
    EXPECT_EQ(senses->alerted, c.sensed != nullptr);
    EXPECT_EQ(senses->sensedBy, c.sensed ? c.sensed : "");
    EXPECT_EQ(game::Weapon::idel_toWalk, c.sensed != nullptr) << "the herd bolts as at a shot";
    TearDown();
    SetUp();
  }
}

TEST_F(WaryAnimals, AnAlertedHerdRunsForItsEscape) {
  build(true);
  hunt({{0, 1.6f, 40}, 1.5f}, 200);
  EXPECT_EQ(animation_of(deer)->playing_clip(), "Run");
  EXPECT_LT(deer->transform().position().z, -5) << "ran off towards the point \"path\"";
}

TEST_F(WaryAnimals, AWaryPredatorChargesWhenItHearsTheShot) {
  rt::Object* lion = nullptr;
  load([&] {
    ground(160);
    path_point(Vec3(0, 0, 60));
    lion = rt::spawn(*rt::load_template("lion_attack"), Vec3(0), rt::identity_rotation());
    agent_of(lion)->speed = 2.2f;  // stalking
    lion->add_component<Wary>()->chargeSpeed = 5;
  });
  hunt({{0, 1.6f, -80}, 0, false, 150});
  EXPECT_EQ(lion->get_component<Wary>()->sensedBy, "shot");
  EXPECT_FLOAT_EQ(agent_of(lion)->speed, 5);
}

TEST_F(WaryAnimals, WithoutSensesTheHerdWaitsForTheShotWhateverTheHunterDoes) {
  build(false);
  for (float z : {40.0f, 10.0f, 3.0f})
    hunt({{0, 1.6f, z}, 3.0f, false, 220}, 40);
  EXPECT_FALSE(game::Weapon::idel_toWalk);
  EXPECT_LT(flat_distance(deer->transform().position(), Vec3(0)), 1e-3f);
  EXPECT_EQ(animation_of(deer)->playing_clip(), "Idle");
}

TEST(WaryScenes, OnlyTheMissionsWhoseDesignAsksForSensesHaveWaryAnimals) {
  // The ordinary track's first eight missions, as they were before senses existed.
  std::ifstream file(std::string(TUNDRA_SOURCE_DIR) + "/content/scenes/ordinary.json");
  const nlohmann::json scene = nlohmann::json::parse(file);
  int wary_in_later = 0;
  for (const auto& top : scene["objects"]) {
    if (top.value("name", "") != "Missions") continue;
    for (size_t i = 0; i < top["children"].size(); ++i) {
      const std::string text = top["children"][i].dump();
      const bool wary = text.find("\"Wary\"") != std::string::npos;
      if (i < 8) {
        EXPECT_FALSE(wary) << "ordinary mission " << i + 1;
      }
      wary_in_later += wary ? 1 : 0;
    }
  }
  EXPECT_GT(wary_in_later, 0);
}

}  // namespace
