// The animal templates: what the weapons, receivers and behaviours expect of every species, rays
// that tell the body from the head, the behaviour set-ups the missions place, and the death effect.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/content/content.h"
#include "runtime/physics/character_controller.h"
#include "runtime/physics/colliders.h"
#include "runtime/physics/rigid_body.h"
#include "runtime/render/particle_emitter.h"
#include "targets/receivers.h"
#include "tests/animals/animal_fixture.h"

namespace {

using animals_test::AnimalTest;

// Checks the stored animal templates against what the game code looks up in them by name, tag and
// component type. The species tests inspect a loaded template directly and then cast rays at a
// spawned copy; the set-up tests do the same for the variants that add a behaviour. The last test
// kills a deer and follows the blood burst it leaves. A template that lacks a part fails here by
// name instead of misbehaving later in a mission.
struct SpeciesCase {
  const char* templ;
  const char* tag;
  bool walks_on_the_mesh;  // else it flies on a character controller
};

void PrintTo(const SpeciesCase& c, std::ostream* out) {
  *out << c.templ;
}

// Every species must have all nine, the crow included. Clips are looked up by these exact strings,
// so renaming one in a template means changing it here too.
const char* const kClips[] = {"Idle",          "Walk",          "Run",
                              "Attack",        "Wounded",       "WoundedWalk_0",
                              "WoundedWalk_4", "WoundedWalk_8", "Flinch"};

// A component of `o` by its registered type name, or null.
rt::Behaviour* component_named(const rt::Object& o, std::string_view type) {
  for (const auto& c : o.components())
    if (c->type_name() == type) return c.get();
  return nullptr;
}

// Goes down through all descendants but leaves out the object it is given, since the root is the
// one that must be tagged. The path in the message tells which part is at fault.
void expect_untagged_below(const rt::Object& o) {
  for (const auto& child : o.children()) {
    EXPECT_EQ(child->tag(), "Untagged") << child->path();
    expect_untagged_below(*child);
  }
}

class SpeciesTemplate : public AnimalTest, public ::testing::WithParamInterface<SpeciesCase> {
 protected:
  // Gives the template itself, not a copy, so tests that need an animal standing in the scene must
  // spawn one from it.
  rt::Object* load_species() { return rt::load_template(GetParam().templ); }
};

// Only the root bears the species tag: the escape zone and the population spawner count each
// animal once, whichever of its colliders they meet.
TEST_P(SpeciesTemplate, CarriesTheReceiversAgentAndClipsTheGameExpects) {
  const SpeciesCase c = GetParam();
  rt::Object* animal = load_species();
  ASSERT_TRUE(animal);
  EXPECT_EQ(animal->tag(), c.tag);
  expect_untagged_below(*animal);

  const auto* body = animal->get_component<game::Health>();
  ASSERT_TRUE(body);
  EXPECT_TRUE(body->destroyEffect);
  // The head is a separate child with its own collider and receiver, which is what lets a hit on
  // it be told from a hit on the body.
  rt::Object* head = animal->find_child("Head");
  ASSERT_TRUE(head);
  const auto* head_shot = head->get_component<game::HeadShot>();
  ASSERT_TRUE(head_shot);
  EXPECT_TRUE(head_shot->destroyEffect);
  EXPECT_TRUE(head->get_component<rt::SphereCollider>());

  std::vector<rt::RigidBody*> bodies;
  animal->get_components_in_children(bodies, true);
  EXPECT_TRUE(bodies.empty()) << "a rigid body would report the whole animal for every hit";

  // Exactly one of the two movers is allowed: a walker has the agent and no controller, the crow
  // the controller and no agent.
  EXPECT_EQ(animal->get_component<rt::NavMeshAgent>() != nullptr, c.walks_on_the_mesh);
  EXPECT_EQ(animal->get_component<rt::CharacterController>() != nullptr, !c.walks_on_the_mesh);

  const auto* animation = animal->get_component<rt::Animation>();
  ASSERT_TRUE(animation);
  for (const char* name : kClips) {
    const rt::AnimationClip* clip = animation->find_clip(name);
    ASSERT_TRUE(clip) << name;
    // A track names the part it moves by its path from the root; each path must lead to a real
    // child, or that part of the clip would move nothing.
    for (const rt::Track& track : clip->tracks())
      EXPECT_TRUE(animal->find_child(track.path)) << name << " moves a missing part " << track.path;
  }
}

TEST_P(SpeciesTemplate, ARayReportsTheBodyOrTheHeadItMeets) {
  rt::Object* templ = load_species();
  ASSERT_TRUE(templ);
  rt::Object* animal = rt::spawn(*templ, rt::Vec3(0), rt::identity_rotation());
  // No step runs between the spawn and the rays, so the new colliders' poses have to be handed to
  // the physics by hand.
  physics->sync_transforms();

  // Walkers have their body in a box and the crow in its controller. The copy stands unrotated at
  // the origin, so the collider's local centre serves as a world position.
  rt::Vec3 body_centre{0};
  if (auto* box = animal->get_component<rt::BoxCollider>()) body_centre = box->center;
  if (auto* controller = animal->get_component<rt::CharacterController>())
    body_centre = controller->center;
  // Comes in from the side at body height and must report the root, where Health sits; game code
  // can then find the receiver on the hit object without searching its parents.
  const auto side = rt::raycast(body_centre + rt::Vec3(3, 0, 0), rt::vec3::left, 10);
  ASSERT_TRUE(side);
  EXPECT_EQ(side->object, animal);
  EXPECT_TRUE(side->object->get_component<game::Health>());

  rt::Object* head = animal->find_child("Head");
  // The head may be offset within the animal, so its sphere centre has to be taken through the
  // head's transform to get a world position.
  const rt::Vec3 head_centre =
      head->transform().transform_point(head->get_component<rt::SphereCollider>()->center);
  // Starts 3 in front of the animal and runs back along z, so the head must be met before the
  // body.
  const auto front = rt::raycast(head_centre + rt::Vec3(0, 0, 3), rt::vec3::back, 10);
  ASSERT_TRUE(front);
  EXPECT_EQ(front->object, head);
  EXPECT_TRUE(front->object->get_component<game::HeadShot>());
}

INSTANTIATE_TEST_SUITE_P(
    EverySpecies, SpeciesTemplate,
    ::testing::Values(SpeciesCase{"deer", "Deer", true}, SpeciesCase{"sheep", "Sheep", true},
                      SpeciesCase{"lion", "Lion", true}, SpeciesCase{"tiger", "Tiger", true},
                      SpeciesCase{"bear", "Beer", true}, SpeciesCase{"crow", "Crow", false}),
    [](const auto& info) { return std::string(info.param.templ); });

// The behaviour is given as a registered type name, so odd spellings such as "RandomPetroling" or
// "Beer" must match the code and the templates letter for letter.
struct SetUpCase {
  const char* templ;
  const char* tag;
  const char* behaviour;
  const char* first_clip;  // what it plays before its behaviour asks for anything
};

void PrintTo(const SetUpCase& c, std::ostream* out) {
  *out << c.templ;
}

class BehaviourSetUp : public AnimalTest, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(BehaviourSetUp, IsItsSpeciesWithItsBehaviourAndFirstClip) {
  const SetUpCase c = GetParam();
  rt::Object* templ = rt::load_template(c.templ);
  ASSERT_TRUE(templ);
  EXPECT_EQ(templ->tag(), c.tag);
  EXPECT_TRUE(component_named(*templ, c.behaviour));
  EXPECT_TRUE(templ->get_component<game::Health>());
  rt::Object* animal = rt::spawn(*templ, rt::Vec3(0, 20, 0), rt::identity_rotation());
  // One step lets the components start; the clip read after it is the one the template begins
  // with.
  steps(1);
  EXPECT_EQ(animation_of(animal)->playing_clip(), c.first_clip);
}

INSTANTIATE_TEST_SUITE_P(
    MissionAnimals, BehaviourSetUp,
    ::testing::Values(SetUpCase{"deer_patrol", "Deer", "RandomPetroling", "Walk"},
                      SetUpCase{"deer_idle", "Deer", "Idle_Walk", "Idle"},
                      SetUpCase{"deer_walker", "Deer", "agantMove", "Walk"},
                      SetUpCase{"sheep_patrol", "Sheep", "RandomPetroling", "Walk"},
                      SetUpCase{"sheep_idle", "Sheep", "Idle_Walk", "Idle"},
                      SetUpCase{"sheep_walker", "Sheep", "agantMove", "Walk"},
                      SetUpCase{"lion_attack", "Lion", "Attacking", "Run"},
                      SetUpCase{"tiger_attack", "Tiger", "Attacking", "Run"},
                      SetUpCase{"bear_attack", "Beer", "Attacking", "Run"},
                      SetUpCase{"crow_flying", "Crow", "EnmyAiMovement", "Run"}),
    [](const auto& info) { return std::string(info.param.templ); });

TEST_F(AnimalTest, AKilledAnimalLeavesABloodBurstThatClearsAwayByItself) {
  rt::Object* templ = rt::load_template("deer");
  ASSERT_TRUE(templ);
  rt::Object* deer = rt::spawn(*templ, rt::Vec3(2, 0, 3), rt::identity_rotation());
  steps(1);
  // 100 is enough to kill a deer. The step after it is needed before counting, as the body's
  // removal and the burst are looked for only once it has run.
  deer->get_component<game::Health>()->ReduceHealth(100);
  steps(1);
  EXPECT_EQ(live("Deer"), 0);
  ASSERT_EQ(live("DeathBlood"), 1);
  const rt::Object* blood = rt::find("DeathBlood");
  // The burst must appear where the deer's root stood, not at the origin or at the template's own
  // position.
  EXPECT_NEAR(rt::distance(blood->transform().position(), rt::Vec3(2, 0, 3)), 0, 1e-5);
  const auto* burst = blood->get_component<rt::ParticleEmitter>();
  ASSERT_TRUE(burst);
  EXPECT_TRUE(burst->is_playing());
  // 110 steps are 2.2 s, by which time the burst must have removed its own object; nothing in the
  // test destroys it.
  steps(110);
  EXPECT_EQ(live("DeathBlood"), 0);
}

}  // namespace
