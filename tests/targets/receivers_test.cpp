// The damage receivers and the contact and timer killers: how each death counts, pays and fails.

#include <gtest/gtest.h>

#include "missions/game_manager.h"
#include "runtime/audio/audio_source.h"
#include "runtime/audio/audio_types.h"
#include "runtime/content/content.h"
#include "targets/contact_killers.h"
#include "targets/receivers.h"
#include "targets/toughness.h"
#include "tests/fixtures/mission_fixture.h"

namespace {

using game::GameManager;

// Calls the damage receivers directly through ReduceHealth, and the contact killers through a
// hand-made rt::Collision, then checks GameManager's counters, the stored coins and which objects
// survive. SetUp puts enemcount at 5, so one counted kill shows as 4. make_animal leaves its two
// receivers in body and head_receiver and overwrites them at the next call, so a test with several
// animals must copy the pointers in between. Destruction completes only when a frame runs; tests
// therefore read the receivers first, then step one frame and look at an rt::Ref.
class Receivers : public fixtures::MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    // The effect is made in the template store, not in the scene, so count_named and rt::find meet
    // only the copies that a death spawns. One death gives a count of 1.
    effect = engine->template_store().create_object("Blood");
    GameManager::enemcount = 5;
  }
  // An animal root with a body receiver and a head receiver on a child.
  rt::Object* make_animal(const std::string& tag) {
    rt::Object* root = make("Animal");
    root->set_tag(tag);
    root->transform().set_position({4, 0, 4});
    body = root->add_component<game::Health>();
    body->destroyEffect = effect;
    rt::Object* head = make("Head", root);
    // The head stands off the root, at (4, 1, 5) in the world against the root's (4, 0, 4), so a
    // test can tell at which of the two the blood was spawned.
    head->transform().set_local_position({0, 1, 1});
    head_receiver = head->add_component<game::HeadShot>();
    head_receiver->destroyEffect = effect;
    return root;
  }
  int count_named(const std::string& name) const {
    int n = 0;
    rt::for_each_active_object([&](rt::Object& o) { n += o.name() == name ? 1 : 0; });
    return n;
  }
  int coins() const { return stored("CoinsAded"); }

  rt::Object* effect = nullptr;
  game::Health* body = nullptr;
  game::HeadShot* head_receiver = nullptr;
};

TEST_F(Receivers, HitPointsGoDownAndZeroCountsAsDead) {
  struct Case {
    std::vector<int> hits;
    bool dies;
    int hp_left;
  };
  // The receiver starts at 100 and its hit points are not clamped: one hit of 1000 leaves -900.
  // The last case shows that a hit after death is still subtracted, 100 - 100 - 5 = -5.
  const Case cases[] = {{{50, 50}, true, 0},
                        {{99}, false, 1},
                        {{1000}, true, -900},
                        {{30, 30, 30}, false, 10},
                        {{100, 5}, true, -5}};
  for (const Case& c : cases) {
    rt::Object* o = make("Target");
    auto* h = o->add_component<game::Health>();
    for (int damage : c.hits)
      h->ReduceHealth(damage);
    EXPECT_EQ(h->dead, c.dies);
    EXPECT_EQ(h->HP, c.hp_left);
  }
}

// A tougher mission's lion takes five pistol bullets, its deer still two, and its head still
// falls to one shot; a lion that starts after the mission is over has the hit points it came with.
TEST_F(Receivers, AMissionsToughnessSetsTheBodyHitPointsOfTheSpeciesItNames) {
  rt::Object* mission = make("Mission");
  auto* tough = mission->add_component<game::Toughness>();
  // The lists are matched by place: Lion gets 250 and Beer 400. Deer is left out on purpose, to
  // show that an unnamed species keeps its 100.
  tough->tags = {"Lion", "Beer"};
  tough->hitPoints = {250, 400};
  rt::Object* lion = make_animal("Lion");
  game::Health* lion_body = body;
  game::HeadShot* lion_head = head_receiver;
  make_animal("Deer");
  game::Health* deer_body = body;
  // Toughness reaches the receivers when they start, so a frame must run before their hit points
  // are read.
  frames(1);
  EXPECT_EQ(lion_body->HP, 250);
  EXPECT_EQ(deer_body->HP, 100) << "a species it does not name";
  EXPECT_EQ(lion_head->HP, 100) << "the head is left alone";
  // Four hits of 50 leave 250 - 200 = 50, so the lion still stands; a fifth would bring it to
  // zero.
  for (int shot = 0; shot < 4; ++shot)
    lion_body->ReduceHealth(50);
  EXPECT_FALSE(lion_body->dead);
  lion_head->ReduceHealth(1000);
  EXPECT_TRUE(lion_head->dead);
  EXPECT_EQ(GameManager::enemcount, 4);
  rt::Ref<rt::Object> gone(lion);
  frames(1);
  EXPECT_FALSE(gone);

  mission->set_active(false);
  // This call points body at the new lion. The earlier lion_body went with its animal and must not
  // be read any more.
  make_animal("Lion");
  frames(1);
  EXPECT_EQ(body->HP, 100) << "no mission toughness is on";
}

