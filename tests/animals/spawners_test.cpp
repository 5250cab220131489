// The three spawners: the timed release of a fixed number of animals, the population kept topped
// up around a spawner, and the player's spawn with the cursor lock.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "animals/agant_move.h"
#include "animals/player_spawner.h"
#include "animals/population_spawner.h"
#include "animals/timed_spawner.h"
#include "runtime/input/input.h"
#include "runtime/input/input_feed.h"
#include "runtime/ui/text.h"
#include "tests/animals/animal_fixture.h"

namespace {

using animals_test::AnimalTest;
using rt::Vec3;

// Runs the spawners step by step and judges them by what appears in the scene. Two component types
// differ only in the case of a letter: game::spawner releases a fixed number on a timer, while
// game::Spawner keeps a tagged population up to a cap. The fixtures fill in a spawner's fields and
// return it before any step has run on it, so a test can still change them ahead of its first
// frame. Copies of the timed spawner are counted by name at the scene root; those of the
// population spawner are also its children.
class TimedRelease : public AnimalTest {
 protected:
  // A spawner with four animal templates, two spawn points and its message text.
  game::spawner* release(float delay_s, int number) {
    rt::Object* o = point("Spawner", Vec3(0));
    auto* s = o->add_component<game::spawner>();
    s->Delaytime = delay_s;
    s->number = number;
    for (const char* name : {"Deer", "Sheep", "Lion", "Tiger"})
      s->animals.push_back(stored_template(name, name));
    rt::Object* east = point("East", Vec3(10, 0, 0));
    rt::Object* north = point("North", Vec3(0, 0, 10));
    // The two points differ in rotation as well as position, so a copy shows separately which
    // point gave its place and which its facing.
    north->transform().set_rotation(rt::euler(0, 90, 0));
    s->pos = {east, north};
    s->getready = point("GetReady", Vec3(0))->add_component<rt::ui::Text>();
    return s;
  }
  int released() const { return live("Deer") + live("Sheep") + live("Lion") + live("Tiger"); }
  // The fixed steps (counted from 1) in which an animal came out, over `n` steps.
  std::vector<int> release_steps(int n) {
    std::vector<int> at;
    for (int i = 1; i <= n; ++i) {
      const int before = released();
      steps(1);
      // A step is noted once however many animals came out in it; the tests compare the list's
      // length with the number they asked for.
      if (released() > before) at.push_back(i);
    }
    return at;
  }
};

// With 50 steps to the second, 3 s is 150 steps, while 0.05 s is 2.5 steps and so ends in the
// third.
struct IntervalCase {
  const char* name;
  float delay_s;
  int min_steps;  // of one interval: Delaytime rounded up to whole steps (float time may add one)
  int max_steps;
};

void PrintTo(const IntervalCase& c, std::ostream* out) {
  *out << c.name;
}

class TimedInterval : public TimedRelease, public ::testing::WithParamInterface<IntervalCase> {};

// The timer restarts at Delaytime without the overshoot of the step that ended it, so every
// interval is the same whole number of steps: 3 s give the fifth animal at 15 s.
TEST_P(TimedInterval, ReleasesFiveAnimalsOneIntervalApartAndThenNoMore) {
  const IntervalCase c = GetParam();
  game::spawner* s = release(c.delay_s, 5);
  // Five intervals of at most 151 steps end by step 755, which leaves at least 245 steps in which
  // a sixth animal would show.
  const std::vector<int> at = release_steps(1000);
  ASSERT_EQ(at.size(), 5u);
  // The first interval is counted from the first step and must equal the later gaps, so starting
  // up may not cost an extra step.
  const int interval = at[0];
  EXPECT_GE(interval, c.min_steps);
  EXPECT_LE(interval, c.max_steps);
  for (size_t i = 1; i < at.size(); ++i)
    EXPECT_EQ(at[i] - at[i - 1], interval) << i;
  EXPECT_EQ(s->count, 0);
  EXPECT_EQ(s->getready->text, "Get Ready animals are spawning");
}

INSTANTIATE_TEST_SUITE_P(Delays, TimedInterval,
                         ::testing::Values(IntervalCase{"ThreeSeconds", 3, 150, 151},
                                           IntervalCase{"BetweenSteps", 0.05f, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimedRelease, CopiesStandOnASpawnPointFacingTheWayOneOfThemFaces) {
  release(0.1f, 20);
  steps(200);
  ASSERT_EQ(released(), 20);
  // Pairs of (spawn point, facing). All four combinations must turn up among the 20 copies, which
  // shows that position and rotation are drawn independently; a copy standing anywhere else gets
  // -1 and spoils the set.
  std::set<std::pair<int, int>> poses;
  rt::for_each_active_object([&](rt::Object& o) {
    // The spawner, its points and the message text are untagged; only the released animals are to
    // be judged.
    if (o.tag() == "Untagged") return;
    EXPECT_EQ(o.parent(), nullptr);
    const Vec3 p = o.transform().position();
    const int where = rt::distance(p, Vec3(10, 0, 0)) < 1e-4f   ? 0
                      : rt::distance(p, Vec3(0, 0, 10)) < 1e-4f ? 1
                                                                : -1;
    const int facing = rt::angle(o.transform().rotation(), rt::identity_rotation()) < 0.1f ? 0 : 1;
    poses.insert({where, facing});
  });
  EXPECT_EQ(poses, (std::set<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
}

struct IdleCase {
  const char* name;
  int number;
  bool with_message;
};

void PrintTo(const IdleCase& c, std::ostream* out) {
  *out << c.name;
}

class TimedReleaseIdle : public TimedRelease, public ::testing::WithParamInterface<IdleCase> {};

// Without its message the first frame stops before anything is set: the spawner never releases
// and leaves the walkers' stop flag as it was.
TEST_P(TimedReleaseIdle, NeverReleases) {
  // The stop flag is up for the first step and then lowered by hand. Otherwise, in the case
  // without a message, the flag left standing would be enough to hold back the release and the
  // case would prove nothing about the spawner.
  const IdleCase c = GetParam();
  game::agantMove::isstop = true;
  game::spawner* s = release(0.1f, c.number);
  if (!c.with_message) s->getready = nullptr;
  steps(1);
  game::agantMove::isstop = false;
  steps(100);
  EXPECT_EQ(released(), 0);
  if (!c.with_message) {
    // The number asked for was 5, so a count of 0 shows that the first frame ended before copying
    // it.
    EXPECT_EQ(s->count, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TimedReleaseIdle,
                         ::testing::Values(IdleCase{"NumberZero", 0, true},
                                           IdleCase{"NumberBelowZero", -3, true},
                                           IdleCase{"NoMessage", 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimedRelease, WithoutItsMessageItLeavesTheWalkersStopFlagRaised) {
  game::agantMove::isstop = true;
  release(0.1f, 5)->getready = nullptr;
  steps(1);
  EXPECT_TRUE(game::agantMove::isstop);
}

TEST_F(TimedRelease, ReleasesNothingAfterTheBulletCameraShot) {
  game::spawner* s = release(0.5f, 5);
  // At 0.5 s, or 25 to 26 steps, the second animal is out by step 52 and the third is not due
  // before step 75, so 60 falls clearly between them.
  steps(60);
  ASSERT_EQ(released(), 2);
  game::agantMove::isstop = true;
  // Six seconds would be ample for the three animals left; count stays at 5 - 2 = 3 because the
  // flag stops the release, not because the spawner has run out.
  steps(300);
  EXPECT_EQ(released(), 2);
  EXPECT_EQ(s->count, 3);
}

// A draw past the end of a short list releases nothing and keeps the timer run out, so the next
// step draws again.
TEST_F(TimedRelease, AShortListDrawsAgainInTheNextStep) {
  game::spawner* s = release(0.2f, 3);
  s->animals.resize(1);
  s->pos.resize(1);
  steps(1);  // the first frame sets the timer
  int misses = 0;
  for (int i = 0; i < 2000 && released() < 3; ++i) {
    const int before = released();
    // Works out ahead of the step whether the timer will run out in it, since a release resets the
    // timer and hides that afterwards. Steps that are not due are passed over, so a miss is
    // counted only when a draw was really made.
    const bool due = s->timer - kStep <= 0;
    steps(1);
    if (!due) continue;
    if (released() > before) {
      EXPECT_FLOAT_EQ(s->timer, 0.2f);
    } else {
      ++misses;
      EXPECT_LE(s->timer, 0) << "a miss keeps the timer run out";
    }
  }
  EXPECT_EQ(released(), 3);
  EXPECT_EQ(live("Deer"), 3);
  // Guards the test itself: if every draw had hit the single entry left, the redraw would never
  // have been exercised.
  EXPECT_GT(misses, 0) << "the seed drew no miss; the case shows nothing";
}

class Population : public AnimalTest {
 protected:
  void SetUp() override {
    AnimalTest::SetUp();
    steps(1);  // game time is past 0, as it is in every mission
  }
  // The template's name and tag are the same word, so the tag can be used to count the copies. The
  // cap and interval must be set before the first step, because a spawner may release in that very
  // step.
  game::Spawner* population(Vec3 at, const std::string& tag, int cap, float max_interval = 1) {
    auto* s = point("Spawner" + tag, at)->add_component<game::Spawner>();
    s->templ = stored_template(tag, tag);
    s->maxAmount = cap;
    s->maxInterval = max_interval;
    s->maxRadius = 5;
    return s;
  }
  // Counts over the whole scene, whichever spawner made the animal, unlike a spawner's list of
  // children.
  int tagged(const std::string& tag) const {
    return static_cast<int>(rt::find_all_with_tag(tag).size());
  }
  // Game times of the spawns of `s` over `n` steps.
  std::vector<float> spawn_times(const game::Spawner& s, int n) {
    std::vector<float> at;
    for (int i = 0; i < n; ++i) {
      // A spawn is recognised by a new child of the spawner; its time is then read from
      // lastSpawnTime, not worked out from the step number.
      const size_t before = s.object().children().size();
      steps(1);
      if (s.object().children().size() > before) at.push_back(s.lastSpawnTime);
    }
    return at;
  }
};

TEST_F(Population, SpawnsInItsFirstStepThenPausesAtLeastASecond) {
  // The cap of 100 is out of reach: 1500 steps are 30 s, and with a second or more between spawns
  // that gives about 30 copies at most. Only the interval decides when the next one comes.
  game::Spawner* s = population(Vec3(3, 2, -4), "Sheep", 100, 2.5f);
  steps(1);
  EXPECT_EQ(s->object().children().size(), 1u);
  float previous = s->lastSpawnTime;
  const std::vector<float> at = spawn_times(*s, 1500);
  ASSERT_GT(at.size(), 8u);
  for (size_t i = 0; i < at.size(); ++i) {
    EXPECT_GE(at[i] - previous, 1.0f - 1e-4f);
    // The upper bound has one step added because a spawn can only happen on a step, so a pause of
    // just under 2.5 s may end up to 0.02 s late.
    EXPECT_LE(at[i] - previous, 2.5f + kStep + 1e-4f);
    previous = at[i];
  }
  for (const auto& child : s->object().children()) {
    const Vec3 p = child->transform().position();
    EXPECT_NEAR(p.y, 2, 1e-5) << "every copy starts at the spawner's height";
    // The radius is checked on each axis by itself, so copies may fill a square of side 10 around
    // the spawner and not just a circle.
    EXPECT_LE(std::abs(p.x - 3), 5 + 1e-4f);
    EXPECT_LE(std::abs(p.z + 4), 5 + 1e-4f);
  }
}

TEST_F(Population, TwoSpawnersOfOneTagShareTheirCap) {
  game::Spawner* a = population(Vec3(-20, 0, 0), "Deer", 3);
  game::Spawner* b = population(Vec3(20, 0, 0), "Deer", 3);
  steps(500);
  EXPECT_EQ(tagged("Deer"), 3);
  EXPECT_EQ(a->object().children().size() + b->object().children().size(), 3u);
  // Each spawner's count is the number with the tag in the scene, not the number it made: both
  // read 3 although together they own only three copies.
  EXPECT_EQ(a->count, 3);
  EXPECT_EQ(b->count, 3);
  // A deer of the scene's own counts as well; one killed is replaced.
  rt::destroy(a->object().children().front().get());
  // Two seconds, twice the longest interval, so a spawner has had its turn to fill the gap.
  steps(100);
  EXPECT_EQ(tagged("Deer"), 3);
}

// maxScale is an exclusive upper end: 4 gives 1, 2 or 3, and 2 gives only 1. With 1 the range is
// empty and the copy still gets scale 1, not 0.
struct ScaleCase {
  int max_scale;
  std::set<int> scales;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
  *out << "scales up to " << c.max_scale;
}

class PopulationScale : public Population, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(PopulationScale, CopiesGetAWholeScaleBelowMaxScale) {
  const ScaleCase c = GetParam();
  game::Spawner* s = population(Vec3(0), "Crow", 100);
  // With the template at scale 1, the scale read from a copy is the drawn number itself.
  s->templ->transform().set_local_scale(Vec3(1));
  s->maxScale = c.max_scale;
  // 40 s at about one copy a second gives close to 40 draws, enough for each of the three scales
  // to turn up, and still below the cap of 100.
  steps(2000);
  std::set<int> seen;
  for (const auto& child : s->object().children()) {
    const Vec3 k = child->transform().local_scale();
    EXPECT_EQ(k.x, k.y);
    EXPECT_EQ(k.y, k.z);
    seen.insert(static_cast<int>(k.x));
  }
  EXPECT_GT(s->object().children().size(), 30u);
  EXPECT_EQ(seen, c.scales);
}

INSTANTIATE_TEST_SUITE_P(Scales, PopulationScale,
                         ::testing::Values(ScaleCase{1, {1}}, ScaleCase{2, {1}},
                                           ScaleCase{4, {1, 2, 3}}),
                         [](const auto& info) {
                           return "MaxScale" + std::to_string(info.param.max_scale);
                         });

TEST_F(Population, WithoutATemplateItDoesNothing) {
  game::Spawner* s = population(Vec3(0), "Deer", 3);
  s->templ = nullptr;
  steps(100);
  EXPECT_TRUE(s->object().children().empty());
  EXPECT_EQ(s->count, 0);
}

class PlayerSpawn : public AnimalTest {};

TEST_F(PlayerSpawn, WithoutATemplateItStillLocksTheCursor) {
  point("Spawn", Vec3(0))->add_component<game::PlayerSpawner>();
  steps(1);
  EXPECT_TRUE(rt::input::cursor_locked());
}

TEST_F(PlayerSpawn, SpawnsThePlayerOnceAtTheTemplatesPoseAndAClickLocksAgain) {
  rt::Object* templ = stored_template("Player");
  // The template stands away from the spawner at the origin and is turned by 30 degrees, so the
  // pose found below can only have come from the template.
  templ->transform().set_position(Vec3(4, 1, -2));
  templ->transform().set_rotation(rt::euler(0, 30, 0));
  point("Spawn", Vec3(0))->add_component<game::PlayerSpawner>()->templ = templ;
  // More than one step, so that a spawner which released in every step would be caught by the
  // count.
  steps(3);
  ASSERT_EQ(live("Player"), 1);
  const rt::Object* player = rt::find("Player");
  EXPECT_NEAR(rt::distance(player->transform().position(), Vec3(4, 1, -2)), 0, 1e-5);
  EXPECT_LT(rt::angle(player->transform().rotation(), rt::euler(0, 30, 0)), 0.01f);

  rt::input::set_cursor_locked(false);  // the pause menu, say
  // The lock must stay off until there is a click; a spawner that locked the cursor again in every
  // step would take it away from an open menu.
  steps(2);
  EXPECT_FALSE(rt::input::cursor_locked());
  rt::input::feed_pointer_button(0, true);
  steps(1);
  EXPECT_TRUE(rt::input::cursor_locked());
  rt::input::feed_pointer_button(0, false);
  steps(1);
  // The click only locks the cursor and must not bring out a second player.
  EXPECT_EQ(live("Player"), 1);
}

}  // namespace
