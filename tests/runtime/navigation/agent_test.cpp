// Agents: walking to a destination around obstacles, the path state they report, stopping,
// braking, switching off, time scale 0 and moves made by code.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "runtime/content/content.h"
#include "runtime/core/log.h"
#include "tests/runtime/navigation/nav_fixture.h"

namespace {

using nav_fixture::NavSceneTest;
using rt::Vec3;

// Walks agents over a flat ground with a wall in simulated frames and compares where they end, how
// fast they go and what they report of their path with the known geometry. A test usually loads
// its scene first, which bakes the mesh, then sets destinations, runs frames and looks at the
// result. The LargeCrowd tests add so many agents that each is stepped only every other frame. The
// last test runs no frames: it reads scene text and expects agent settings out of range to be
// refused by name.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Flat ground 60 m across with a wall from x = -10 to 10 along z = 0, 1 m thick and 2 m high.
class WallTest : public NavSceneTest {
 protected:
  // Whatever `more` makes belongs to the scene being loaded: boxes added this way become part of
  // the mesh, and agents made here exist before the mesh does.
  void load_wall(std::function<void()> more = {}) {
    load([more] {
      nav_fixture::flat_ground(60);
      nav_fixture::box("Wall", Vec3(0, 1, 0), Vec3(20, 2, 1));
      if (more) more();
    });
    ASSERT_TRUE(nav->last_bake().ok) << nav->last_bake().error;
  }
  // Inside the wall's footprint grown by `margin`.
  static bool in_wall(Vec3 p, float margin) {
    // Half the wall's 20 by 1 m plus the margin, with height ignored: at a margin of 0.3, z = 0.7
    // is inside and z = 0.9 is not.
    return std::abs(p.x) < 10 + margin && std::abs(p.z) < 0.5f + margin;
  }
  // Runs frames until the agent has stood still for a while; the positions it went through.
  std::vector<Vec3> settle(rt::NavMeshAgent& a, int max_frames = 1500) {
    std::vector<Vec3> walked;
    int still = 0;
    for (int i = 0; i < max_frames && still < 30; ++i) {
      frames(1);
      walked.push_back(a.transform().position());
      // Any movement starts the count over, so a few idle frames while a path is pending do not
      // pass for arrival. At 0.02 s a frame, 30 still frames are 0.6 s and the default limit is 30
      // s; running into the limit ends the loop without a failure.
      still = rt::length(a.velocity()) < 1e-3f ? still + 1 : 0;
    }
    return walked;
  }
  // Near `b` seen from above, and on the ground.
  static void expect_at(Vec3 a, Vec3 b, float tolerance = 0.5f) {
    EXPECT_LT(nav_fixture::flat_distance(a, b), tolerance) << a.x << ", " << a.y << ", " << a.z;
    EXPECT_NEAR(a.y, b.y, 0.1f);
  }
};

TEST_F(WallTest, AnAgentWalksAroundTheWallToADestinationBehindIt) {
  rt::NavMeshAgent* sheep = nullptr;
  load_wall([&] { sheep = agent(Vec3(0, 0, -8)); });
  ASSERT_TRUE(sheep->is_on_mesh());
  ASSERT_TRUE(sheep->set_destination(Vec3(0, 0, 8)));

  const std::vector<Vec3> walked = settle(*sheep);
  EXPECT_LT(sheep->remaining_distance(), 0.5f);
  expect_at(sheep->transform().position(), Vec3(0, 0, 8));
  for (const Vec3& p : walked)
    ASSERT_FALSE(in_wall(p, 0.3f)) << p.x << ", " << p.z;
  // It is 12.5 m to the wall's corner, 1 m along its end and 12.5 m on: 26 m, or about 371 frames
  // at 3.5 m/s. Fewer would mean a short cut.
  EXPECT_GT(walked.size(), 26 / sheep->speed / 0.02f) << "the way round is about 26 m";
}

TEST_F(WallTest, AFoundPathGoesAroundTheWall) {
  load_wall();
  bool complete = false;
  const std::vector<Vec3> corners = rt::nav_find_path(Vec3(0, 0, -8), Vec3(0, 0, 8), &complete);
  EXPECT_TRUE(complete);
  ASSERT_GE(corners.size(), 3u);
  EXPECT_NEAR(corners.front().z, -8, 0.01f);
  EXPECT_NEAR(corners.back().z, 8, 0.01f);
  // Corners clear of the wall do not prove that the lines between them are, so about a hundred
  // points along each segment are tested too.
  for (size_t i = 0; i + 1 < corners.size(); ++i)
    for (float t = 0; t <= 1; t += 0.01f)
      ASSERT_FALSE(in_wall(rt::lerp(corners[i], corners[i + 1], t), 0.3f)) << "segment " << i;
}

TEST_F(WallTest, AnAgentTurnsToFaceWhereItWalks) {
  rt::NavMeshAgent* sheep = nullptr;
  load_wall([&] {
    sheep = agent(Vec3(20, 0, -10));
    sheep->transform().set_rotation(rt::euler(0, 180, 0));  // facing away, towards -z
  });
  sheep->set_destination(Vec3(20, 0, 20));
  frames(100);
  EXPECT_GT(rt::dot(sheep->transform().forward(), Vec3(0, 0, 1)), 0.99f);
  // 120 degrees per second: half a turn takes 1.5 s, so after 0.5 s it has turned about 60.
  sheep->set_destination(Vec3(20, 0, -25));
  frames(25);
  EXPECT_NEAR(rt::angle(sheep->transform().forward(), Vec3(0, 0, 1)), 60, 8);
}

TEST_F(WallTest, ThePathIsPendingFirstThenKnownAndMeasured) {
  rt::NavMeshAgent* sheep = nullptr;
  load_wall([&] { sheep = agent(Vec3(0, 0, -8)); });
  EXPECT_FALSE(sheep->path_pending());
  EXPECT_FALSE(sheep->has_path());
  EXPECT_EQ(sheep->remaining_distance(), kInf);

  // Setting a destination only files the request. Until a frame has worked out the path, the
  // distance stays infinite rather than reading as 0, which would look like arrival.
  ASSERT_TRUE(sheep->set_destination(Vec3(0, 0, 8)));
  EXPECT_TRUE(sheep->path_pending());
  EXPECT_FALSE(sheep->has_path());
  EXPECT_EQ(sheep->remaining_distance(), kInf);
  expect_at(sheep->destination(), Vec3(0, 0, 8), 0.01f);

  // Bounded, so that a path which never comes fails the checks below instead of hanging the test.
  for (int i = 0; i < 10 && sheep->path_pending(); ++i)
    frames(1);
  EXPECT_FALSE(sheep->path_pending());
  EXPECT_TRUE(sheep->has_path());
  const std::vector<Vec3> corners = rt::nav_find_path(sheep->transform().position(), Vec3(0, 0, 8));
  float length = 0;
  // Comparing i + 1 with size() also holds for an empty path, where size() - 1 would wrap round to
  // a huge unsigned number.
  for (size_t i = 0; i + 1 < corners.size(); ++i)
    length += rt::distance(corners[i], corners[i + 1]);
  EXPECT_NEAR(sheep->remaining_distance(), length, 0.5f);
  EXPECT_GT(sheep->remaining_distance(), 20) << "along the path, not straight through the wall";

  sheep->reset_path();
  EXPECT_FALSE(sheep->has_path());
  EXPECT_EQ(sheep->remaining_distance(), kInf);
  settle(*sheep);
  EXPECT_EQ(rt::length(sheep->velocity()), 0);
}

TEST_F(WallTest, ADestinationSetWhileTheSceneLoadsIsWalkedToOnceTheMeshExists) {
  rt::NavMeshAgent* sheep = nullptr;
  load_wall([&] {
    sheep = agent(Vec3(20, 0, -10));
    // There is no mesh yet to check the point against, so the call accepts it and the request
    // stays pending until after the bake.
    EXPECT_TRUE(sheep->set_destination(Vec3(20, 0, 10)));
    EXPECT_TRUE(sheep->path_pending());
  });
  settle(*sheep);
  expect_at(sheep->transform().position(), Vec3(20, 0, 10));
}

TEST_F(WallTest, ADestinationFarFromTheMeshIsRefused) {
  rt::NavMeshAgent* sheep = nullptr;
  load_wall([&] { sheep = agent(Vec3(20, 0, -10)); });
  // The point lies over the ground but 30 m up, so height counts too. A refusal leaves neither a
  // path nor a pending request behind.
  EXPECT_FALSE(sheep->set_destination(Vec3(0, 30, 0)));
  EXPECT_FALSE(sheep->has_path());
  EXPECT_FALSE(sheep->path_pending());
  // Just past the ground's edge is near enough: the point is moved onto the mesh.
  ASSERT_TRUE(sheep->set_destination(Vec3(20, 0, 31)));
  EXPECT_NEAR(sheep->destination().z, 29.25f, 0.35f) << "the ground's edge less a radius";
}

TEST_F(WallTest, AnAgentWalksAsNearAsItCanToADestinationItCannotReach) {
  rt::NavMeshAgent* sheep = nullptr;
  load_wall([&] {
    // A closed pen, 6 m inside, around (-20, 15).
    nav_fixture::box("PenSouth", Vec3(-20, 1, 11.5f), Vec3(8, 2, 1));
    // The north and south walls are 8 m long and reach over the ends of the 6 m side walls, so no
    // gap is left at the corners.
    nav_fixture::box("PenNorth", Vec3(-20, 1, 18.5f), Vec3(8, 2, 1));
    nav_fixture::box("PenWest", Vec3(-23.5f, 1, 15), Vec3(1, 2, 6));
    nav_fixture::box("PenEast", Vec3(-16.5f, 1, 15), Vec3(1, 2, 6));
    sheep = agent(Vec3(-20, 0, -10));
  });
  bool complete = true;
  const std::vector<Vec3> corners =
      rt::nav_find_path(Vec3(-20, 0, -10), Vec3(-20, 0, 15), &complete);
  ASSERT_FALSE(corners.empty());
  EXPECT_FALSE(complete);
  ASSERT_TRUE(sheep->set_destination(Vec3(-20, 0, 15)));
  settle(*sheep);
  EXPECT_TRUE(sheep->has_path());
  // The distance counts to the end of the partial path; to the destination itself at least 3.5 m
  // would be left, as the last check shows.
  EXPECT_LT(sheep->remaining_distance(), 0.5f);
  const Vec3 end = sheep->transform().position();
  expect_at(end, corners.back());
  EXPECT_LT(nav_fixture::flat_distance(end, Vec3(-20, 0, 15)), 6.0f) << "next to the pen";
  EXPECT_FALSE(std::abs(end.x + 20) < 3.5f && std::abs(end.z - 15) < 3.5f) << "not inside it";
}

TEST_F(WallTest, ADisabledAgentStaysPutAndGoesOnWhenEnabledAgain) {
  rt::NavMeshAgent* sheep = nullptr;
  load_wall([&] { sheep = agent(Vec3(20, 0, -10)); });
  sheep->set_destination(Vec3(20, 0, 10));
  frames(20);
  // Switching off takes the agent out of the crowd at once, with no frame in between, and clears
  // its velocity.
  sheep->set_enabled(false);
  EXPECT_EQ(nav->agents_on_mesh(), 0);
  EXPECT_EQ(rt::length(sheep->velocity()), 0);
  const Vec3 stopped = sheep->transform().position();
  // Proves the agent was under way, or staying put afterwards would show nothing.
  EXPECT_GT(stopped.z, -10 + 0.5f);
  frames(100);
  EXPECT_EQ(sheep->transform().position(), stopped);

  // No destination is set again: the one from before must outlast the time switched off.
  sheep->set_enabled(true);
  EXPECT_EQ(nav->agents_on_mesh(), 1);
  settle(*sheep);
  expect_at(sheep->transform().position(), Vec3(20, 0, 10));
}

TEST_F(WallTest, NothingMovesAtTimeScaleZero) {
  rt::NavMeshAgent* sheep = nullptr;
  load_wall([&] { sheep = agent(Vec3(20, 0, -10)); });
  sheep->set_destination(Vec3(20, 0, 10));
  frames(20);
  rt::set_time_scale(0);
  const Vec3 held = sheep->transform().position();
  frames(100);
  EXPECT_EQ(sheep->transform().position(), held);
  rt::set_time_scale(1);
  frames(10);
  EXPECT_GT(sheep->transform().position().z, held.z);
}

TEST_F(WallTest, IsStoppedHoldsTheAgentAndKeepsItsPath) {
  rt::NavMeshAgent* sheep = nullptr;
  load_wall([&] { sheep = agent(Vec3(20, 0, -10)); });
  sheep->set_destination(Vec3(20, 0, 10));
  frames(30);
  sheep->is_stopped = true;
  settle(*sheep);
  const Vec3 held = sheep->transform().position();
  frames(50);
  EXPECT_LT(rt::distance(sheep->transform().position(), held), 1e-3f);
  EXPECT_TRUE(sheep->has_path());
  sheep->is_stopped = false;
  settle(*sheep);
  expect_at(sheep->transform().position(), Vec3(20, 0, 10));
}

// How an agent is asked to stop, and where it must come to rest.
struct StopCase {
  const char* name;
  float stopping_distance;
  bool auto_braking;
};

void PrintTo(const StopCase& c, std::ostream* out) {
  *out << c.name;
}

class StoppingTest : public WallTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StoppingTest, TheAgentComesToRestAtTheStoppingDistance) {
  rt::NavMeshAgent* sheep = nullptr;
  load_wall([&] { sheep = agent(Vec3(20, 0, -20)); });
  sheep->stopping_distance = GetParam().stopping_distance;
  sheep->auto_braking = GetParam().auto_braking;
  sheep->set_destination(Vec3(20, 0, 10));
  settle(*sheep);
  // A stopping distance of 0 is held to 0.05 m. For 2 m the agent must rest with 1.85 to 2.01 m
  // left when braking and 1.9 to 2.01 m without; for 0 the lower bound is negative and so excludes
  // nothing.
  const float rest = std::max(GetParam().stopping_distance, 0.05f);
  EXPECT_LE(sheep->remaining_distance(), rest + 0.01f);
  EXPECT_GE(sheep->remaining_distance(), rest - (GetParam().auto_braking ? 0.15f : 0.1f));
  EXPECT_NEAR(sheep->transform().position().z, 10 - sheep->remaining_distance(), 0.05f);
  const Vec3 rested = sheep->transform().position();
  frames(100);
  EXPECT_LT(rt::distance(sheep->transform().position(), rested), 1e-3f) << "no creeping on";
}

