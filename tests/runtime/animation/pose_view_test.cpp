// How often parts are posed, from how the main camera sees an animal: the rates by distance, view
// and zoom, and that a pose written at a lower rate is still the right one for its frame, while
// starts, time changes and endings are shown at once.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runtime/animation/pose_view.h"
#include "runtime/render/camera.h"
#include "runtime/render/render_types.h"
#include "tests/runtime/animation/animation_fixture.h"

namespace {

using rt::Vec3;

struct IntervalCase {
  const char* name;
  Vec3 position;
  float fov_deg;
  int interval;
};

void PrintTo(const IntervalCase& c, std::ostream* out) {
  *out << c.name;
}

class PoseIntervals : public ::testing::TestWithParam<IntervalCase> {};

// The camera stands 2 m up at the origin and looks along +z.
TEST_P(PoseIntervals, FollowDistanceViewAndZoom) {
  const IntervalCase& c = GetParam();
  const rt::PoseView view(Vec3(0, 2, 0), Vec3(0, 0, 1), c.fov_deg);
  EXPECT_EQ(view.interval(c.position), c.interval);
}

INSTANTIATE_TEST_SUITE_P(Cases, PoseIntervals,
                         ::testing::Values(IntervalCase{"AtTheMuzzle", Vec3(0, 0, 5), 60, 1},
                                           IntervalCase{"Near", Vec3(3, 0, 20), 60, 1},
                                           IntervalCase{"Middle", Vec3(-3, 0, 40), 60, 2},
                                           IntervalCase{"Far", Vec3(0, 0, 80), 60, 4},
                                           IntervalCase{"FarThroughAScope", Vec3(0, 0, 80), 12, 1},
                                           IntervalCase{"AtTheEdgeOfAWideScreen", Vec3(28, 0, 28),
                                                        60, 2},
                                           IntervalCase{"OffToTheSide", Vec3(40, 0, 5), 60, 8},
                                           IntervalCase{"Behind", Vec3(0, 0, -30), 60, 8},
                                           IntervalCase{"CloseBehind", Vec3(0, 0, -8), 60, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PoseIntervalsWithoutCamera, AreEveryFrame) {
  EXPECT_EQ(rt::PoseView().interval(Vec3(0, 0, -500)), 1);
}

// The deer of the animation fixture, seen by a main camera at the origin looking along +z.
class SeenByCamera : public fixtures::AnimationTest {
 protected:
  void SetUp() override {
    AnimationTest::SetUp();
    rt::register_render_types();
    rt::Object* eye = make("Camera");
    eye->set_tag("MainCamera");
    camera = eye->add_component<rt::Camera>();
  }
  // Plays a 1 s loop that slides the leg from 0 to 1, with the deer at `at`.
  void walk_at(Vec3 at) {
    deer->transform().set_position(at);
    animation = deer->add_component<rt::Animation>();
    animation->add_clip(slide("Walk", rt::WrapMode::kLoop));
    animation->play("Walk");
  }
  // Runs `n` frames of 0.01 s; the frames in which the leg moved.
  std::vector<int> moving_frames(int n) {
    std::vector<int> moved;
    for (int i = 0; i < n; ++i) {
      const float before = leg_x();
      frames(1, 0.01);
      if (leg_x() != before) moved.push_back(i);
      // Whenever it is posed, the pose is the clip's at the time it has reached.
      if (leg_x() != before) {
        const double t = animation->clip_time("Walk");
        EXPECT_NEAR(leg_x(), t - std::floor(t), 1e-4) << "frame " << i;
      }
    }
    return moved;
  }
  rt::Camera* camera = nullptr;
  rt::Animation* animation = nullptr;
};

TEST_F(SeenByCamera, AnAnimalBehindTheCameraIsPosedEveryEighthFrameAndOnTime) {
  walk_at(Vec3(0, 0, -60));
  frames(1, 0.01);  // the start is shown at once
  EXPECT_NEAR(animation->clip_time("Walk"), 0.01, 1e-6);
  const std::vector<int> moved = moving_frames(32);
  ASSERT_EQ(moved.size(), 4u);
  for (size_t i = 1; i < moved.size(); ++i)
    EXPECT_EQ(moved[i] - moved[i - 1], 8);
  EXPECT_NEAR(animation->clip_time("Walk"), 0.33, 1e-5) << "time ran on every frame";
}

TEST_F(SeenByCamera, ZoomingInBringsAFarAnimalBackToEveryFrame) {
  walk_at(Vec3(0, 0, 80));
  frames(1, 0.01);
  EXPECT_EQ(moving_frames(16).size(), 4u);
  camera->field_of_view = 10;
  EXPECT_EQ(moving_frames(16).size(), 16u);
}

TEST_F(SeenByCamera, WithoutAMainCameraEveryAnimalIsPosedEveryFrame) {
  walk_at(Vec3(0, 0, -60));
  frames(1, 0.01);
  camera->object().set_tag("Untagged");
  EXPECT_EQ(moving_frames(10).size(), 10u);
}

TEST_F(SeenByCamera, ChangesThatCannotWaitAreShownAtOnceOutOfView) {
  walk_at(Vec3(0, 0, -60));
  frames(3, 0.01);
  animation->set_clip_time("Walk", 0.5);
  frames(1, 0.01);
  EXPECT_NEAR(leg_x(), 0.51f, 1e-4) << "a time set by code";
  animation->add_clip(slide("Kick", rt::WrapMode::kOnce, 2, 3, 0, 0, 0.1f));
  animation->play("Kick");
  frames(1, 0.01);
  EXPECT_NEAR(leg_x(), 2.1f, 1e-4) << "a cut to another clip";
  frames(10, 0.01);
  EXPECT_FALSE(animation->is_playing());
  EXPECT_NEAR(leg_x(), 3, 1e-4) << "the end of a clip played once";
}

}  // namespace
