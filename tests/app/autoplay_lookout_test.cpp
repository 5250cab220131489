// What the human-limited bot knows of the game: what the view shows within a person's reach (and
// farther zoomed), not behind cover nor behind the hunter; game close by and game making for the
// camp wherever it is; the binoculars' marks; and each of them for a while after it was seen.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "app/autoplay_lookout.h"
#include "player/binoculars.h"
#include "runtime/physics/colliders.h"
#include "runtime/render/camera.h"
#include "tests/fixtures/player_fixture.h"

namespace {

class LookoutTest : public fixtures::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    hunter = make("Hunter");
    eyes = make("Eyes", hunter);
    eyes->transform().set_position({0, 1.6f, 0});
    camera = eyes->add_component<rt::Camera>();
    glasses = hunter->add_component<game::Binoculars>();
    glasses->view = eyes;
  }
  // An animal of the game with its body, and how the bot's eyes would report it.
  app::Sighting animal(const char* name, const char* tag, rt::Vec3 centre,
                       float metres_to_goal = std::numeric_limits<float>::infinity()) {
    rt::Object* o = make(name);
    o->set_tag(tag);
    o->transform().set_position(centre - rt::Vec3(0, 1, 0));
    o->add_component<rt::BoxCollider>()->center = rt::Vec3(0, 1, 0);
    app::Sighting s;
    s.animal = o;
    s.centre = centre;
    s.metres_to_goal = metres_to_goal;
    return s;
  }
  std::vector<std::string> known(app::Lookout& lookout, const std::vector<app::Sighting>& all,
                                 double clock_s) {
    std::vector<std::string> names;
    for (const app::Sighting& s : lookout.known(all, eyes->transform(), clock_s))
      names.push_back(s.animal->name());
    std::sort(names.begin(), names.end());
    return names;
  }

  rt::Object* hunter = nullptr;
  rt::Object* eyes = nullptr;
  rt::Camera* camera = nullptr;
  game::Binoculars* glasses = nullptr;
};

TEST_F(LookoutTest, KnowsWhatAPersonCouldHaveSeenAndKeepsItInMindAWhile) {
  app::Lookout lookout(hunter, nullptr);
  std::vector<app::Sighting> all = {
      animal("InView", "Deer", {2, 1, 80}),
      animal("TooFar", "Sheep", {-4, 1, 150}),
      animal("Behind", "Lion", {0, 1, -70}),
      animal("InCover", "Beer", {12, 1, 60}),
      animal("CloseBy", "Tiger", {-25, 1, -25}),  // 35 m off, behind the hunter: heard
      animal("ForTheCamp", "Lion", {90, 1, -90}, 120),
  };
  make("Rock")->add_component<rt::BoxCollider>()->size = rt::Vec3(4, 6, 2);
  rt::find("Rock")->transform().set_position({6, 1, 30});
  frames(2);
  const std::vector<std::string> first = {"CloseBy", "ForTheCamp", "InView"};
  EXPECT_EQ(known(lookout, all, 10), first);

  camera->field_of_view = 15;  // zoomed in: the far sheep is picked out too
  EXPECT_EQ(known(lookout, all, 11),
            (std::vector<std::string>{"CloseBy", "ForTheCamp", "InView", "TooFar"}));

  camera->field_of_view = 60;
  eyes->transform().set_rotation(rt::euler(0, 90, 0));  // turned away from the deer and sheep
  EXPECT_EQ(known(lookout, all, 15),
            (std::vector<std::string>{"CloseBy", "ForTheCamp", "InView", "TooFar"}))
      << "still in mind a few seconds after";
  EXPECT_EQ(known(lookout, all, 11 + app::Lookout::kMemory_s + 1),
            (std::vector<std::string>{"CloseBy", "ForTheCamp"}))
      << "forgotten once long out of sight";
}

TEST_F(LookoutTest, TheBinocularsMarksAreKnownBeyondTheEyesReach) {
  app::Lookout lookout(hunter, nullptr);
  std::vector<app::Sighting> all = {animal("Far", "Deer", {5, 1, 250})};
  frames(2);
  EXPECT_TRUE(known(lookout, all, 1).empty());
  ASSERT_EQ(glasses->glass(), 1);
  EXPECT_EQ(known(lookout, all, 2), std::vector<std::string>{"Far"});
}

}  // namespace
