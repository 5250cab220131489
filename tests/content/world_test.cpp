// The land of both mission scenes as the game loads it: one height map for the eye, the physics and
// the animals' paths; starts and targets on that ground; the skies each set-up ends with; and a
// protected camp part that breaks apart when it dies.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "animals/agant_move.h"
#include "animals/attacking.h"
#include "animals/bot.h"
#include "animals/idle_walk.h"
#include "animals/population_spawner.h"
#include "animals/random_petroling.h"
#include "animals/timed_spawner.h"
#include "app/game_types.h"
#include "missions/game_manager.h"
#include "missions/main_menu.h"
#include "runtime/animation/animation.h"
#include "runtime/audio/audio_source.h"
#include "runtime/content/content.h"
#include "runtime/core/asset.h"
#include "runtime/core/engine.h"
#include "runtime/navigation/navigation.h"
#include "runtime/physics/colliders.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/rigid_body.h"
#include "runtime/prefs/prefs.h"
#include "runtime/render/light.h"
#include "runtime/render/particle_system.h"
#include "runtime/render/render_settings.h"
#include "runtime/render/terrain_renderer.h"
#include "targets/receivers.h"
#include "tests/fixtures/temp_folder.h"

namespace {

using fixtures::TempFolder;
using game::MainMenu;

// One mission scene and the valley it is built on.
struct Land {
  // The scene number and the valley name must belong together, as the tests build the names of the
  // terrain files from the valley.
  int scene;
  const char* valley;
};

void PrintTo(const Land& land, std::ostream* os) {
  *os << land.valley;
}

// These are statics, so they outlive the engine and the scene. They are reset both before and
// after each test, or one test's mission choice would steer the next test's scene.
void reset_menu() {
  MainMenu::isorinary = MainMenu::iselite_m = false;
  MainMenu::lvlcount = MainMenu::EliteCount = 0;
  game::GameManager::isfailed = false;
}

// The game's content in a real engine with physics, navigation and particles, as a run has them.
class World : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { nav_cache = new TempFolder("tundra-world-nav"); }
  static void TearDownTestSuite() {
    delete nav_cache;
    nav_cache = nullptr;
  }

  // The order matters: the component types are registered, the store is set and the scene list is
  // read before the engine can build a scene that depends on them.
  void SetUp() override {
    // As the game does: $TUNDRA_CONTENT names another content folder.
    if (const char* folder = std::getenv("TUNDRA_CONTENT"); folder && *folder)
      rt::set_content_root(folder);
    register_game_types();
    reset_menu();
    store = std::make_unique<rt::Prefs>((prefs_folder.path() / "prefs.json").string());
    rt::set_prefs(store.get());
    ASSERT_TRUE(rt::load_scene_list());
    engine = std::make_unique<rt::Engine>();
    navigation = std::make_unique<rt::Navigation>();
    // One bake per valley for the whole suite: later loads of the same land read the cache.
    navigation->set_cache_dir(nav_cache->path());
    // The casts give the three pointers one common type, which the braced list needs. The engine
    // gets plain pointers, so the systems stay owned by the fixture.
    for (rt::System* s : {static_cast<rt::System*>(&physics), static_cast<rt::System*>(&particles),
                          static_cast<rt::System*>(navigation.get())})
      engine->add_system(s);
    engine->set_scene_builder(rt::build_scene);
  }
  void TearDown() override {
    // The engine and its scene go while the systems and the store they use still exist; only then
    // are navigation and the global store pointer let go.
    engine.reset();
    navigation.reset();
    rt::set_prefs(nullptr);
    reset_menu();
  }

  // Loads the scene and runs its first frames.
  void load(int scene, int frames = 3) {
    engine->load_scene(scene);
    // Builds the scene now instead of in the first frame. A failed build is caught here, and with
    // frames = 0 a test sees the objects as the content set them, before any update has run.
    engine->apply_scene_request();
    ASSERT_FALSE(engine->scene_failed());
    run(frames);
  }
  void run(int frames, double dt = 0.02) {
    for (int i = 0; i < frames; ++i)
      engine->run_frame(dt);
  }
  rt::Object* at(const std::string& path) { return rt::find_by_path(engine->scene(), path); }
  // The map is taken from the collider, so the tests measure against the ground that physics uses.
  const rt::HeightMap& ground_heights() {
    rt::Object* ground = at("Ground");
    EXPECT_NE(ground, nullptr);
    return *ground->get_component<rt::TerrainCollider>()->heightmap;
  }
  static nlohmann::json points(const Land& land) {
    std::ifstream in(rt::content_path(std::string("terrain/") + land.valley + "_points.json"));
    return nlohmann::json::parse(in);
  }
  static rt::Vec3 vec(const nlohmann::json& p) { return {p[0], p[1], p[2]}; }

