// Timed routines and delayed calls: waits in game time, time scale, and their owners' lifecycle.

#include <gtest/gtest.h>

#include "tests/fixtures/engine_fixture.h"

namespace {

using fixtures::EngineTest;

// Counts its routine's steps; each step waits `step_s` first.
class Stepper : public rt::Behaviour {
 public:
  double step_s = 1.0;
  int steps = 0;
  std::vector<double> times;  // game time at each step
  rt::Routine run(int n) {
    for (int i = 0; i < n; ++i) {
      // step_s is read afresh at each wait, so a test has to set it before starting the routine
      // for it to count from the first step.
      co_await rt::wait(step_s);
      ++steps;
      times.push_back(rt::time());
    }
  }
  void Ping() { ++steps; }
  // Registers Ping under its name, which is how the delayed calls below find it.
  static void describe(rt::TypeBuilder<Stepper>& t) { t.method("Ping", &Stepper::Ping); }
};

class Routines : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Comes before the component is added and gives the engine the method table that
    // invoke("Ping") needs.
    rt::TypeRegistry::get().add<Stepper>("Stepper");
    stepper = make("s")->add_component<Stepper>();
  }
  Stepper* stepper = nullptr;
};

TEST_F(Routines, AWaitOfOneSecondEndsInTheFiftiethFrameOfTwoHundredths) {
  stepper->start_routine(stepper->run(1));
  // 49 frames of 0.02 seconds make 0.98, just short of the wait.
  frames(49);
  EXPECT_EQ(stepper->steps, 0);
  frames(1);
  EXPECT_EQ(stepper->steps, 1);
}

TEST_F(Routines, ConsecutiveWaitsDoNotDrift) {
  stepper->start_routine(stepper->run(3));
  // The second wait is due at 2.00 seconds and 99 frames reach 1.98. If each wait lost a frame,
  // the second step would miss frame 100.
  frames(99);
  EXPECT_EQ(stepper->steps, 1);
  frames(1);
  EXPECT_EQ(stepper->steps, 2);
  frames(50);
  EXPECT_EQ(stepper->steps, 3);
}

TEST_F(Routines, AWaitOfZeroResumesAtTheNextRoutinePass) {
  stepper->step_s = 0;
  stepper->start_routine(stepper->run(2));
  EXPECT_EQ(stepper->steps, 0);  // ran up to its first wait only
  frames(1);
  EXPECT_EQ(stepper->steps, 1);  // a second wait of 0 began in that pass: not resumed again in it
  frames(1);
  EXPECT_EQ(stepper->steps, 2);
}

TEST_F(Routines, TimeScaleZeroStopsWaitsAndFixedSteps) {
  struct FixedCounter : rt::Behaviour {
    int steps = 0;
    void on_fixed_step() override { ++steps; }
  };
  auto* counter = make("c")->add_component<FixedCounter>();
  stepper->start_routine(stepper->run(1));
  engine->set_time_scale(0);
  // Four seconds of frames pass, but none of it counts as game time: after the scale returns to 1,
  // the wait still needs its full 50 frames.
  frames(200);
  EXPECT_EQ(stepper->steps, 0);
  EXPECT_EQ(counter->steps, 0);
  engine->set_time_scale(1);
  frames(50);
  EXPECT_EQ(stepper->steps, 1);
  EXPECT_EQ(counter->steps, 50);
}

TEST_F(Routines, FixedStepDeltaIsTwoHundredthsAtHalfTimeScale) {
  struct FixedProbe : rt::Behaviour {
    int steps = 0;
    float fixed_dt = 0;
    float frame_dt = 0;
    void on_fixed_step() override {
      ++steps;
      fixed_dt = rt::delta_time();
    }
    void on_frame() override { frame_dt = rt::delta_time(); }
  };
  auto* probe = make("p")->add_component<FixedProbe>();
  engine->set_time_scale(0.5);
  // Ten frames at half scale make 0.1 seconds of game time, which holds five fixed steps of 0.02.
  // The step keeps its length and only comes less often, while the frame's own delta shrinks to
  // 0.01.
  frames(10);
  EXPECT_EQ(probe->steps, 5);
  EXPECT_FLOAT_EQ(probe->fixed_dt, 0.02f);
  EXPECT_FLOAT_EQ(probe->frame_dt, 0.01f);
}

