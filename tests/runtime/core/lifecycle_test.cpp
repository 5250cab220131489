// The order of hooks, destroy at the end of the frame, activation, find and weak references, and
// which classes say they hear collisions.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

#include "runtime/core/log.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

using fixtures::EngineTest;
using fixtures::Recorder;
using Hooks = std::vector<std::string>;

// The tests compare the hooks their recorders wrote, as "label:hook". take() hands over what has
// been gathered so far and begins afresh, so each comparison covers the steps since the previous
// one.
class Lifecycle : public EngineTest {
 protected:
  // An inactive object with a labelled recorder, switched on afterwards by the test.
  rt::Object* make_recorded(const std::string& name, rt::Object* parent = nullptr) {
    rt::Object* o = make(name, parent);
    // Switched off before the recorder is added, so that create and enable wait until the test
    // activates the object and can be checked at that point.
    o->set_active(false);
    recorder(o, name);
    return o;
  }
};

TEST_F(Lifecycle, CreateEnableStartThenStepsInFrameOrder) {
  rt::Object* a = make_recorded("a");
  a->set_active(true);
  EXPECT_EQ(take(), (Hooks{"a:create", "a:enable"}));
  // Start waits for the first frame after enabling and runs ahead of that frame's steps; the
  // second frame shows that it does not come again.
  frames(1);
  EXPECT_EQ(take(), (Hooks{"a:start", "a:fixed", "a:frame", "a:late"}));
  frames(1);
  EXPECT_EQ(take(), (Hooks{"a:fixed", "a:frame", "a:late"}));
}

TEST_F(Lifecycle, ParentsRunBeforeChildrenAndSiblingsInOrder) {
  rt::Object* root = make_recorded("root");
  // The children are switched on while their root is still off, so their hooks wait until the root
  // is activated.
  make_recorded("child1", root)->set_active(true);
  make_recorded("child2", root)->set_active(true);
  root->set_active(true);
  take();
  frames(1);
  Hooks frame_hooks;
  // Leaves one entry per object for the frame step, so the order can be compared without the
  // start, fixed and late hooks in between.
  for (const auto& h : hooks)
    if (h.ends_with(":frame")) frame_hooks.push_back(h);
  EXPECT_EQ(frame_hooks, (Hooks{"root:frame", "child1:frame", "child2:frame"}));
}

TEST_F(Lifecycle, FieldSetRightAfterSpawningIsSeenByStart) {
  rt::Object* templ = make_recorded("t");  // an inactive scene object serves as template
  // Lets the template go through its own create and enable first. The copy must still get a create
  // of its own, so having been created is not carried over by spawning.
  templ->set_active(true);
  templ->set_active(false);
  take();
  rt::Object* copy = rt::spawn(*templ);
  copy->set_active(true);
  EXPECT_EQ(take(), (Hooks{"t:create", "t:enable"}));
  // Set after create and enable have run but before the first frame, which is the gap in which a
  // spawner can still fill in fields that start will read.
  copy->get_component<Recorder>()->value = 7;
  frames(1);
  EXPECT_EQ(copy->get_component<Recorder>()->value_at_start, 7);
}

TEST_F(Lifecycle, SpawnOfAnActiveTemplateRunsCreateAndEnableInsideTheCall) {
  auto& store = engine->template_store();
  rt::Object* templ = store.create_object("bullet");
  templ->add_component<Recorder>()->label = "b";
  EXPECT_TRUE(take().empty());  // templates never run hooks
  rt::spawn(*templ, rt::Vec3(1, 2, 3), rt::identity_rotation());
  EXPECT_EQ(take(), (Hooks{"b:create", "b:enable"}));
}