  // Static because the test framework makes a new fixture object for each test, while the baked
  // meshes have to last for the whole suite.
  static inline TempFolder* nav_cache = nullptr;
  TempFolder prefs_folder{"tundra-world-prefs"};
  std::unique_ptr<rt::Prefs> store;
  rt::PhysicsWorld physics;
  rt::ParticleSystem particles;
  std::unique_ptr<rt::Navigation> navigation;
  std::unique_ptr<rt::Engine> engine;
};

class EachLand : public World, public ::testing::WithParamInterface<Land> {};

TEST_P(EachLand, TheEyeAndThePhysicsShareOneHeightMapAndTheHorizonIsOnlySeen) {
  load(GetParam().scene);
  rt::Object* ground = at("Ground");
  ASSERT_NE(ground, nullptr);
  const auto* renderer = ground->get_component<rt::TerrainRenderer>();
  const auto* collider = ground->get_component<rt::TerrainCollider>();
  ASSERT_TRUE(renderer && collider);
  ASSERT_TRUE(renderer->heightmap);
  // Compares the shared objects themselves, not their contents: two equal copies of the map would
  // fail.
  EXPECT_EQ(renderer->heightmap.shared(), collider->heightmap.shared());
  EXPECT_EQ(renderer->heightmap.path(), std::string("terrain/") + GetParam().valley + ".json");
  // The ground has to sit at the origin, because the tests here pass world x and z straight to
  // height_at.
  EXPECT_EQ(ground->transform().position(), rt::Vec3(0));

  rt::Object* horizon = at("Horizon");
  ASSERT_NE(horizon, nullptr);
  EXPECT_NE(horizon->get_component<rt::TerrainRenderer>(), nullptr);
  EXPECT_TRUE(horizon->get_components<rt::Collider>().empty());
}

TEST_P(EachLand, ARayDownAtEveryStartMeetsTheGroundAtTheHeightMapsHeight) {
  load(GetParam().scene);
  // The player's own body would stop the ray before it reached the ground. The frame after this
  // lets the change take effect before any ray is cast.
  at("Player")->set_active(false);  // it stands on the first start
  run(1);
  const rt::HeightMap& map = ground_heights();
  rt::Object* starts = at("StartPoints");
  ASSERT_NE(starts, nullptr);
  ASSERT_FALSE(starts->children().empty());
  for (const auto& child : starts->children()) {
    const rt::Object* start = child.get();
    const rt::Vec3 p = start->transform().position();
    const float ground = map.height_at(p.x, p.z);
    // The ray starts 40 m above the expected ground and is 100 m long, so it would still find
    // ground up to 60 m too low. The height check then reports the error as a distance, not as a
    // miss.
    const auto hit = rt::raycast(rt::Vec3(p.x, ground + 40, p.z), rt::Vec3(0, -1, 0), 100);
    ASSERT_TRUE(hit) << start->name();
    // The first thing hit must be the ground itself, so a rock or a roof over a start fails here.
    EXPECT_EQ(hit->object, at("Ground")) << start->name() << " met " << hit->object->path();
    EXPECT_NEAR(hit->point.y, ground, 0.05f) << start->name();
    EXPECT_NEAR(p.y, ground, 0.1f) << start->name() << ": the player starts on the ground";
  }
}

