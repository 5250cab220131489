/*
 * Writes JSON scenes and templates into a content folder, lets the engine build scene 0 from them
 * and compares the resulting objects, components and references with the JSON. A test writes its
 * files first, because load() requests the scene and applies the request in the same call; at()
 * and component() then look into the built scene by path. The template tests extend the same
 * fixture and also look into the engine's template store, which holds the originals that instances
 * are copied from. The last test needs no files and searches a scene made by hand.
 */
#include <gtest/gtest.h>

#include "runtime/content/content.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "tests/runtime/content/content_folder.h"
#include "tests/runtime/content/fixture_types.h"

namespace content_test {
namespace {

class LoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    register_fixture_types();
    // The counter is static, so creations from an earlier test in the same process would otherwise
    // be counted here.
    Recorder::creates = 0;
    // load() depends on this: the engine makes a requested scene through the builder it was given.
    engine_.set_scene_builder(rt::build_scene);
  }
  // Loads scene 0 the way the frame does; false if the engine could not build it.
  bool load() {
    engine_.load_scene(0);
    // load_scene only records the request. Applying it here builds the scene without running a
    // frame, so the tests see the objects as they are before any frame pass.
    engine_.apply_scene_request();
    return !engine_.scene_failed();
  }
  rt::Object* at(std::string_view path) { return rt::find_by_path(engine_.scene(), path); }
  template <class T>
  T* component(std::string_view path) {
    // A path that leads nowhere gives null instead of a crash here. Tests that dereference the
    // result directly rely on the object and component being there.
    rt::Object* o = at(path);
    return o ? o->get_component<T>() : nullptr;
  }

  // Declared before the engine, so the folder is constructed first and outlives the engine at
  // teardown.
  ContentFolder folder_;
  rt::Engine engine_;
};

TEST_F(LoadTest, EveryKindOfFieldAndObjectPropertyIsRead) {
  // The references cover the hard cases: "#late" points forward to an object further down,
  // "#player/Health" names a component instead of an object, and the waypoints hold a null between
  // two objects.
  folder_.write_scene(R"({"objects": [
    {"id": "player", "name": "Player", "tag": "Player", "layer": 8,
     "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "components": [{"type": "Health", "health": 80}],
     "children": [
       {"id": "gun", "name": "Gun", "active": false, "components": [
         {"type": "Probe", "enabled": false, "flag": true, "count": -3, "speed": 0.25,
          "label": "hello", "offset": [1, -2, 3.5], "tint": [0.5, 0.25, 1, 0.75],
          "turn": [0, 90, 0], "kind": "Lion", "target": "#late", "health": "#player/Health",
          "waypoints": ["#wp1", null, "#wp2"],
          "on_click": {"target": "#player/Health", "method": "Heal", "arg": 5}}]},
       {"id": "wp1", "name": "WP1"},
       {"id": "wp2", "name": "WP2", "children": [{"name": "Deep"}]}]},
    {"id": "late", "name": "Late", "components": [{"type": "Probe"}]}
  ]})");
  ASSERT_TRUE(load());
  EXPECT_EQ(engine_.scene().name, "test");

  rt::Object* player = at("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->tag(), "Player");
  EXPECT_EQ(player->layer(), 8);
  EXPECT_EQ(player->transform().local_position(), rt::Vec3(1, 2, 3));
  // Compared with a tolerance because the angle is read back out of a rotation and need not be
  // exactly 90.
  EXPECT_NEAR(player->transform().local_euler_angles().y, 90, 1e-3);
  EXPECT_EQ(player->transform().local_scale(), rt::Vec3(2, 2, 2));
  ASSERT_NE(at("Player/WP2/Deep"), nullptr);
  // Late gives neither tag nor layer, so these are the values an object has when the file is
  // silent.
  EXPECT_EQ(at("Late")->tag(), "Untagged");
  EXPECT_EQ(at("Late")->layer(), 0);

  rt::Object* gun = at("Player/Gun");
  ASSERT_NE(gun, nullptr);
  EXPECT_FALSE(gun->active_self());
  EXPECT_TRUE(at("Player/WP1")->active_in_hierarchy());

  const Probe& p = *gun->get_component<Probe>();
  EXPECT_FALSE(p.enabled());
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.count, -3);
  EXPECT_FLOAT_EQ(p.speed, 0.25f);
  EXPECT_EQ(p.label, "hello");
  EXPECT_EQ(p.offset, rt::Vec3(1, -2, 3.5f));
  EXPECT_EQ(p.tint, rt::Color(0.5f, 0.25f, 1, 0.75f));
  EXPECT_NEAR(rt::euler_angles(p.turn).y, 90, 1e-3);
  EXPECT_EQ(p.kind, Kind::kLion);
  EXPECT_EQ(p.target.get(), at("Late"));
  EXPECT_EQ(p.health.get(), player->get_component<Health>());
  // The null entry keeps its slot. If it were dropped, "#wp2" would move from index 2 to index 1.
  ASSERT_EQ(p.waypoints.size(), 3u);
  EXPECT_EQ(p.waypoints[0].get(), at("Player/WP1"));
  EXPECT_FALSE(p.waypoints[1]);
  EXPECT_EQ(p.waypoints[2].get(), at("Player/WP2"));
  // The call reaches the player's Health with the argument from the file: 80 plus 5 gives the 85
  // checked next. It works although the Probe that holds it is disabled and its object is
  // inactive.
  EXPECT_TRUE(p.on_click.invoke());
  EXPECT_EQ(player->get_component<Health>()->health, 85);

  // This Probe lists only its type, so each field must keep the default of the class.
  const Probe& defaults = *component<Probe>("Late");
  EXPECT_FALSE(defaults.flag);
  EXPECT_EQ(defaults.count, 7);
  EXPECT_EQ(defaults.label, "none");
  EXPECT_EQ(defaults.kind, Kind::kDeer);
  EXPECT_FALSE(defaults.target);
  EXPECT_TRUE(defaults.enabled());
}

