#pragma once
// Scenes for the navigation tests: an engine with the navigation system, a private bake cache and
// a few ways to build ground (a box, a generated terrain) and obstacles in code.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/engine.h"
#include "runtime/core/heightmap.h"
#include "runtime/navigation/nav_mesh_agent.h"
#include "runtime/navigation/navigation.h"
#include "runtime/physics/colliders.h"
#include "tests/fixtures/temp_folder.h"

namespace nav_fixture {

// Rolling hills (a few metres high, gentle enough to walk everywhere) on `samples` x `samples`.
inline std::shared_ptr<rt::HeightMap> hills(int samples, float cell_size) {
  auto map = std::make_shared<rt::HeightMap>();
  map->columns = map->rows = samples;
  map->cell_size = cell_size;
  map->heights.resize(static_cast<size_t>(samples) * samples);
  for (int r = 0; r < samples; ++r)
    for (int c = 0; c < samples; ++c) {
      const float x = c * cell_size, z = r * cell_size;
      map->heights[r * samples + c] =
          2.0f * std::sin(x * 0.07f) * std::cos(z * 0.05f) + 1.0f * std::sin((x + z) * 0.11f);
    }
  return map;
}

// The distance between two points seen from above.
inline float flat_distance(rt::Vec3 a, rt::Vec3 b) {
  return rt::length(rt::Vec3(a.x - b.x, 0, a.z - b.z));
}

// A static box collider of `size` centred at `centre`.
inline rt::Object* box(const std::string& name, rt::Vec3 centre, rt::Vec3 size) {
  rt::Object* o = rt::create_object(name);
  o->transform().set_position(centre);
  o->add_component<rt::BoxCollider>()->size = size;
  return o;
}

// A flat ground whose top is at y = 0, `extent` metres across, centred on the origin.
inline rt::Object* flat_ground(float extent = 60) {
  return box("Ground", rt::Vec3(0, -0.5f, 0), rt::Vec3(extent, 1, extent));
}

class NavSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<rt::Engine>();
    nav = std::make_unique<rt::Navigation>();
    nav->set_cache_dir(cache.path());
    engine->add_system(nav.get());
    engine->set_scene_builder([this](int, rt::Scene&) {
      if (build_scene) build_scene();
      return true;
    });
  }
  void TearDown() override {
    engine.reset();
    nav.reset();
  }
  // Builds a scene with `build` and bakes it, as a scene load does.
  void load(std::function<void()> build) {
    build_scene = std::move(build);
    engine->load_scene(0);
    engine->apply_scene_request();
  }
  void frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i)
      engine->run_frame(dt);
  }
  // An agent standing at `position`.
  rt::NavMeshAgent* agent(rt::Vec3 position, const std::string& name = "Sheep") {
    rt::Object* o = rt::create_object(name);
    o->transform().set_position(position);
    return o->add_component<rt::NavMeshAgent>();
  }

  fixtures::TempFolder cache{"tundra-nav"};
  std::unique_ptr<rt::Engine> engine;
  std::unique_ptr<rt::Navigation> nav;
  std::function<void()> build_scene;
};

}  // namespace nav_fixture