TEST_P(EachLand, PathsBetweenAnimalPointsRunOnTheGroundThePlayerSees) {
  load(GetParam().scene);
  const rt::HeightMap& map = ground_heights();
  const nlohmann::json spots = points(GetParam())["animal_points"];
  ASSERT_GE(spots.size(), 2u);
  // From the first spot to every other: the walks cross the whole floor.
  const rt::Vec3 from = vec(spots[0]);
  // Testing from one spot is enough to show that all are connected: if spot 0 reaches A and B,
  // they can be joined through it. For 10 spots that takes 9 searches instead of 45.
  for (size_t i = 1; i < spots.size(); ++i) {
    bool complete = false;
    const std::vector<rt::Vec3> path = rt::nav_find_path(from, vec(spots[i]), &complete);
    ASSERT_FALSE(path.empty()) << "to spot " << i;
    EXPECT_TRUE(complete) << "to spot " << i;
    // The navigation mesh only approximates the height map, so its corners may be up to half a
    // metre off. The stretches between corners are not measured.
    for (const rt::Vec3& corner : path)
      EXPECT_NEAR(corner.y, map.height_at(corner.x, corner.z), 0.5f) << "to spot " << i;
  }
}

// Every object below `root` (inactive ones too), depth first.
void for_each_below(rt::Object& root, const std::function<void(rt::Object&)>& visit) {
  // `root` itself is not visited. The walk goes over the live child lists, so `visit` must not add
  // or remove children.
  for (const auto& child : root.children()) {
    visit(*child);
    for_each_below(*child, visit);
  }
}

TEST_P(EachLand, EveryMissionsAnimalsStandOnTheGroundOrFlyAboveIt) {
  load(GetParam().scene);
  const rt::HeightMap& map = ground_heights();
  rt::Object* missions = at("Missions");
  ASSERT_NE(missions, nullptr);
  int animals = 0;
  for_each_below(*missions, [&](rt::Object& target) {
    // Health is what marks a target here; path points, spawners and other helpers without it are
    // passed over.
    if (!target.get_component<game::Health>()) return;
    // An animal's origin is at its feet; crows and the drone keep to the air.
    const rt::Vec3 p = target.transform().position();
    const float above = p.y - map.height_at(p.x, p.z);
    if (target.compare_tag("Crow") || target.get_component<game::Bot>()) {
      EXPECT_GT(above, 4.0f) << target.path();
    } else {
      EXPECT_NEAR(above, 0, 0.05f) << target.path();
    }
    ++animals;
  });
  // Without this count the test would pass on a scene where no target was found at all.
  EXPECT_GT(animals, 0);
}

TEST_P(EachLand, EveryProtectedPartOfTheCampIsDirtWithItsOwnCollider) {
  // No frames are run, so the camp is examined as the content built it.
  load(GetParam().scene, 0);
  rt::Object* camp = at("Camp");
  ASSERT_NE(camp, nullptr);
  int protected_parts = 0;
  for (const auto& child : camp->children()) {
    const rt::Object* part = child.get();
    // The Failed component is what makes a camp part protected; other parts may lack the tag, the
    // collider and the debris.
    if (!part->get_component<game::Failed>()) continue;
    ++protected_parts;
    EXPECT_TRUE(part->compare_tag("Dirt")) << part->path();
    EXPECT_FALSE(part->get_components<rt::Collider>().empty()) << part->path();
    EXPECT_TRUE(part->get_component<game::Failed>()->destroyEffect) << part->path();
  }
  EXPECT_GE(protected_parts, 4);
}

// The valley's name becomes part of the test's name, where the framework allows letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Valleys, EachLand,
                         ::testing::Values(Land{2, "ordinary_valley"}, Land{3, "elite_valley"}),
                         [](const auto& info) { return std::string(info.param.valley); });

// Every mission of a track, as its scene holds it.
struct Track {
  int scene;
  const char* name;
  size_t missions;
};

void PrintTo(const Track& track, std::ostream* os) {
  *os << track.name;
}