INSTANTIATE_TEST_SUITE_P(Cases, StoppingTest,
                         ::testing::Values(StopCase{"AtTheDestination", 0, true},
                                           StopCase{"TwoMetresShort", 2, true},
                                           StopCase{"FourMetresShort", 4, true},
                                           StopCase{"TwoMetresShortWithoutBraking", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallTest, AutoBrakingSlowsTheAgentBeforeTheDestination) {
  rt::NavMeshAgent* braking = nullptr;
  rt::NavMeshAgent* rushing = nullptr;
  load_wall([&] {
    braking = agent(Vec3(15, 0, -20), "Braking");
    rushing = agent(Vec3(25, 0, -20), "Rushing");
  });
  // At 2 m/s² braking from 3.5 m/s takes about 3 m.
  braking->acceleration = rushing->acceleration = 2;
  rushing->auto_braking = false;
  braking->set_destination(Vec3(15, 0, 10));
  rushing->set_destination(Vec3(25, 0, 10));
  // 0 marks a speed not taken yet; the loop ends early once both are. Each is read in the first
  // frame with less than 1.5 m left, and the infinite distance of a pending path cannot trigger
  // it.
  float braking_speed = 0, rushing_speed = 0;
  for (int i = 0; i < 1000 && (braking_speed == 0 || rushing_speed == 0); ++i) {
    frames(1);
    if (rushing_speed == 0 && rushing->remaining_distance() < 1.5f)
      rushing_speed = rt::length(rushing->velocity());
    if (braking_speed == 0 && braking->remaining_distance() < 1.5f)
      braking_speed = rt::length(braking->velocity());
  }
  EXPECT_GT(rushing_speed, 0.9f * rushing->speed);
  // Slowing evenly at 2 m/s² to stop at the end, an agent has sqrt(2 * 2 * 1.5), about 2.45 m/s,
  // with 1.5 m to go: 0.7 of full speed, between the two bounds.
  EXPECT_LT(braking_speed, 0.8f * braking->speed);
  EXPECT_GT(braking_speed, 0.1f * braking->speed);
}

TEST_F(WallTest, TheObjectRidesBaseOffsetAboveTheMesh) {
  rt::NavMeshAgent* bear = nullptr;
  load_wall([&] { bear = agent(Vec3(20, 0.9f, -10), "Bear"); });
  bear->base_offset = 0.9f;
  bear->set_destination(Vec3(20, 0, 0));
  settle(*bear);
  expect_at(bear->transform().position(), Vec3(20, 0.9f, 0));
  // The destination is a point on the mesh and is reported without the offset; only the object is
  // raised.
  expect_at(bear->destination(), Vec3(20, 0, 0), 0.01f);
}

TEST_F(WallTest, AnAgentMovedByCodeWalksOnFromWhereItWasPut) {
  rt::NavMeshAgent* sheep = nullptr;
  load_wall([&] { sheep = agent(Vec3(20, 0, -10)); });
  sheep->set_destination(Vec3(20, 0, 10));
  frames(20);
  sheep->transform().set_position(Vec3(-20, 0, 5));
  // One frame's walk is at most 0.07 m, so 0.2 m shows that the agent was not pulled back to its
  // old place.
  frames(1);
  expect_at(sheep->transform().position(), Vec3(-20, 0, 5), 0.2f);
  settle(*sheep);
  expect_at(sheep->transform().position(), Vec3(20, 0, 10));
}

// More agents than step every frame, in rows south of the wall, each sent 6 m north.
class LargeCrowd : public WallTest {
 protected:
  // Agents stand 28 to a row, 2 m apart: number 40 starts at (-3, 0, -25). All are sent the same
  // way, so they need not cross each other, and ten frames pass so that they are walking when a
  // test begins.
  void SetUp() override {
    WallTest::SetUp();
    load_wall([this] {
      for (int i = 0; i < rt::Navigation::kEveryFrameAgents + 20; ++i)
        herd.push_back(
            agent(Vec3(-27 + 2 * (i % 28), 0, -27 + 2 * (i / 28)), "Sheep" + std::to_string(i)));
    });
    for (rt::NavMeshAgent* a : herd)
      a->set_destination(a->transform().position() + Vec3(0, 0, 6));
    frames(10);
  }
  std::vector<rt::NavMeshAgent*> herd;
};

TEST_F(LargeCrowd, StepsEveryOtherFrameWhileEachAnimalMovesEveryFrame) {
  rt::NavMeshAgent& sheep = *herd[40];
  int crowd_steps = 0;
  for (int i = 0; i < 10; ++i) {
    const Vec3 before = sheep.transform().position();
    const float left = sheep.remaining_distance();
    frames(1);
    const float walked = rt::distance(sheep.transform().position(), before);
    EXPECT_NEAR(walked, rt::length(sheep.velocity()) * 0.02f, 0.02f) << "frame " << i;
    EXPECT_GT(walked, 0.01f) << "frame " << i;
    // The remaining distance changes only when the crowd steps this agent, so an exact comparison
    // counts the steps, while the movement checked above must show in the frames between as well.
    if (sheep.remaining_distance() != left) ++crowd_steps;
  }
  EXPECT_EQ(crowd_steps, 5);
}

// Frames in which each of the two agents' crowd step showed (its remaining distance changed).
std::vector<std::pair<bool, bool>> steps_seen(rt::NavMeshAgent& a, rt::NavMeshAgent& b,
                                              const std::function<void()>& frame) {
  std::vector<std::pair<bool, bool>> seen;
  for (int i = 0; i < 10; ++i) {
    const float left_a = a.remaining_distance(), left_b = b.remaining_distance();
    frame();
    seen.emplace_back(a.remaining_distance() != left_a, b.remaining_distance() != left_b);
  }
  return seen;
}

TEST_F(LargeCrowd, EachFrameStepsOneHalfOfTheCrowd) {
  for (const auto& [a, b] : steps_seen(*herd[0], *herd[1], [this] { frames(1); }))
    EXPECT_NE(a, b) << "neighbours in the crowd's order step on alternate frames";
}

TEST_F(LargeCrowd, AgentsOfTheTwoHalvesStillKeepApart) {
  // Head on, one from each half: each meets the other standing as it last stepped.
  rt::NavMeshAgent* north = agent(Vec3(15, 0, 20), "North");
  rt::NavMeshAgent* south = agent(Vec3(15, 0, 4), "South");
  north->set_destination(Vec3(15, 0, 4));
  south->set_destination(Vec3(15, 0, 20));
  // The paths must be known before steps_seen is called: a distance still infinite would not
  // change from frame to frame.
  frames(4);
  float closest = 100;
  const auto frame = [&] {
    frames(1);
    closest = std::min(closest,
                       rt::distance(north->transform().position(), south->transform().position()));
  };
  const auto seen = steps_seen(*north, *south, frame);
  ASSERT_NE(seen[0].first, seen[0].second) << "the two are meant to be in different halves";
  for (int i = 0; i < 600; ++i)
    frame();
  EXPECT_GT(closest, 0.8f) << "two radii are 1 m";
  expect_at(north->transform().position(), Vec3(15, 0, 4), 0.3f);
  expect_at(south->transform().position(), Vec3(15, 0, 20), 0.3f);
}

TEST_F(LargeCrowd, AMoveByCodeBetweenStepsIsFollowed) {
  for (int i = 0; i < 2; ++i) {  // one frame with a step of the crowd, one without
    rt::NavMeshAgent& sheep = *herd[i];
    // Two frames are checked, since each agent is stepped in just one of them; walking on covers
    // at most 0.14 m, within the 0.2 m allowed.
    const Vec3 put(-20 + 2 * i, 0, 10);
    sheep.transform().set_position(put);
    frames(1);
    expect_at(sheep.transform().position(), put, 0.2f);
    frames(1);
    expect_at(sheep.transform().position(), put, 0.2f);
  }
}

TEST_F(WallTest, AnAgentOffTheMeshWaitsUntilWarpedOntoIt) {
  load_wall();
  // Set up before the agent is made, because the warning is expected before any frame is run.
  rt::LogCapture log;
  rt::NavMeshAgent* lost = agent(Vec3(100, 0, 100), "Lost");
  EXPECT_FALSE(lost->is_on_mesh());
  EXPECT_EQ(log.count("Lost: NavMeshAgent is not near the walkable mesh"), 1);
  EXPECT_FALSE(lost->set_destination(Vec3(0, 0, 8)));
  frames(10);
  EXPECT_EQ(log.count("not near the walkable mesh"), 1) << "said once";
  EXPECT_EQ(lost->transform().position(), Vec3(100, 0, 100));

  EXPECT_TRUE(lost->warp(Vec3(20, 0.3f, -10)));
  EXPECT_TRUE(lost->is_on_mesh());
  expect_at(lost->transform().position(), Vec3(20, 0, -10), 0.01f);
  // A failed warp does not keep the old place on the mesh: the agent is off it afterwards.
  EXPECT_FALSE(lost->warp(Vec3(100, 0, 100)));
  EXPECT_FALSE(lost->is_on_mesh());
}

TEST_F(WallTest, AgentsLeaveTheCrowdWhenTheirObjectGoes) {
  rt::NavMeshAgent* sheep = nullptr;
  load_wall([&] {
    sheep = agent(Vec3(20, 0, -10));
    agent(Vec3(-20, 0, -10), "Goat");
  });
  EXPECT_EQ(nav->agents_on_mesh(), 2);
  rt::destroy(&sheep->object());
  frames(1);
  EXPECT_EQ(nav->agents_on_mesh(), 1);
  // Destroying is given a frame to take effect; switching the object off must count at once.
  rt::find("Goat")->set_active(false);
  EXPECT_EQ(nav->agents_on_mesh(), 0);
  frames(2);
}

TEST_F(WallTest, AFullCrowdLeavesLaterAgentsOut) {
  // The engine is handed plain pointers, so the old system is taken out before it is destroyed.
  // The new one, with room for two agents, must join before the scene loads.
  engine->remove_system(nav.get());
  nav.reset();
  nav = std::make_unique<rt::Navigation>(2);
  nav->set_cache_dir(cache.path());
  engine->add_system(nav.get());
  load_wall([&] {
    for (int i = 0; i < 3; ++i)
      agent(Vec3(-20 + 5 * i, 0, -10), "Sheep" + std::to_string(i));
  });
  EXPECT_EQ(nav->agents_on_mesh(), 2);
  // Places go in the order the agents were made, so the third is the one left out.
  EXPECT_FALSE(rt::find("Sheep2")->get_component<rt::NavMeshAgent>()->is_on_mesh());
}

}  // namespace

namespace {

// Agent settings the crowd cannot take (a radius of 1000 m hung the mission inside the crowd's
// neighbour grid) stop the load with one line naming the object and the setting.
TEST_F(NavSceneTest, ContentRefusesAgentSettingsTheCrowdCannotTake) {
  struct Case {
    std::string fields;
    std::string says;
  };
  const std::vector<Case> cases = {
      {R"("radius": 1000)", "NavMeshAgent: radius 1000"},
      {R"("radius": 1e9)", "NavMeshAgent: radius"},
      {R"("radius": 0)", "NavMeshAgent: radius 0"},
      {R"("height": -1)", "NavMeshAgent: height -1"},
      {R"("speed": 1e30)", "NavMeshAgent: speed and acceleration"},
  };
  for (const Case& c : cases) {
    const std::string text =
        R"({"objects": [{"name": "Deer", "components": [{"type": "NavMeshAgent", )" + c.fields +
        "}]}]}";
    rt::Scene scene;
    std::string error;
    EXPECT_FALSE(rt::read_scene_text(text, "scenes/agent.json", scene, error)) << c.fields;
    EXPECT_NE(error.find("content/scenes/agent.json: Deer: " + c.says), std::string::npos)
        << c.fields << ": " << error;
  }
  // A radius of 1.5 is taken, which shows that the cases above fail for their values and not for
  // setting the field at all.
  rt::Scene scene;
  std::string error;
  EXPECT_TRUE(rt::read_scene_text(
      R"({"objects": [{"name": "Deer", "components": [{"type": "NavMeshAgent", "radius": 1.5}]}]})",
      "scenes/agent.json", scene, error))
      << error;
}

}  // namespace
