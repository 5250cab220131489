// The star rating: the rules of each challenge, and the rating of a mission as its reward screen
// shows it, with the best kept in the store and the mission's own figures left alone.

#include <gtest/gtest.h>

#include <string>

#include "missions/hunt_stars.h"
#include "missions/star_rules.h"
#include "runtime/ui/image.h"
#include "runtime/ui/text.h"
#include "targets/contact_killers.h"
#include "tests/fixtures/mission_fixture.h"

namespace {

using game::GameManager;
using game::HuntStars;
using game::stars::Challenge;
using game::stars::HuntRecord;
using game::stars::Rule;

TEST(StarRules, EachChallengeAtItsEdge) {
  struct Case {
    Rule rule;
    HuntRecord record;
    bool met;
  };
  const Case cases[] = {
      {{Challenge::kNoEscape, 0}, {0, 0, 500}, true},
      {{Challenge::kNoEscape, 0}, {1, 3, 5}, false},
      {{Challenge::kWithin, 60}, {0, 0, 60}, true},  // the limit itself still counts
      {{Challenge::kWithin, 60}, {0, 0, 60.02}, false},
      {{Challenge::kHeadShots, 2}, {0, 2, 0}, true},
      {{Challenge::kHeadShots, 2}, {0, 1, 0}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::stars::met(c.rule, c.record), c.met)
        << game::stars::describe(c.rule) << " escaped=" << c.record.escaped
        << " heads=" << c.record.head_kills << " s=" << c.record.seconds;
}

TEST(StarRules, TheClearIsTheFirstStarAndTheOthersStandAlone) {
  const Rule within{Challenge::kWithin, 90}, heads{Challenge::kHeadShots, 1};
  auto r = game::stars::rate(within, heads, {0, 1, 200});  // slow, with a head shot
  EXPECT_EQ(r.stars, 2);
  EXPECT_EQ(r.earned, (std::array<bool, 3>{true, false, true}));
  EXPECT_EQ(r.reasons[0], "Mission cleared");
  EXPECT_EQ(r.reasons[1], "Cleared within 90 s");
  EXPECT_EQ(r.reasons[2], "A head shot");
  EXPECT_EQ(game::stars::rate(within, heads, {0, 0, 200}).stars, 1);
  EXPECT_EQ(game::stars::rate(within, heads, {0, 3, 10}).stars, 3);
  EXPECT_EQ(game::stars::describe({Challenge::kHeadShots, 2}), "2 head shots");
  EXPECT_FALSE(game::stars::parse_challenge("Within").has_value());
}

class HuntStarsTest : public fixtures::MissionTest {
 protected:
  // Ordinary mission `index` with a zone in its content, the stars panel and one star rule pair.
  void build_stars(int index, const char* second, int second_value, const char* third,
                   int third_value) {
    build(true, index, 3, 2);
    zone = make("Zone", gm->lvls[index].get())->add_component<game::destroy>();
    zone->mycount = 5;
    stars = gm->object().add_component<HuntStars>();
    stars->panel = gm->ClearLevel;
    for (int i = 0; i < 3; ++i) {
      stars->secondRule.push_back(second);
      stars->secondValue.push_back(second_value);
      stars->thirdRule.push_back(third);
      stars->thirdValue.push_back(third_value);
      rt::Object* star = make("Star" + std::to_string(i), gm->ClearLevel.get());
      stars->starImages.push_back(star->add_component<rt::ui::Image>());
      stars->reasonTexts.push_back(star->add_component<rt::ui::Text>());
    }
    stars->bestText = make("Best", gm->ClearLevel.get())->add_component<rt::ui::Text>();
    frames(1);
  }
  // Accepts the objective, plays `seconds` of game time, then kills every target.
  void play(double seconds) {
    gm->btn_click("objective");
    frames(static_cast<int>(seconds / 0.02));
    GameManager::enemcount = 0;
    frames(150);  // the clear sequence shows the panel 2 s later
  }

  game::destroy* zone = nullptr;
  HuntStars* stars = nullptr;
};

TEST_F(HuntStarsTest, RatesTheClearShowsTheReasonsAndKeepsTheBest) {
  build_stars(1, "noescape", 0, "within", 30);
  play(20);
  ASSERT_TRUE(gm->ClearLevel->active_in_hierarchy());
  EXPECT_EQ(HuntStars::last_rating.stars, 3);
  EXPECT_NEAR(HuntStars::last_record.seconds, 20, 0.1);  // the clear sequence's 2 s not counted
  EXPECT_EQ(stars->reasonTexts[1]->text, "No animal escaped");
  EXPECT_EQ(stars->reasonTexts[2]->text, "Cleared within 30 s");
  EXPECT_EQ(stars->starImages[2]->color, stars->starImages[0]->color);
  EXPECT_EQ(stored("Stars1"), 3);
  EXPECT_EQ(stars->bestText->text, "Best: 3 of 3");
  EXPECT_EQ(stored("Starsj1"), 0);  // the elite track keeps its own
}

TEST_F(HuntStarsTest, AnEscapeAndASlowClearEarnOneStarButKeepAnEarlierBest) {
  store->set_int("Stars0", 2);
  build_stars(0, "noescape", 0, "within", 30);
  zone->count = 1;  // an animal reached the zone; it takes none of the mission's figures
  const int coins_before = store->get_int("CoinsAded");
  play(40);
  EXPECT_EQ(HuntStars::last_rating.stars, 1);
  EXPECT_NE(stars->starImages[1]->color, stars->starImages[0]->color);
  EXPECT_EQ(stored("Stars0"), 2);
  EXPECT_EQ(stars->bestText->text, "Best: 2 of 3");
  EXPECT_EQ(store->get_int("CoinsAded"), coins_before);
  EXPECT_FALSE(GameManager::isfailed);
}

TEST_F(HuntStarsTest, AMisspeltRuleEarnsNothingAndTheOtherStillCounts) {
  build_stars(2, "fastest", 0, "heads", 1);
  GameManager::headshot = 1;
  play(5);
  EXPECT_EQ(HuntStars::last_rating.stars, 2);
  EXPECT_EQ(stars->reasonTexts[1]->text, "");
  EXPECT_EQ(stars->reasonTexts[2]->text, "A head shot");
}

}  // namespace