class EachTrack : public World, public ::testing::WithParamInterface<Track> {
 protected:
  // A function that returns a value cannot use the fatal asserts, so a missing manager is recorded
  // with EXPECT.
  game::GameManager& manager() {
    auto* gm = rt::find("GameManager")->get_component<game::GameManager>();
    EXPECT_NE(gm, nullptr);
    return *gm;
  }
  // The targets that can die in a mission's content: animals and the drone, and what its
  // spawners release (a population spawner's supply never ends).
  static int killable(rt::Object& content) {
    // `spawner` and `Spawner` are two different types. The first releases a set number, which is
    // added; the second has no end, and 1000 stands in for that. Three animals and a `spawner` of
    // 5, for example, make 8.
    int n = 0;
    for_each_below(content, [&n](rt::Object& o) {
      if (o.get_component<game::Health>()) ++n;
      if (const auto* s = o.get_component<game::spawner>()) n += s->number;
      if (o.get_component<game::Spawner>()) n += 1000;
    });
    return n;
  }
  // The mission's own point named "path", if it has one.
  static rt::Object* path_of(rt::Object& content) {
    // Null if the mission has no such point. If there were several, the last one found would be
    // returned.
    rt::Object* path = nullptr;
    for_each_below(content, [&path](rt::Object& o) {
      if (o.name() == "path") path = &o;
    });
    return path;
  }
  // A walk on the mesh from `from` that ends within `reach` metres of `to`.
  static ::testing::AssertionResult walks(rt::Vec3 from, rt::Vec3 to, float reach) {
    // The flag for a complete path is not asked for, because a walk that stops short can still be
    // good enough. What counts is how far its last corner lies from the goal.
    const std::vector<rt::Vec3> corners = rt::nav_find_path(from, to, nullptr);
    if (corners.empty()) return ::testing::AssertionFailure() << "no walk at all";
    const rt::Vec3 end = corners.back();
    // The gap is measured flat, with height left out, so a point placed above or below the mesh
    // does not count as out of reach.
    const float gap = rt::length(rt::Vec3(end.x - to.x, 0, end.z - to.z));
    if (gap > reach) return ::testing::AssertionFailure() << "the walk ends " << gap << " m short";
    return ::testing::AssertionSuccess();
  }
};

TEST_P(EachTrack, EveryPerMissionArrayHasAnEntryForEveryMission) {
  load(GetParam().scene, 0);
  game::GameManager& gm = manager();
  const size_t n = GetParam().missions;
  // The arrays run in parallel, with one index picking the same mission in each. A short list or
  // an empty entry would leave that mission without its content, camera, position or text. The
  // size is asserted first because the loop indexes by it.
  for (const auto* list : {&gm.lvls, &gm.cams, &gm.lvlpos, &gm.mission_statment}) {
    ASSERT_EQ(list->size(), n);
    for (size_t i = 0; i < n; ++i)
      EXPECT_TRUE((*list)[i]) << "entry " << i;
  }
  EXPECT_EQ(gm.totalenemy.size(), n);
  ASSERT_EQ(gm.environment.size(), 2u);
  EXPECT_TRUE(gm.environment[0] && gm.environment[1]);
  ASSERT_EQ(gm.Guns.size(), 7u);
  for (const auto& gun : gm.Guns)
    EXPECT_TRUE(gun);
  EXPECT_TRUE(gm.anim) << "the objective's \"Take 001\" has nothing to play";
  // An Animation component alone is not enough; it must also hold the clip that is looked up by
  // this name.
  for (size_t i = 0; i < n; ++i) {
    auto* intro = gm.cams[i]->get_component<rt::Animation>();
    ASSERT_NE(intro, nullptr) << "camera " << i;
    EXPECT_NE(intro->find_clip("Take 001"), nullptr) << "camera " << i << " has no fly-over";
  }
}

TEST_P(EachTrack, EveryMissionCanSupplyTheTargetsItsTotalAsksFor) {
  load(GetParam().scene, 0);
  game::GameManager& gm = manager();
  for (size_t i = 0; i < gm.lvls.size(); ++i) {
    EXPECT_GT(gm.totalenemy[i], 0) << "mission " << i;
    // A mission that asks for more kills than its content can supply could never be finished.
    EXPECT_LE(gm.totalenemy[i], killable(*gm.lvls[i])) << "mission " << i;
  }
}