// Each species' hit points stand at its tag's place, so a mission whose two lists differ in length
// is refused with one line naming the mission and both counts; lists of one length load.
TEST_F(Receivers, AToughnessWhoseListsDifferInLengthIsRefused) {
  struct Case {
    const char* fields;
    const char* says;  // the error line's end, or empty when it loads
  };
  // headHitPoints may be left out, as in the first case, but once given it must be as long as
  // tags: two tags with one head value are refused.
  const Case cases[] = {
      {R"("tags": ["Lion", "Beer"], "hitPoints": [250, 400])", ""},
      {R"("tags": [], "hitPoints": [])", ""},
      {R"("tags": ["Lion", "Tiger", "Beer"], "hitPoints": [250, 300])",
       "Toughness: tags and hitPoints differ in length (3 tags, 2 hit points)"},
      {R"("tags": ["Lion"], "hitPoints": [250, 400])",
       "Toughness: tags and hitPoints differ in length (1 tags, 2 hit points)"},
      {R"("tags": ["Lion", "Beer"], "hitPoints": [250, 400], "headHitPoints": [1500, 0])", ""},
      {R"("tags": ["Lion", "Beer"], "hitPoints": [250, 400], "headHitPoints": [1500])",
       "Toughness: tags and headHitPoints differ in length (2 tags, 1 head hit points)"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string(R"({"objects": [{"name": "Mission", "components": [)") +
                             R"({"type": "Toughness", )" + c.fields + "}]}]}";
    rt::Scene scene(false);
    std::string error;
    EXPECT_EQ(rt::read_scene_text(text, "scenes/hunt.json", scene, error), !*c.says) << c.fields;
    if (*c.says) {
      // rfind with position 0 matches only at the start of the text, so this is a "begins with"
      // test and whatever follows the message is left open.
      EXPECT_EQ(error.rfind(std::string("content/scenes/hunt.json: Mission: ") + c.says, 0), 0u)
          << error;
    }
  }
}

// A mission may make the heads of a species tough too: a lion's head of 1500 takes two head shots;
// a species given 0 keeps the head its template has.
TEST_F(Receivers, AMissionsToughnessCanMakeAHeadTakeTwoHeadShots) {
  rt::Object* mission = make("Mission");
  auto* tough = mission->add_component<game::Toughness>();
  tough->tags = {"Beer", "Lion", "Tiger"};
  tough->hitPoints = {400, 300, 300};
  // Places follow tags, not the order in which the animals are made below: 1500 stands second, as
  // Lion does.
  tough->headHitPoints = {0, 1500, 0};
  make_animal("Lion");
  game::HeadShot* lion_head = head_receiver;
  make_animal("Beer");
  game::HeadShot* bear_head = head_receiver;
  make_animal("Tiger");
  game::HeadShot* tiger_head = head_receiver;
  frames(1);
  EXPECT_EQ(lion_head->HP, 1500);
  EXPECT_EQ(bear_head->HP, 100) << "0 leaves the head alone";
  EXPECT_EQ(tiger_head->HP, 100) << "0 leaves the head alone";
  // The first shot leaves 1500 - 1000 = 500, the second -500. The headshot counter rises with the
  // death and not with each hit, so it ends at 1.
  lion_head->ReduceHealth(1000);
  EXPECT_FALSE(lion_head->dead);
  lion_head->ReduceHealth(1000);
  EXPECT_TRUE(lion_head->dead);
  EXPECT_EQ(GameManager::headshot, 1);
}

TEST_F(Receivers, TwoKillingHitsInOneFrameMakeOneDeath) {
  rt::Object* deer = make_animal("Deer");
  // The Ref turns false once the object is destroyed, while the raw pointer would dangle; it is
  // the only way to ask about the deer after the frame.
  rt::Ref<rt::Object> weak(deer);
  body->ReduceHealth(100);
  body->ReduceHealth(100);  // still there and hittable in this frame
  // The first hit ran the whole death: 5 - 1 targets, one body shot, 50 coins, one effect. The
  // second found the receiver dead, so none of these moved twice.
  EXPECT_EQ(GameManager::enemcount, 4);
  EXPECT_EQ(GameManager::enemycounter, 1);
  EXPECT_EQ(GameManager::bodyshot, 1);
  EXPECT_TRUE(GameManager::iskilled);
  EXPECT_EQ(coins(), 50);
  EXPECT_EQ(count_named("Blood"), 1);
  EXPECT_TRUE(weak);
  frames(1);
  EXPECT_FALSE(weak);
}

TEST_F(Receivers, AHeadKillCountsAndPaysAndTakesTheWholeAnimal) {
  rt::Object* deer = make_animal("Deer");
  rt::Ref<rt::Object> weak(deer);
  head_receiver->ReduceHealth(1000);
  EXPECT_EQ(GameManager::enemcount, 4);
  EXPECT_EQ(GameManager::headshot, 1);
  EXPECT_EQ(GameManager::enemycounter, 1) << "the \"k/N\" counter counts head kills too";
  EXPECT_EQ(GameManager::bodyshot, 0);
  EXPECT_TRUE(GameManager::iskilled);
  EXPECT_EQ(coins(), 100);
  rt::Object* blood = rt::find("Blood");
  ASSERT_NE(blood, nullptr);
  EXPECT_NEAR(rt::distance(blood->transform().position(), {4, 0, 4}), 0, 1e-5);  // at the root
  EXPECT_FALSE(body->dead);  // the body goes with the root; its own death never runs
  frames(1);
  EXPECT_FALSE(weak);
}

// Before, a mission could clear showing "1/3" when two of its kills were head shots.
TEST_F(Receivers, BodyAndHeadKillsBothMoveTheCounterThePlayerSees) {
  build(true, 0, 13, 3);  // three targets in mission 1
  frames(1);
  make_animal("Deer");
  body->ReduceHealth(100);
  make_animal("Deer");
  head_receiver->ReduceHealth(1000);
  // The counter's text is read after one more frame, with one body kill and one head kill made,
  // hence 2 of 3.
  frames(1);
  EXPECT_EQ(gm->Enemycounter_txt->text, "2/3");
}

TEST_F(Receivers, AHeadKillTakesOnlyItsAnimalNotTheGroupItStandsIn) {
  rt::Object* mission = make("Mission");
  rt::Object* deer = make_animal("Deer");
  // With the deer under a mission, the top of the hierarchy is no longer the animal. A head kill
  // that destroyed the topmost object would take the mission and OtherDeer too.
  deer->set_parent(mission, true);
  rt::Object* other = make("OtherDeer", mission);
  other->add_component<game::Health>();
  const rt::Ref<rt::Object> weak_deer(deer), weak_mission(mission), weak_other(other);
  head_receiver->ReduceHealth(1000);
  EXPECT_NEAR(rt::distance(rt::find("Blood")->transform().position(), {4, 0, 4}), 0, 1e-5);
  frames(1);
  EXPECT_FALSE(weak_deer);
  EXPECT_TRUE(weak_mission);
  EXPECT_TRUE(weak_other);
}

TEST_F(Receivers, AProtectedObjectDetachesAndItsDeathFailsAndPays) {
  rt::Object* camp = make("Camp");
  rt::Object* cabin = make("Cabin", camp);
  auto* failed = cabin->add_component<game::Failed>();
  failed->destroyEffect = effect;
  frames(1);
  EXPECT_EQ(cabin->parent(), nullptr);  // detached before its first frame
  failed->ReduceHealth(1000);
  EXPECT_TRUE(GameManager::isfailed);
  EXPECT_EQ(coins(), 50);
  // A protected object is no target: its death fails the mission and pays 50 coins, but the number
  // of targets left stays at 5.
  EXPECT_EQ(GameManager::enemcount, 5);
}

TEST_F(Receivers, ADestructibleChangesNothingButSpawnsItsEffect) {
  rt::Object* crates = make("Crates");
  rt::Object* crate = make("Crate", crates);
  crate->transform().set_position({1, 2, 3});
  auto* exp = crate->add_component<game::Exp>();
  exp->destroyEffect = effect;
  frames(1);
  EXPECT_EQ(crate->parent(), nullptr);
  exp->ReduceHealth(100);
  // A destructible's death must stay out of the mission's score: no coins, no target counted and
  // neither flag raised.
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(GameManager::enemcount, 5);
  EXPECT_FALSE(GameManager::iskilled);
  EXPECT_FALSE(GameManager::isfailed);
  EXPECT_EQ(count_named("Blood"), 1);
}

TEST_F(Receivers, AnAttackerKillsOnlyWhatIsTaggedDirt) {
  rt::Object* lion = make("Lion");
  auto* attack = lion->add_component<game::Attack>();
  rt::Object* tree = make("Tree");
  auto* tree_failed = tree->add_component<game::Failed>();
  rt::Object* tent = make("Tent");
  tent->set_tag("Dirt");
  auto* tent_failed = tent->add_component<game::Failed>();
  // No physics runs here; only `other` is filled in. Tree and tent carry the same receiver, so the
  // tag alone makes the difference.
  rt::Collision touch;
  touch.other = tree;
  attack->on_collision(touch);
  // The tree has to come first: isfailed stays set once the tent has died, and this check could
  // then no longer pass.
  EXPECT_FALSE(tree_failed->dead);
  EXPECT_FALSE(GameManager::isfailed);
  touch.other = tent;
  attack->on_collision(touch);
  EXPECT_TRUE(tent_failed->dead);
  EXPECT_TRUE(GameManager::isfailed);
}

TEST_F(Receivers, AnEscapeZoneRemovesArrivalsAndFailsAtItsCount) {
  struct Case {
    int mycount;
    std::vector<std::string> arrivals;
    std::vector<bool> failed_after;
  };
  // With mycount 3, Deer and Sheep make two, the Crow is not counted, and Beer is the third and
  // fails the mission. With 0 the first ground animal already fails it.
  const Case cases[] = {
      {3, {"Deer", "Sheep", "Crow", "Beer"}, {false, false, false, true}},
      {0, {"Lion"}, {true}},
      {1, {"Crow", "Untagged"}, {false, false}},
  };
  for (const Case& c : cases) {
    // The flag is static and outlives the zone, so a failure in one case would leak into the next
    // without this reset.
    GameManager::isfailed = false;
    auto* zone = make("Zone")->add_component<game::destroy>();
    zone->mycount = c.mycount;
    frames(1);
    for (size_t i = 0; i < c.arrivals.size(); ++i) {
      rt::Object* animal = make("Arrival");
      animal->set_tag(c.arrivals[i]);
      rt::Collision touch;
      touch.other = animal;
      zone->on_collision(touch);
      EXPECT_EQ(GameManager::isfailed, c.failed_after[i]) << c.arrivals[i];
      EXPECT_EQ(animal->is_pending_destroy(), game::is_ground_animal_tag(c.arrivals[i]));
    }
    EXPECT_EQ(GameManager::enemcount, 5);
  }
}

TEST_F(Receivers, ADieTimerRemovesItsObjectAfterItsTimeAndPlaysItsSoundFirst) {
  rt::register_audio_types();
  struct Case {
    bool with_sound;
    int frames_to_sound;  // -1: never
    int frames_to_gone;
  };
  // At 0.02 s a frame, dieTime 2 is 100 frames. With a sound, it plays at frame 30 and the two
  // seconds run from there: 30 + 100 = 130.
  for (const Case& c : {Case{false, -1, 100}, Case{true, 30, 130}}) {
    rt::Object* o = make("Carcass");
    auto* source = o->add_component<rt::AudioSource>();
    auto* timer = o->add_component<game::DieTimer>();
    timer->dieTime = 2;
    if (c.with_sound) timer->deathsound = o;
    rt::Ref<rt::Object> weak(o);
    int frame = 0;
    int sounded_at = -1;
    // The limit of 400 frames ends the loop with a failed check, not a hang, if the object is
    // never removed.
    while (weak && frame < 400) {
      frames(1);
      ++frame;
      // The source belongs to the object and goes with it, so weak must be tested before
      // play_count is read.
      if (weak && sounded_at < 0 && source->play_count() > 0) sounded_at = frame;
    }
    EXPECT_EQ(sounded_at, c.frames_to_sound);
    EXPECT_EQ(frame, c.frames_to_gone);
  }
}

}  // namespace
