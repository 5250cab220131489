// The timed activation behaviours: switching off after a delay, switching a list on one by one,
// and detaching from the parent.

#include <gtest/gtest.h>

#include "tests/fixtures/engine_fixture.h"
#include "timed/register.h"
#include "timed/timed_activation.h"

namespace {

// Steps game time in fixed frames of 0.02 s and checks at which frame the timed behaviours switch
// objects on or off. run_seconds adds 0.5 before it truncates, so 2.48 s gives 124 frames even if
// the division lands just below. Most tests set a component up on an inactive object, because the
// enable is what starts its wait.
class Timed : public fixtures::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::register_timed_types();
  }
  // Frames of 0.02 s until `seconds` of game time have passed.
  void run_seconds(double seconds) { frames(static_cast<int>(seconds / 0.02 + 0.5)); }
};

TEST_F(Timed, AutoFalseIsRearmedByEveryEnable) {
  rt::Object* o = make("flash");
  o->add_component<game::AutoFalse>();
  run_seconds(1.0);
  o->set_active(false);  // something else switches it off at 1 s
  run_seconds(1.0);
  o->set_active(true);  // and on again at 2 s
  // 124 frames stop just short of the 2.5 s limit and two more pass it, so the switch is pinned
  // between 2.48 and 2.52 s after the second enable.
  run_seconds(2.48);
  EXPECT_TRUE(o->active_self());
  run_seconds(0.04);
  EXPECT_FALSE(o->active_self());  // 2.5 s after the second enable: at 4.5 s
}

TEST_F(Timed, AutoflseWithTimerZeroSwitchesOffAtTheFirstRoutinePass) {
  rt::Object* o = make("o");
  o->set_active(false);
  o->add_component<game::autoflse>()->timer = 0;
  o->set_active(true);
  EXPECT_TRUE(o->active_self());
  frames(1);
  EXPECT_FALSE(o->active_self());
}

TEST_F(Timed, AutoflseReadsItsTimerWhenTheWaitBegins) {
  rt::Object* o = make("o");
  o->set_active(false);
  auto* a = o->add_component<game::autoflse>();
  a->timer = 0.5;
  o->set_active(true);
  a->timer = 10;  // too late for the running wait
  run_seconds(0.5);
  EXPECT_FALSE(o->active_self());
}

class ActiveList : public Timed {
 protected:
  game::active* make_list(int count, float my_val) {
    rt::Object* holder = make("holder");
    // The holder stays off until my_val and the whole list are in place; the sequence starts at
    // the enable below.
    holder->set_active(false);
    auto* a = holder->add_component<game::active>();
    a->my_val = my_val;
    for (int i = 0; i < count; ++i) {
      rt::Object* target = make("t" + std::to_string(i));
      target->set_active(false);
      targets.push_back(target);
      a->Myobjects.push_back(target);
    }
    holder->set_active(true);
    return a;
  }
  int active_count() const {
    int n = 0;
    for (rt::Object* t : targets)
      n += t->active_self() ? 1 : 0;
    return n;
  }
  std::vector<rt::Object*> targets;
};

TEST_F(ActiveList, SwitchesObjectsOnAtOneTwoAndThreeSeconds) {
  make_list(3, 1.0f);
  // The steps add up to 0.98, 1.00, 1.98, 2.00 and 3.00 s, so the first two objects are checked
  // one frame before their time and right on it.
  const std::pair<double, int> table[] = {{0.98, 0}, {0.02, 1}, {0.98, 1}, {0.02, 2}, {1.0, 3}};
  for (const auto& [seconds, expected] : table) {
    run_seconds(seconds);
    EXPECT_EQ(active_count(), expected) << "at frame " << engine->frame_count();
  }
}

TEST_F(ActiveList, AMissingEntryEndsTheSequence) {
  game::active* a = make_list(3, 0.1f);
  rt::destroy(targets[1]);
  frames(1);
  // Drops the dangling pointer from the test's own list only; Myobjects keeps its entry. From here
  // targets[1] is the former third object.
  targets.erase(targets.begin() + 1);
  run_seconds(1.0);
  EXPECT_TRUE(targets[0]->active_self());
  EXPECT_FALSE(targets[1]->active_self());
  (void)a;
}

TEST_F(ActiveList, DeactivatedPartWayItNeverResumes) {
  game::active* a = make_list(3, 1.0f);
  run_seconds(1.5);
  // At 1.5 s only the first object is on. Switching the holder off ends the wait for the second,
  // and the enable does not start a new one.
  a->object().set_active(false);
  a->object().set_active(true);
  run_seconds(5);
  EXPECT_EQ(active_count(), 1);
}

TEST_F(ActiveList, AnEmptyListDoesNothing) {
  make_list(0, 1.0f);
  run_seconds(2);
  EXPECT_EQ(engine->routines().count(), 0);
}

TEST_F(Timed, ParentNullKeepsItsWorldPoseAndNoLongerFollows) {
  rt::Object* parent = make("parent");
  parent->set_active(false);
  parent->transform().set_position({3, 0, 0});
  parent->transform().set_rotation(rt::euler(0, 90, 0));
  rt::Object* child = make("child", parent);
  child->transform().set_local_position({0, 0, 2});
  child->add_component<game::parentNull>();
  // Taken while the child is still attached, as the pose that detaching has to keep.
  const rt::Vec3 world = child->transform().position();
  parent->set_active(true);
  EXPECT_EQ(child->parent(), nullptr);
  EXPECT_NEAR(rt::distance(child->transform().position(), world), 0, 1e-5);
  parent->transform().set_position({100, 0, 0});
  EXPECT_NEAR(rt::distance(child->transform().position(), world), 0, 1e-5);
}

}  // namespace
