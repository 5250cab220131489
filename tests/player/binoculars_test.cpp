// The binoculars: a glass of the valley spots the game in their field and reach that no cover
// hides, keeps it marked for a while wherever the hunter turns, and forgets it after.

#include <gtest/gtest.h>

#include "player/binoculars.h"
#include "runtime/physics/colliders.h"
#include "tests/fixtures/player_fixture.h"

namespace {

class BinocularsTest : public fixtures::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    eyes = make("Eyes");
    eyes->transform().set_position({0, 1.6f, 0});
    glasses = make("Hunter")->add_component<game::Binoculars>();
    glasses->view = eyes;
  }
  rt::Object* animal(const char* tag, rt::Vec3 feet) {
    rt::Object* o = make(tag);
    o->set_tag(tag);
    o->transform().set_position(feet);
    o->add_component<rt::BoxCollider>()->size = rt::Vec3(1.5f, 2, 2);
    return o;
  }
  rt::Object* eyes = nullptr;
  game::Binoculars* glasses = nullptr;
};

TEST_F(BinocularsTest, SpotsWhatTheyCanSeeAndKeepsItMarkedForAWhile) {
  animal("Deer", {5, 0, 100});    // in the field
  animal("Crow", {-20, 8, 150});  // in the field, in the air
  animal("Lion", {0, 0, -60});    // behind the hunter
  animal("Beer", {150, 0, 100});  // far off to the side
  animal("Tiger", {0, 0, 330});   // beyond their reach
  animal("Sheep", {-10, 0, 60});  // behind a rock
  make("Rock")->add_component<rt::BoxCollider>()->size = rt::Vec3(4, 6, 2);
  rt::find("Rock")->transform().set_position({-8.3f, 1, 50});
  frames(2);
  EXPECT_EQ(glasses->glass(), 2);
  EXPECT_EQ(glasses->marked(), 2);
  eyes->transform().set_rotation(rt::euler(0, 180, 0));  // turned away: still marked
  frames(100);                                           // 2 s
  EXPECT_EQ(glasses->marked(), 2);
  EXPECT_EQ(glasses->glass(), 1) << "the lion, now in front";
  EXPECT_EQ(glasses->marked(), 3);
  frames(330);  // past the first two marks' 8 s
  EXPECT_EQ(glasses->marked(), 1);
  frames(100);
  EXPECT_EQ(glasses->marked(), 0);
}

TEST_F(BinocularsTest, TheButtonGlassesAndAKilledAnimalIsForgotten) {
  rt::Object* deer = animal("Deer", {0, 0, 80});
  frames(2);
  hold("Binoculars", true);
  frames(1);
  hold("Binoculars", false);
  EXPECT_EQ(glasses->marked(), 1);
  rt::destroy(deer);
  frames(2);
  EXPECT_EQ(glasses->marked(), 0);
}

}  // namespace