TEST_F(LoadTest, CreateHooksRunOnlyOnceEveryFieldOfTheFileIsSet) {
  // The recorder comes first in the file and watches a component whose value is set further down.
  folder_.write_scene(R"({"objects": [
    {"name": "Watcher", "components": [{"type": "Recorder", "watched": "#target/Health"}]},
    {"name": "Off", "active": false, "components": [{"type": "Recorder", "watched": "#target/Health"}]},
    {"id": "target", "name": "Target", "components": [{"type": "Health", "health": 42}]}
  ]})");
  ASSERT_TRUE(load());
  // Watcher comes before the target in the file, so 42 can only be seen if the create hooks wait
  // until the target's health is set.
  EXPECT_EQ(component<Recorder>("Watcher")->health_seen, 42);
  // Off is inactive, so its create hook has not run and the recorder has seen nothing.
  EXPECT_EQ(component<Recorder>("Off")->health_seen, -1);
  EXPECT_EQ(Recorder::creates, 1);
}

// Adds three templates: a deer with references inside itself and one to another template, the
// marker it refers to, and a herd made of two deer.
class TemplateTest : public LoadTest {
 protected:
  void SetUp() override {
    // The override hides the base version, so it is called by hand; without it no fixture types or
    // scene builder would be set.
    LoadTest::SetUp();
    // References run both ways inside the deer: the root's Probe points down at the head, and the
    // head's HeadShot points up at the root's Health. Only "@marker" leaves the template.
    folder_.write("templates/deer.json", R"({
      "id": "root", "name": "Deer", "tag": "Animal", "layer": 9,
      "components": [
        {"type": "Health", "health": 100},
        {"type": "Probe", "target": "#head", "health": "#root/Health", "waypoints": ["#head", "@marker"]}],
      "children": [
        {"id": "head", "name": "Head",
         "components": [{"type": "HeadShot", "damage": 1.5, "owner": "#root/Health"}]}]})");
    folder_.write("templates/marker.json",
                  R"({"name": "Marker", "components": [{"type": "Health", "health": 1}]})");
    folder_.write("templates/herd.json", R"({"name": "Herd", "children": [
      {"template": "@deer", "name": "Leader", "overrides": {"Health": {"health": 300}}},
      {"template": "@deer", "active": false}]})");
  }
};

TEST_F(TemplateTest, InstanceOverridesAddsAndRemapsInsideTheCopy) {
  // An override key is a path from the instance's root that ends in a component type: "Health" is
  // on the root itself, "Head/HeadShot" on its child. Components and children listed on the
  // instance are added to those of the template.
  folder_.write_scene(R"({"objects": [
    {"id": "d1", "template": "@deer", "name": "Deer1", "position": [5, 0, 0], "tag": "Prey",
     "overrides": {"Health": {"health": 50}, "Head/HeadShot": {"damage": 2, "enabled": false}},
     "components": [{"type": "Recorder", "watched": "#d1/Health"}],
     "children": [{"id": "antlers", "name": "Antlers"}]},
    {"template": "@deer"},
    {"name": "Spawner", "components": [{"type": "Probe", "target": "@deer", "health": "#d1/Health"}]}
  ]})");
  ASSERT_TRUE(load());
  rt::Object* deer1 = at("Deer1");
  ASSERT_NE(deer1, nullptr);
  EXPECT_EQ(deer1->tag(), "Prey");
  // The instance gives no layer, so the template's 9 stays, while its tag replaces "Animal".
  EXPECT_EQ(deer1->layer(), 9);
  EXPECT_EQ(deer1->transform().local_position(), rt::Vec3(5, 0, 0));
  EXPECT_EQ(deer1->get_component<Health>()->health, 50);
  // The added recorder sees 50 and not the template's 100, so overrides are in place before create
  // hooks run.
  EXPECT_EQ(component<Recorder>("Deer1")->health_seen, 50);
  // The template's Head comes first and the added Antlers after it.
  ASSERT_EQ(deer1->children().size(), 2u);
  EXPECT_EQ(deer1->children()[1]->name(), "Antlers");

  const HeadShot& shot = *component<HeadShot>("Deer1/Head");
  EXPECT_FLOAT_EQ(shot.damage, 2);
  EXPECT_FALSE(shot.enabled());
  // Overriding damage and enabled leaves the other fields of HeadShot alone, and owner points at
  // this copy's Health.
  EXPECT_EQ(shot.owner.get(), deer1->get_component<Health>());
  const Probe& probe = *deer1->get_component<Probe>();
  EXPECT_EQ(probe.target.get(), at("Deer1/Head"));
  EXPECT_EQ(probe.health.get(), deer1->get_component<Health>());

  // References out of the template stay: the marker is the stored template itself.
  rt::Object* marker = rt::load_template("marker");
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(probe.waypoints[1].get(), marker);

  // The unchanged copy and the stored template keep the template's values.
  rt::Object* plain = at("Deer");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->get_component<Health>()->health, 100);
  EXPECT_FLOAT_EQ(component<HeadShot>("Deer/Head")->damage, 1.5f);
  EXPECT_EQ(component<HeadShot>("Deer/Head")->owner.get(), plain->get_component<Health>());
  rt::Object* stored = rt::load_template("deer");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->get_component<Health>()->health, 100);
  // Making copies must not redirect the references of the stored original.
  EXPECT_EQ(stored->find_child("Head")->get_component<HeadShot>()->owner.get(),
            stored->get_component<Health>());
  // "@deer" in a field means the stored template, not one of the two deer in the scene.
  EXPECT_EQ(component<Probe>("Spawner")->target.get(), stored);
  EXPECT_EQ(component<Probe>("Spawner")->health.get(), deer1->get_component<Health>());
}