TEST_F(Lifecycle, ObjectsSpawnedDuringAPassGetTheirHooksFromTheNextPass) {
  struct Spawner : rt::Behaviour {
    rt::Object* templ = nullptr;
    bool done = false;
    void on_frame() override {
      if (done) return;
      done = true;
      rt::spawn(*templ);
    }
  };
  rt::Object* templ = engine->template_store().create_object("late");
  templ->add_component<Recorder>()->label = "late";
  make("spawner")->add_component<Spawner>()->templ = templ;
  frames(1);
  // Spawned in the frame pass: created and enabled at once, started at the late pass.
  EXPECT_EQ(take(), (Hooks{"late:create", "late:enable", "late:start", "late:late"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
  struct Killer : rt::Behaviour {
    rt::Ref<rt::Object> victim;
    bool found_after = false;
    bool active_after = false;
    void on_frame() override {
      // The reference turns empty once the victim is gone, which keeps the hook from using it on a
      // later frame.
      if (!victim) return;
      rt::destroy(victim.get());
      // Both values are read inside the hook, straight after the destroy call, since by the time
      // the test looks the object has been removed.
      found_after = rt::find("victim") != nullptr;
      active_after = victim->active_in_hierarchy();
    }
  };
  rt::Object* victim = make_recorded("victim");
  victim->set_active(true);
  auto* killer = make("killer")->add_component<Killer>();
  killer->victim = victim;
  rt::Ref<rt::Object> weak(victim);
  take();
  frames(1);
  EXPECT_TRUE(killer->found_after);
  EXPECT_TRUE(killer->active_after);
  EXPECT_FALSE(weak);  // removed at the end of that frame
  EXPECT_EQ(rt::find("victim"), nullptr);
  const Hooks h = take();
  // Guards the index h.size() - 2 below, which would wrap around on a shorter list. The victim's
  // ordinary steps of that frame come first, so the last two entries are the ones compared.
  ASSERT_GE(h.size(), 2u);
  EXPECT_EQ(h[h.size() - 2], "victim:disable");
  EXPECT_EQ(h.back(), "victim:destroy");
}

TEST_F(Lifecycle, DestroyAfterSecondsCountsGameTime) {
  rt::Object* o = make("o");
  rt::Ref<rt::Object> weak(o);
  rt::destroy(o, 1.0);
  // At 0.02 s a frame, 49 frames make 0.98 s and the object is still there; the 50th reaches the
  // full second.
  frames(49);
  EXPECT_TRUE(weak);
  frames(1);
  EXPECT_FALSE(weak);
}

TEST_F(Lifecycle, DeactivationDisablesTheSubtreeAndReactivationDoesNotCreateAgain) {
  rt::Object* root = make_recorded("p");
  // The child's own switch stays on while its parent is off, so reactivating the parent is enough
  // to enable it again, without another create.
  make_recorded("c", root)->set_active(true);
  root->set_active(true);
  EXPECT_EQ(take(), (Hooks{"p:create", "p:enable", "c:create", "c:enable"}));
  root->set_active(false);
  EXPECT_EQ(take(), (Hooks{"p:disable", "c:disable"}));
  root->set_active(true);
  EXPECT_EQ(take(), (Hooks{"p:enable", "c:enable"}));
}

TEST_F(Lifecycle, ADisabledBehaviourGetsNoHooksButItsObjectStaysActive) {
  rt::Object* o = make_recorded("o");
  o->set_active(true);
  // Gets create, enable and start out of the way, so that the two frames after disabling can show
  // nothing but the disable hook.
  frames(1);
  take();
  o->get_component<Recorder>()->set_enabled(false);
  frames(2);
  EXPECT_EQ(take(), (Hooks{"o:disable"}));
  EXPECT_TRUE(o->active_in_hierarchy());
}

TEST_F(Lifecycle, FindSeesActiveObjectsOnly) {
  rt::Object* a = make("deer");
  a->set_tag("Deer");
  rt::Object* b = make("deer");
  b->set_tag("Deer");
  // The object made first is the one switched off, so finding `b` shows that the inactive one is
  // skipped and not merely that the first match is returned.
  a->set_active(false);
  EXPECT_EQ(rt::find("deer"), b);
  EXPECT_EQ(rt::find_with_tag("Deer"), b);
  EXPECT_EQ(rt::find_all_with_tag("Deer").size(), 1u);
  b->add_component<Recorder>();
  a->add_component<Recorder>();
  EXPECT_EQ(rt::find_all_of_type<Recorder>().size(), 1u);
  EXPECT_EQ(rt::find("missing"), nullptr);
}

TEST_F(Lifecycle, ATagsCountAndFirstAreWhatFindingAllWithItFinds) {
  // The count and the first read the tag's own list instead of walking the scene; after every
  // change they must still agree with the walk.
  rt::Object* herd = make("Herd");
  rt::Object* a = make("a", herd);
  rt::Object* b = make("b", herd);
  rt::Object* loose = make("loose");
  std::unique_ptr<rt::Object> outside = std::make_unique<rt::Object>("not in the scene");
  // Carries the tag without belonging to the scene, so a tag list that took it in would disagree
  // with the walk.
  outside->set_tag("Deer");
  // The steps add up. Objects tagged "Deer" and active number 0, then 3, 2 with `a` off, 1 with
  // the herd off, 2 with it back (`a` is still off itself), 1 after `b` is retagged, 0 after
  // `loose` is destroyed and 1 with the new object.
  const struct {
    const char* change;
    std::function<void()> apply;
  } steps[] = {
      {"all untagged", [] {}},
      {"tagged",
       [&] {
         for (rt::Object* o : {a, b, loose})
           o->set_tag("Deer");
       }},
      {"one switched off", [&] { a->set_active(false); }},
      {"their parent switched off", [&] { herd->set_active(false); }},
      {"parent back on", [&] { herd->set_active(true); }},
      {"retagged", [&] { b->set_tag("Sheep"); }},
      {"destroyed", [&] { rt::destroy(loose); }},
      {"a new one", [&] { make("c")->set_tag("Deer"); }},
  };
  for (const auto& step : steps) {
    step.apply();
    // Destruction takes effect at the end of a frame, so one has to pass before the lists are
    // compared.
    frames(1);
    for (const char* tag : {"Deer", "Sheep", "Untagged"}) {
      const std::vector<rt::Object*> all = rt::find_all_with_tag(tag);
      EXPECT_EQ(rt::count_with_tag(tag), static_cast<int>(all.size()))
          << step.change << ", " << tag;
      EXPECT_EQ(rt::find_with_tag(tag), all.empty() ? nullptr : all.front())
          << step.change << ", " << tag;
    }
  }
  // A fixed number at the end, because the comparisons above would also hold if the count and the
  // walk were wrong in the same way.
  EXPECT_EQ(rt::count_with_tag("Deer"), 1);
}

TEST_F(Lifecycle, AHookThatThrowsLogsItsObjectAndTheFrameGoesOn) {
  struct Thrower : rt::Behaviour {
    void on_frame() override { throw std::runtime_error("broken"); }
  };
  rt::Object* parent = make("Level");
  make("Bad", parent)->add_component<Thrower>();
  // Made after the throwing object, so its frame hook is due later in the same pass and shows that
  // the pass went on.
  rt::Object* after = make_recorded("after");
  after->set_active(true);
  rt::LogCapture log;
  frames(1);
  EXPECT_EQ(log.count("Level/Bad"), 1);
  EXPECT_NE(std::find(hooks.begin(), hooks.end(), "after:frame"), hooks.end());
}

TEST_F(Lifecycle, ReparentingKeepsTheWorldPose) {
  rt::Object* parent = make("parent");
  // The parent is both moved and turned, so the child's local pose has to be worked out anew from
  // the two for its world position to stay at (1, 2, 3). The tolerance allows for rounding.
  parent->transform().set_position({10, 0, 0});
  parent->transform().set_rotation(rt::euler(0, 90, 0));
  rt::Object* child = make("child");
  child->transform().set_position({1, 2, 3});
  child->set_parent(parent);
  EXPECT_NEAR(rt::distance(child->transform().position(), {1, 2, 3}), 0, 1e-4);
  EXPECT_EQ(child->path(), "parent/child");
  child->set_parent(nullptr);
  EXPECT_NEAR(rt::distance(child->transform().position(), {1, 2, 3}), 0, 1e-4);
}

TEST_F(Lifecycle, SceneLoadUnloadsEverythingAndKeepsTheTimeScale) {
  rt::Object* o = make_recorded("old");
  o->set_active(true);
  take();
  engine->set_time_scale(0.5);
  engine->load_scene(1);
  // No scene has been loaded yet, hence -1: load_scene just notes the request, and the old objects
  // are still there until the next frame.
  EXPECT_EQ(engine->scene_index(), -1);  // takes effect at the next frame
  frames(1);
  EXPECT_EQ(engine->scene_index(), 1);
  EXPECT_EQ(take(), (Hooks{"old:disable", "old:destroy"}));
  EXPECT_DOUBLE_EQ(engine->time_scale(), 0.5);
}

// Physics leaves out the contacts of colliders whose objects have no collision hook, so the bit
// must be set for every class that overrides it, directly or through a base, however the
// component is added.
class Hears : public rt::Behaviour {
 public:
  // The body can stay empty, as it is the override itself that has to set the bit, not anything
  // the hook does.
  void on_collision(const rt::Collision& /*collision*/) override {}
};
class HearsThroughItsBase : public Hears {};

TEST_F(Lifecycle, TheCollisionBitMarksTheClassesThatHearCollisions) {
  rt::Object* o = make("o");
  EXPECT_TRUE(o->add_component<Hears>()->has_hook(rt::kHookCollision));
  EXPECT_TRUE(o->add_component<HearsThroughItsBase>()->has_hook(rt::kHookCollision));
  EXPECT_FALSE(o->add_component<Recorder>()->has_hook(rt::kHookCollision));
  // Registers the class and adds it through its TypeInfo, the way a component is added when its
  // type is known only at run time, so this path must find the inherited hook too.
  const rt::TypeInfo& by_name = rt::TypeRegistry::get().add<HearsThroughItsBase>("HearsTest");
  EXPECT_TRUE(o->add_component(by_name)->has_hook(rt::kHookCollision));
}

}  // namespace
