/*
 * Sets up the engine scene the animal tests run in and makes their objects in code. SetUp
 * registers the component types, creates four systems for the engine to run and installs a scene
 * builder, which runs whatever load() last stored in build_. The fixture owns the systems and the
 * engine holds plain pointers to them, so they must outlive it.
 */
#include "tests/animals/animal_fixture.h"

#include "animals/register.h"
#include "minimap/register.h"
#include "runtime/animation/clip_builders.h"
#include "runtime/audio/audio_types.h"
#include "runtime/core/random.h"
#include "runtime/physics/colliders.h"
#include "runtime/physics/physics_types.h"
#include "runtime/render/render_types.h"

namespace animals_test {

void AnimalTest::SetUp() {
  MissionTest::SetUp();
  rt::register_physics_types();
  rt::register_render_types();
  rt::register_audio_types();  // each species has a voice
  game::register_animal_types();
  game::register_minimap_types();  // the behaviour templates carry their minimap markers
  // A fixed seed gives each test the same random sequence, so pauses and choices drawn from it
  // repeat from run to run.
  rt::seed_random(7);
  cache_folder = std::make_unique<fixtures::TempFolder>("tundra-animals-nav");
  cache_dir = cache_folder->path().string();
  input = std::make_unique<rt::input::InputSystem>();
  physics = std::make_unique<rt::PhysicsWorld>();
  navigation = std::make_unique<rt::Navigation>();
  navigation->set_cache_dir(cache_dir);
  animation_system = std::make_unique<rt::AnimationSystem>();
  for (rt::System* s : std::initializer_list<rt::System*>{input.get(), physics.get(),
                                                          navigation.get(), animation_system.get()})
    engine->add_system(s);
  // The builder ignores the scene index and reads build_ when it runs, so one installation serves
  // each later load(). An empty build_ gives an empty scene.
  engine->set_scene_builder([this](int, rt::Scene&) {
    if (build_) build_();
    return true;
  });
}

void AnimalTest::TearDown() {
  MissionTest::TearDown();  // the engine goes first: its objects leave the systems
  // Freed in the reverse of the order SetUp made them; the cache folder goes last because
  // navigation was given its path.
  animation_system.reset();
  navigation.reset();
  physics.reset();
  input.reset();
  cache_folder.reset();
}

void AnimalTest::load(std::function<void()> build) {
  // Must come before the scene request, since the scene builder reads build_ while the scene is
  // being made.
  build_ = std::move(build);
  engine->load_scene(0);
  engine->apply_scene_request();
}

rt::Object* AnimalTest::box(const std::string& name, rt::Vec3 centre, rt::Vec3 size) {
  rt::Object* o = rt::create_object(name);
  o->transform().set_position(centre);
  o->add_component<rt::BoxCollider>()->size = size;
  return o;
}

rt::Object* AnimalTest::ground(float extent) {
  // The box is 1 thick and centred at -0.5, which puts its top at -0.5 + 0.5 = 0.
  return box("Ground", rt::Vec3(0, -0.5f, 0), rt::Vec3(extent, 1, extent));
}

rt::Object* AnimalTest::path_point(rt::Vec3 position) {
  return point("path", position);
}

rt::Object* AnimalTest::point(const std::string& name, rt::Vec3 position, rt::Object* parent) {
  rt::Object* o = rt::create_object(name, parent);
  o->transform().set_position(position);
  return o;
}

rt::Object* AnimalTest::animal(const std::string& name, rt::Vec3 position, bool with_agent) {
  rt::Object* o = rt::create_object(name);
  o->transform().set_position(position);
  const rt::QuadrupedRig rig;
  // The parts take their names from the same rig that the clips below are built from, so the
  // clips' tracks find them.
  for (const std::string& part : {rig.body, rig.neck, rig.head, rig.tail})
    rt::create_object(part, o);
  for (const std::string& leg : rig.legs)
    rt::create_object(leg, o);
  if (with_agent) {
    auto* agent = o->add_component<rt::NavMeshAgent>();
    agent->speed = 5;
    agent->acceleration = 20;
  }
  auto* animation = o->add_component<rt::Animation>();
  for (const auto& clip : rt::quadruped_clips(rig))
    animation->add_clip(clip);
  animation->default_clip = "Idle";
  return o;
}

rt::Object* AnimalTest::stored_template(const std::string& name, const std::string& tag) {
  rt::Object* o = engine->template_store().create_object(name);
  o->set_tag(tag);
  return o;
}

int AnimalTest::live(const std::string& name) const {
  int n = 0;
  rt::for_each_active_object([&](rt::Object& o) { n += o.name() == name ? 1 : 0; });
  return n;
}

float AnimalTest::flat_distance(rt::Vec3 a, rt::Vec3 b) {
  // Height is dropped: (0, 5, 0) and (3, 0, 4) are 5 apart.
  return rt::length(rt::Vec3(a.x - b.x, 0, a.z - b.z));
}

}  // namespace animals_test