TEST_F(Routines, WaitsStretchUnderSlowMotion) {
  engine->set_time_scale(0.5);
  stepper->start_routine(stepper->run(1));
  // Each frame adds only 0.01 seconds, so the one-second wait takes 100 frames instead of 50.
  frames(99);
  EXPECT_EQ(stepper->steps, 0);
  frames(1);
  EXPECT_EQ(stepper->steps, 1);
}

TEST_F(Routines, DeactivationEndsRoutinesButDisablingDoesNot) {
  stepper->start_routine(stepper->run(2));
  stepper->set_enabled(false);
  frames(50);
  EXPECT_EQ(stepper->steps, 1);  // a disabled behaviour's routine runs on
  // Off and on again within one moment, with no frame between: the routine has to end at the
  // deactivation itself.
  stepper->object().set_active(false);
  stepper->object().set_active(true);
  frames(100);
  EXPECT_EQ(stepper->steps, 1);  // ended by the deactivation, not resumed by the activation
  EXPECT_EQ(engine->routines().count(), 0);
}

TEST_F(Routines, DestroyingTheOwnerEndsItsRoutines) {
  stepper->start_routine(stepper->run(5));
  rt::destroy(&stepper->object());
  frames(1);
  EXPECT_EQ(engine->routines().count(), 0);
  // Runs past the remaining waits, so a routine still held for the destroyed owner would be
  // resumed here.
  frames(100);
}

TEST_F(Routines, ARoutineThatSwitchesItsOwnObjectOffEndsCleanly) {
  struct SelfOff : rt::Behaviour {
    int after = 0;
    rt::Routine run() {
      co_await rt::wait(0.1);
      // The routine ends its own owner's routines while it is itself running, so its frame must
      // not be freed under it. The line after the next wait is never reached.
      object().set_active(false);
      co_await rt::wait(0.1);
      ++after;
    }
  };
  auto* s = make("self")->add_component<SelfOff>();
  s->start_routine(s->run());
  // 0.4 seconds, well past both waits, so an `after` of 0 is not just a matter of too few frames.
  frames(20);
  EXPECT_FALSE(s->object().active_self());
  EXPECT_EQ(s->after, 0);
  EXPECT_EQ(engine->routines().count(), 0);
}

TEST_F(Routines, DelayedCallsRunByNameAndCanBeCancelled) {
  stepper->invoke("Ping", 0.5);
  EXPECT_TRUE(stepper->is_invoking("Ping"));
  // 0.5 seconds is exactly 25 frames.
  frames(25);
  EXPECT_EQ(stepper->steps, 1);
  stepper->invoke("Ping", 0.5);
  stepper->cancel_invoke("Ping");
  frames(50);
  EXPECT_EQ(stepper->steps, 1);
}

TEST_F(Routines, RoutinesResumeInTheOrderTheyBegan) {
  struct Tagger : rt::Behaviour {
    std::vector<int>* order = nullptr;
    rt::Routine run(int tag, double wait_s) {
      co_await rt::wait(wait_s);
      order->push_back(tag);
    }
  };
  std::vector<int> order;
  auto* t = make("t")->add_component<Tagger>();
  t->order = &order;
  // At 0.02 seconds a frame, both 0.03 and 0.025 are first reached at 0.04. Within one pass the
  // starting order decides, not the due time.
  t->start_routine(t->run(1, 0.03));
  t->start_routine(t->run(2, 0.025));  // due earlier, but both fall due in the second frame
  frames(2);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(Routines, SceneUnloadEndsEveryRoutine) {
  stepper->start_routine(stepper->run(3));
  // The unload happens at the start of the next frame, so one frame has to run before the count is
  // checked.
  engine->load_scene(0);
  frames(1);
  EXPECT_EQ(engine->routines().count(), 0);
}

}  // namespace