TEST_P(EachTrack, EveryWalkingAnimalCanReachItsMissionsPathOnTheMesh) {
  load(GetParam().scene, 0);
  // Fatal, since without a good mesh each walk below would fail for the same reason.
  ASSERT_TRUE(navigation->last_bake().ok);
  game::GameManager& gm = manager();
  for (size_t i = 0; i < gm.lvls.size(); ++i) {
    rt::Object& content = *gm.lvls[i];
    rt::Object* path = path_of(content);
    // The path point is required only once something in the mission walks, so a mission without
    // walkers may do without one. The assert leaves this lambda alone, and the remaining objects
    // are still checked.
    const auto reach_path = [&](rt::Object& walker, float reach) {
      ASSERT_NE(path, nullptr) << walker.path() << " walks, but mission " << i
                               << " has no \"path\"";
      EXPECT_TRUE(walks(walker.transform().position(), path->transform().position(), reach))
          << walker.path();
    };
    for_each_below(content, [&](rt::Object& o) {
      // Predators fail the mission 10 m short of the point; the rest must enter its zone.
      if (o.get_component<game::Attacking>()) reach_path(o, 9);
      if (o.get_component<game::Idle_Walk>() || o.get_component<game::agantMove>())
        reach_path(o, 3);
      // The walks start from the places where the animals are released, not from the spawner
      // object. Empty entries are skipped here.
      if (const auto* s = o.get_component<game::spawner>())
        for (const auto& spot : s->pos)
          if (spot) reach_path(*spot, 9);
      if (o.get_component<game::Spawner>()) reach_path(o, 3);
      // A patrolling animal is tested against its own points instead of the mission's path, each
      // time from where it stands at the start, and has to come within 1 m.
      if (const auto* patrol = o.get_component<game::RandomPetroling>()) {
        for (const auto& point : patrol->points) {
          EXPECT_TRUE(walks(o.transform().position(), point->transform().position(), 1.0f))
              << o.path() << " to " << point->path();
        }
      }
    });
  }
}

TEST_P(EachTrack, EverySpawnerHasItsTemplatesAndEverySoundItsClip) {
  load(GetParam().scene, 0);
  game::GameManager& gm = manager();
  for (size_t i = 0; i < gm.lvls.size(); ++i)
    for_each_below(*gm.lvls[i], [&](rt::Object& o) {
      if (const auto* s = o.get_component<game::spawner>()) {
        // At least four templates and two release points, with each template set: an empty one
        // would leave the spawner nothing to copy.
        EXPECT_GE(s->animals.size(), 4u) << o.path();
        for (const auto& t : s->animals)
          EXPECT_TRUE(t) << o.path();
        EXPECT_GE(s->pos.size(), 2u) << o.path();
        EXPECT_TRUE(s->getready) << o.path();
      }
      if (const auto* s = o.get_component<game::Spawner>()) {
        EXPECT_TRUE(s->templ) << o.path();
      }
    });
  // Goes through the whole scene, unlike the loop above, so sounds on the player, the camp or the
  // menus are covered as well.
  engine->scene().for_each_object([](rt::Object& o) {
    for (const auto* source : o.get_components<rt::AudioSource>())
      EXPECT_TRUE(source->clip) << o.path();
  });
}

// The last number is how many missions the track has. It must change together with the content
// when a mission is added or removed.
INSTANTIATE_TEST_SUITE_P(Tracks, EachTrack,
                         ::testing::Values(Track{2, "Ordinary", 13}, Track{3, "Elite", 11}),
                         [](const auto& info) { return std::string(info.param.name); });

// What a mission's set-up leaves on: which sky lights the scene and which snow falls.
struct Weather {
  // Picks the track: true sets the elite flag and counter and loads scene 3, false the ordinary
  // ones and scene 2.
  bool elite;
  int mission;
  const char* sky;  // the Environment child whose light and fog are in force
  bool snowfall;
  bool snowstorm;
};

void PrintTo(const Weather& w, std::ostream* os) {
  *os << (w.elite ? "elite:" : "ordinary:") << w.mission;
}

class EachWeather : public World, public ::testing::WithParamInterface<Weather> {};

TEST_P(EachWeather, TheSetUpEndsWithItsSkyFirstAndItsSnowOn) {
  const Weather& w = GetParam();
  (w.elite ? MainMenu::iselite_m : MainMenu::isorinary) = true;
  (w.elite ? MainMenu::EliteCount : MainMenu::lvlcount) = w.mission;
  // The menu statics must be set before this, because the mission's set-up reads them during the
  // first frames.
  load(w.elite ? 3 : 2);
  rt::Object* sky = at(std::string("Environment/") + w.sky);
  ASSERT_NE(sky, nullptr);
  EXPECT_EQ(rt::sun(), sky->get_component<rt::Light>());
  ASSERT_FALSE(rt::RenderSettings::enabled().empty());
  // Several skies can have their settings enabled at once; the first in the list is the one in
  // force. The sun and the fog distance must come from that same sky, or light and haze would not
  // match.
  EXPECT_EQ(rt::RenderSettings::enabled().front(), sky->get_component<rt::RenderSettings>());
  EXPECT_EQ(rt::current_environment().fog_end, sky->get_component<rt::RenderSettings>()->fog_end);
  // Reads the object's own switch, so the result does not depend on whether its parents are
  // active.
  EXPECT_EQ(at("Player/Snowfall")->active_self(), w.snowfall);
  EXPECT_EQ(at("Player/Snowstorm")->active_self(), w.snowstorm);
}