TEST_F(TemplateTest, TemplatesUsingTemplatesAreReadOnceEach) {
  folder_.write_scene(
      R"({"objects": [{"template": "@herd"}, {"template": "@herd", "name": "Herd2"}]})");
  ASSERT_TRUE(load());
  rt::Object* leader = at("Herd/Leader");
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(leader->get_component<Health>()->health, 300);
  EXPECT_EQ(component<HeadShot>("Herd/Leader/Head")->owner.get(), leader->get_component<Health>());
  EXPECT_FALSE(at("Herd/Deer")->active_self());
  // The deer was copied into the herd and the herd into the scene, so this reference had to be
  // remapped at both steps.
  EXPECT_EQ(component<Probe>("Herd2/Leader")->target.get(), at("Herd2/Leader/Head"));

  // deer, marker and herd: each read into the store once, however often it is used.
  EXPECT_EQ(engine_.template_store().roots().size(), 3u);
  // Asking for a template that is already stored returns the same object, and the root count below
  // stays at 3.
  EXPECT_EQ(rt::load_template("herd"), engine_.template_store().find_path("Herd"));
  EXPECT_EQ(engine_.template_store().roots().size(), 3u);
}

TEST_F(TemplateTest, AttachedObjectsHangBelowTheInstanceAndKeepTheirIds) {
  // "#crown" is an id of this scene file and works directly. The head comes from the template, so
  // it is reached as "#stag:Head", the instance's id followed by a path below it; that path may go
  // on into attached objects and end in a component type.
  folder_.write_scene(R"({"objects": [
    {"id": "stag", "template": "@deer", "name": "Stag",
     "attach": {"Head": [{"id": "crown", "name": "Crown", "components": [{"type": "Health"}]}]}},
    {"name": "Hunter", "components": [{"type": "Probe", "target": "#crown"}]},
    {"name": "Tracker", "components": [
      {"type": "Probe", "target": "#stag:Head", "health": "#stag:Head/Crown/Health"}]}]})");
  ASSERT_TRUE(load());
  rt::Object* crown = at("Stag/Head/Crown");
  ASSERT_NE(crown, nullptr);
  EXPECT_EQ(component<Probe>("Hunter")->target.get(), crown);
  EXPECT_EQ(component<Probe>("Tracker")->target.get(), at("Stag/Head"));
  EXPECT_EQ(component<Probe>("Tracker")->health.get(), crown->get_component<Health>());
}

TEST_F(TemplateTest, StoredTemplatesRunNoHooks) {
  folder_.write("templates/watcher.json", R"({"name": "W", "components": [
    {"type": "Recorder"}]})");
  ASSERT_NE(rt::load_template("watcher"), nullptr);
  EXPECT_EQ(Recorder::creates, 0);
}

TEST(FindByPath, LooksPastSameNamedSiblings) {
  rt::Scene scene(false);
  rt::Object* canvas = scene.create_object("Canvas");
  scene.create_object("Panel", canvas);
  rt::Object* second = scene.create_object("Panel", canvas);
  rt::Object* play = scene.create_object("Play", second);
  play->set_active(false);
  // The first Panel has no Play, so the search has to go back and try the second. Play is inactive
  // and is found all the same.
  EXPECT_EQ(rt::find_by_path(scene, "Canvas/Panel/Play"), play);
  // When several siblings match the whole path, the first one wins.
  EXPECT_EQ(rt::find_by_path(scene, "Canvas/Panel"), canvas->children()[0].get());
  EXPECT_EQ(rt::find_by_path(scene, "Canvas/Nothing"), nullptr);
  EXPECT_EQ(rt::find_by_path(scene, ""), nullptr);
}

}  // namespace
}  // namespace content_test
