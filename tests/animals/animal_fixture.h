#pragma once
// A mission scene for the animal tests: a real engine with the physics world, the navigation and
// the animation system (and the input, for the cursor lock), a private bake cache, and helpers
// that build ground, walls, the point "path" and bare animals in code.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/animation/animation.h"
#include "runtime/animation/animation_system.h"
#include "runtime/input/input_system.h"
#include "runtime/navigation/nav_mesh_agent.h"
#include "runtime/navigation/navigation.h"
#include "runtime/physics/physics_world.h"
#include "tests/fixtures/mission_fixture.h"

namespace animals_test {

class AnimalTest : public fixtures::MissionTest {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override;
  void TearDown() override;

  // Builds a scene with `build` and bakes its walkable mesh, as a scene load does.
  void load(std::function<void()> build);
  // Runs `n` frames of one fixed step each.
  void steps(int n) { frames(n, kStep); }

  // A static box of `size` centred at `centre`.
  rt::Object* box(const std::string& name, rt::Vec3 centre, rt::Vec3 size);
  // Flat ground whose top is at y = 0, `extent` metres across, centred on the origin.
  rt::Object* ground(float extent = 60);
  // The point that walkers, herds and predators head for.
  rt::Object* path_point(rt::Vec3 position);
  // A plain object at `position` (waypoints, thrusters, spawn points).
  rt::Object* point(const std::string& name, rt::Vec3 position, rt::Object* parent = nullptr);
  // A bare four-legged animal at `position`: the parts the generated clips move, the eight clips,
  // and a navigation agent unless `with_agent` is false.
  rt::Object* animal(const std::string& name, rt::Vec3 position, bool with_agent = true);
  // A template object in the engine's template store (never live, never counted by tag).
  rt::Object* stored_template(const std::string& name, const std::string& tag = "Untagged");
  // Copies of objects named `name` in the live scene.
  int live(const std::string& name) const;

  static rt::NavMeshAgent* agent_of(rt::Object* o) { return o->get_component<rt::NavMeshAgent>(); }
  static rt::Animation* animation_of(rt::Object* o) { return o->get_component<rt::Animation>(); }
  static float flat_distance(rt::Vec3 a, rt::Vec3 b);

  std::unique_ptr<fixtures::TempFolder> cache_folder;  // the walkable mesh's bake cache
  std::string cache_dir;
  std::unique_ptr<rt::input::InputSystem> input;
  std::unique_ptr<rt::PhysicsWorld> physics;
  std::unique_ptr<rt::Navigation> navigation;
  std::unique_ptr<rt::AnimationSystem> animation_system;

 private:
  std::function<void()> build_;
};

}  // namespace animals_test
