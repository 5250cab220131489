// The shot's answer beside the crosshair: the hit marker on every hit on an animal, and the kill
// popup with the species, "HEAD SHOT", the coins and the distance.

#include <gtest/gtest.h>

#include "missions/hunt_feed.h"
#include "missions/kill_popup.h"
#include "runtime/ui/text.h"
#include "targets/receivers.h"
#include "tests/fixtures/mission_fixture.h"

namespace {

// Each test wires a KillPopup by hand to stand-alone objects, shoots an animal through its Health
// or HeadShot receiver, runs frames and then reads what is visible. The body and head pointers
// follow the newest animal, so a test calls animal() before each new target. Everything is driven
// by frames of 0.02 s, so waits are written as frame counts.
class KillPopupTest : public fixtures::MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    rt::Object* hud = make("ShotFeedback");
    popup = hud->add_component<game::KillPopup>();
    popup->marker = make_off("HitMarker", hud);
    popup->popup = make_off("KillPopup", hud);
    popup->species = make("Species", popup->popup.get())->add_component<rt::ui::Text>();
    popup->headshot = make("HeadShot", popup->popup.get());
    popup->reward = make("Reward", popup->popup.get())->add_component<rt::ui::Text>();
    popup->player = make("Player");
    popup->player->transform().set_position({0, 1.6f, 0});
    // Runs only after every reference is set, so the component's first frame finds them all.
    frames(1);
  }
  rt::Object* make_off(const std::string& name, rt::Object* parent) {
    rt::Object* o = make(name, parent);
    // Starts hidden, so a test that finds it visible knows the popup code turned it on.
    o->set_active(false);
    return o;
  }
  // An animal `metres` ahead of the hunter, its head on a child.
  rt::Object* animal(const std::string& tag, float metres) {
    rt::Object* a = make(tag);
    a->set_tag(tag);
    // Same height and x as the player at z 0, so the distance is exactly `metres`.
    a->transform().set_position({0, 1.6f, metres});
    body = a->add_component<game::Health>();
    head = make("Head", a)->add_component<game::HeadShot>();
    return a;
  }
  // Checks the parents too: the "HEAD SHOT" label counts as hidden whenever its popup is off.
  bool shown(const rt::Ref<rt::Object>& o) const { return o->active_in_hierarchy(); }

  game::KillPopup* popup = nullptr;
  game::Health* body = nullptr;
  game::HeadShot* head = nullptr;
};

TEST_F(KillPopupTest, AHitThatDoesNotKillFlashesTheMarkerOnly) {
  animal("Deer", 30);
  body->ReduceHealth(50);
  frames(1);
  EXPECT_TRUE(shown(popup->marker));
  EXPECT_FALSE(shown(popup->popup));
  frames(20);  // 0.4 s
  EXPECT_FALSE(shown(popup->marker));
  body->ReduceHealth(20);  // each hit flashes it again
  frames(1);
  EXPECT_TRUE(shown(popup->marker));
}

TEST_F(KillPopupTest, AKillShowsTheSpeciesTheCoinsAndTheDistance) {
  struct Case {
    const char* tag;
    bool by_head;
    float metres;
    const char* species;
    const char* reward;
  };
  // A body kill pays 50 and a head kill 100, and the distance is rounded: 53.4 gives 53, 120.6
  // gives 121. The tag "Beer" must read BEAR.
  const Case cases[] = {{"Deer", false, 53.4f, "DEER DOWN", "+50   53 m"},
                        {"Beer", true, 120.6f, "BEAR DOWN", "+100   121 m"},
                        {"Tiger", false, 8, "TIGER DOWN", "+50   8 m"},
                        {"Crow", true, 20, "CROW DOWN", "+100   20 m"}};
  // The popup is not reset between kills, so each must replace the last one's texts, and Tiger
  // must turn off the head shot label left by Beer.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    animal(c.tag, c.metres);
    if (c.by_head)
      head->ReduceHealth(1000);
    else
      body->ReduceHealth(1000);
    frames(1);
    EXPECT_TRUE(shown(popup->marker));
    EXPECT_TRUE(shown(popup->popup));
    EXPECT_EQ(popup->species->text, c.species);
    EXPECT_EQ(shown(popup->headshot), c.by_head);
    EXPECT_EQ(popup->reward->text, c.reward);
  }
  frames(130);  // 2.6 s: gone
  EXPECT_FALSE(shown(popup->popup));
}

TEST_F(KillPopupTest, HitsOnDestructiblesAndTheDeadShowNothing) {
  rt::Object* crate = make("Crate");
  crate->add_component<game::Exp>()->ReduceHealth(1000);
  animal("Deer", 10);
  body->ReduceHealth(100);
  body->ReduceHealth(100);  // the same frame's later pellet strikes what is already dead
  // Only the deer's first hit counts: the crate adds nothing, nor does the second shot.
  EXPECT_EQ(game::HuntFeed::hits, 1);
  EXPECT_EQ(game::HuntFeed::kills.size(), 1u);
}

}  // namespace