// The cases cover each snow state: none, snowfall alone, snowstorm alone, and both together in
// elite mission 8.
INSTANTIATE_TEST_SUITE_P(Missions, EachWeather,
                         ::testing::Values(Weather{false, 0, "Morning", false, false},
                                           Weather{false, 1, "Dusk", true, false},
                                           Weather{false, 10, "AltSky", false, true},
                                           Weather{false, 12, "AltSky", false, true},
                                           Weather{true, 0, "Morning", true, false},
                                           Weather{true, 8, "AltSky", true, true}),
                         [](const auto& info) {
                           // Gives names such as "Ordinary10" and "Elite8", which must be unique
                           // and free of the colon that PrintTo writes.
                           return std::string(info.param.elite ? "Elite" : "Ordinary") +
                                  std::to_string(info.param.mission);
                         });

// The positions of the debris' loose pieces.
std::vector<rt::Vec3> piece_positions(rt::Object& debris) {
  // Takes direct children with a rigid body and leaves out the rest, such as effects that do not
  // fall.
  std::vector<rt::Vec3> out;
  for (const auto& piece : debris.children())
    if (piece->get_component<rt::RigidBody>()) out.push_back(piece->transform().position());
  return out;
}

// The mean distance of points from their middle.
float spread(const std::vector<rt::Vec3>& points) {
  // Needs at least one point, as it divides by their number. Two points 2 m apart have their
  // middle 1 m from each, so the result is 1.
  rt::Vec3 middle(0);
  for (const rt::Vec3& p : points)
    middle += p / static_cast<float>(points.size());
  float sum = 0;
  for (const rt::Vec3& p : points)
    sum += rt::length(p - middle);
  return sum / static_cast<float>(points.size());
}

TEST_F(World, ADestroyedCabinFailsTheMissionAndBreaksIntoPiecesThatScatterAndGo) {
  load(2);
  rt::Object* cabin = rt::find("Cabin");
  ASSERT_NE(cabin, nullptr);
  // Copied before the damage, because the cabin is gone by the time the debris is compared with
  // it.
  const rt::Vec3 where = cabin->transform().position();
  cabin->get_component<game::Failed>()->ReduceHealth(1000);
  // The failure is set inside ReduceHealth, before another frame runs. The swap of cabin for
  // debris is looked at only after the next frame.
  EXPECT_TRUE(game::GameManager::isfailed);
  run(1);
  EXPECT_EQ(rt::find("Cabin"), nullptr);
  rt::Object* debris = rt::find("CabinDebris");
  ASSERT_NE(debris, nullptr);
  EXPECT_LT(rt::length(debris->transform().position() - where), 0.01f);
  const std::vector<rt::Vec3> before = piece_positions(*debris);
  // Fatal, so the spread below is never worked out from an empty list.
  ASSERT_GE(before.size(), 6u);

  run(75);  // 1.5 s
  const std::vector<rt::Vec3> after = piece_positions(*debris);
  // All pieces must still be there halfway, or the two spreads would compare different sets.
  ASSERT_EQ(after.size(), before.size());
  // The mean distance from the middle has to grow by more than 0.3 m. Pieces that merely dropped
  // together would keep their spread.
  EXPECT_GT(spread(after), spread(before) + 0.3f);
  for (const rt::Vec3& p : after)
    EXPECT_GT(p.y, ground_heights().height_at(p.x, p.z) - 0.5f)
        << "a piece fell through the ground";

  // With the frames already run this makes 1 + 75 + 250 = 326 frames, or 6.52 s, a little over the
  // time the debris stays.
  run(250);  // past the debris' 6 s
  EXPECT_EQ(rt::find("CabinDebris"), nullptr);
}

}  // namespace
