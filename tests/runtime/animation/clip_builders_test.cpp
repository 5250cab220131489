// The generated four-legged clips: the full set, every part keyed, seamless loops, rest poses
// respected, and a walk that moves an animal made of parts.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "runtime/animation/clip_builders.h"
#include "tests/runtime/animation/animation_fixture.h"

namespace {

using rt::TrackProperty;
using rt::WrapMode;

rt::QuadrupedRig deer_rig() {
  rt::QuadrupedRig rig;
  rig.body_position = {0, 1, 0};
  rig.neck_position = {0, 1.3f, 0.5f};
  rig.head_position = {0, 1.6f, 0.7f};
  rig.tail_position = {0, 1.1f, -0.6f};
  rig.head_rotation = {10, 0, 0};
  rig.body_scale = {0.6f, 0.6f, 1.2f};
  rig.size = 1.5f;
  return rig;
}

std::set<std::pair<std::string, TrackProperty>> keyed(const rt::AnimationClip& clip) {
  std::set<std::pair<std::string, TrackProperty>> out;
  for (const rt::Track& t : clip.tracks())
    out.insert({t.path, t.property});
  return out;
}

bool same_value(const rt::Track& t, const rt::TrackValue& a, const rt::TrackValue& b) {
  if (t.property == TrackProperty::kRotation) return rt::angle(a.rotation, b.rotation) < 0.05f;
  return rt::distance(a.vector, b.vector) < 1e-4f;
}

TEST(QuadrupedClips, TheSetHasEveryClipAnAnimalPlays) {
  const auto clips = rt::quadruped_clips(deer_rig());
  std::vector<std::string> names;
  for (const auto& c : clips)
    names.push_back(c->name());
  EXPECT_EQ(names,
            (std::vector<std::string>{"Idle", "Walk", "Run", "Attack", "Wounded", "WoundedWalk_0",
                                      "WoundedWalk_4", "WoundedWalk_8", "Flinch"}));
  for (const auto& c : clips) {
    SCOPED_TRACE(c->name());
    const bool once = c->name() == "Attack" || c->name() == "Wounded" || c->name() == "Flinch";
    EXPECT_EQ(c->wrap_mode(), once ? WrapMode::kOnce : WrapMode::kLoop);
    EXPECT_GT(c->length(), 0);
    // Every clip keys the same parts, so a fade between any two leaves none behind.
    EXPECT_EQ(keyed(*c), keyed(*clips.front()));
  }
  EXPECT_EQ(keyed(*clips.front()).size(), 13u);
}

TEST(QuadrupedClips, LoopsAreSeamlessAndOneOffsStartAndEndAtRest) {
  const rt::QuadrupedRig rig = deer_rig();
  const auto idle_start = rt::idle_clip(rig);
  for (const auto& c : rt::quadruped_clips(rig)) {
    SCOPED_TRACE(c->name());
    for (size_t i = 0; i < c->tracks().size(); ++i) {
      const rt::Track& t = c->tracks()[i];
      SCOPED_TRACE(t.path);
      const rt::TrackValue start = t.sample(0);
      EXPECT_TRUE(same_value(t, start, t.sample(c->length())));
      if (c->wrap_mode() == WrapMode::kOnce) {
        EXPECT_TRUE(same_value(t, start, idle_start->tracks()[i].sample(0)));
      }
    }
  }
}

TEST(QuadrupedClips, LimpingGrowsWithTheWound) {
  const rt::QuadrupedRig rig;
  float previous_swing = 1e9f;
  for (float limp : {0.0f, 0.5f, 1.0f}) {
    const auto clip = rt::wounded_walk_clip(rig, "Limp", limp);
    float swing = 0;  // the front right leg's largest turn over the cycle
    for (const rt::Track& t : clip->tracks()) {
      if (t.path != "LegFR") continue;
      for (int s = 0; s <= 20; ++s)
        swing = std::max(swing, rt::angle(t.sample(clip->length() * s / 20.0f).rotation,
                                          rt::identity_rotation()));
    }
    EXPECT_LT(swing, previous_swing);
    previous_swing = swing;
  }
}

class AnimalOfParts : public fixtures::AnimationTest {};

TEST_F(AnimalOfParts, AWalkSwingsTheLegsInDiagonalPairsAndBobsTheBody) {
  rt::Object* stag = make("Stag");
  const rt::QuadrupedRig rig = deer_rig();
  rt::Object* body = make("Body", stag);
  body->transform().set_local_position(rig.body_position);
  for (const char* part : {"Neck", "Head", "Tail", "LegFL", "LegFR", "LegBL", "LegBR"})
    make(part, stag);
  auto* animation = stag->add_component<rt::Animation>();
  for (auto& clip : rt::quadruped_clips(rig))
    animation->add_clip(clip);
  animation->default_clip = "Walk";
  frames(1, 0.25);  // a frame is at most 0.1 s long
  frames(2, 0.075);
  // A quarter of the 1 s cycle: legs at full swing, the body at the bottom of its bob.
  const auto pitch = [stag](const char* leg) {
    return rt::euler_angles(stag->find_child(leg)->transform().local_rotation()).x;
  };
  EXPECT_NEAR(rt::delta_angle(0, pitch("LegFL")), 25, 0.1);
  EXPECT_NEAR(rt::delta_angle(0, pitch("LegBR")), 25, 0.1);
  EXPECT_NEAR(rt::delta_angle(0, pitch("LegFR")), -25, 0.1);
  EXPECT_NEAR(rt::delta_angle(0, pitch("LegBL")), -25, 0.1);
  EXPECT_NEAR(body->transform().local_position().y, 1, 1e-3);
  frames(5, 0.05);  // half the cycle: legs under the body, the body at the top
  EXPECT_NEAR(rt::delta_angle(0, pitch("LegFL")), 0, 0.1);
  EXPECT_GT(body->transform().local_position().y, 1.02f);
}

}  // namespace
