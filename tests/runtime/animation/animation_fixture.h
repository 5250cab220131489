#pragma once
// An engine with the animation system, an animal "Deer" with a part "Legs/FrontLeft", and clips
// made in code whose poses are easy to compute.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/animation/animation.h"
#include "runtime/animation/animation_clip.h"
#include "runtime/animation/animation_system.h"
#include "runtime/animation/animator.h"
#include "tests/fixtures/engine_fixture.h"

namespace fixtures {

class AnimationTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    system = std::make_unique<rt::AnimationSystem>();
    engine->add_system(system.get());
    deer = make("Deer");
    leg = make("FrontLeft", make("Legs", deer));
  }
  void TearDown() override {
    engine->remove_system(system.get());
    EngineTest::TearDown();
  }

  // The front leg slides along x from `x0` at 0 s to `x1` at `length_s`, and the deer itself
  // turns from yaw `yaw0` to `yaw1` over the same time.
  static std::shared_ptr<rt::AnimationClip> slide(const std::string& name, rt::WrapMode wrap,
                                                  float x0 = 0, float x1 = 1, float yaw0 = 0,
                                                  float yaw1 = 90, float length_s = 1) {
    auto clip = std::make_shared<rt::AnimationClip>(name, length_s, wrap);
    clip->add_track("Legs/FrontLeft", rt::TrackProperty::kPosition,
                    {{0, {x0, 0, 0}}, {length_s, {x1, 0, 0}}});
    clip->add_track("", rt::TrackProperty::kRotation,
                    {{0, {0, yaw0, 0}}, {length_s, {0, yaw1, 0}}});
    return clip;
  }
  // A looping clip that holds the leg at x and the deer at yaw.
  static std::shared_ptr<rt::AnimationClip> hold(const std::string& name, float x, float yaw,
                                                 float length_s = 1) {
    return slide(name, rt::WrapMode::kLoop, x, x, yaw, yaw, length_s);
  }

  float leg_x() const { return leg->transform().local_position().x; }
  float deer_yaw() const { return rt::euler_angles(deer->transform().local_rotation()).y; }

  std::unique_ptr<rt::AnimationSystem> system;
  rt::Object* deer = nullptr;
  rt::Object* leg = nullptr;
};

}  // namespace fixtures
