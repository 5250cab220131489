/*
 * Turns small pose formulas into keyframe clips for a four-legged rig. Each builder gives build()
 * a function from phase u to the parts' offsets from rest; build() samples it at even steps, adds
 * the rest pose and stores the sums as tracks. The looping formulas give the same pose at u = 0
 * and u = 1, so a cycle closes without a jump, and the one-off ones are back at rest by u = 1.
 */
#include "runtime/animation/clip_builders.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace rt {
namespace {

constexpr float kTau = 2 * kPi;

// How far every part is from its rest pose at one instant.
struct PoseOffset {
  Vec3 body_move{0};    // metres
  Vec3 body_turn{0};    // Euler degrees
  Vec3 body_breath{0};  // added to the scale
  Vec3 neck_turn{0};
  Vec3 head_turn{0};
  Vec3 tail_turn{0};
  std::array<float, 4> leg_swing{};  // degrees about the leg's x axis
};

using PoseAt = std::function<PoseOffset(float u)>;  // u: 0 to 1 over the clip

// Samples `pose` at `samples` + 1 evenly spaced instants into tracks for every part.
std::shared_ptr<AnimationClip> build(const QuadrupedRig& rig, std::string name, float length_s,
                                     WrapMode wrap, int samples, const PoseAt& pose) {
  enum Part {
    kBodyPos,
    kBodyRot,
    kBodyScale,
    kNeckRot,
    kHeadRot,
    kTailRot,
    kNeckPos,
    kHeadPos,
    kTailPos,
    // Must stay last: the four legs take the slots from here on, which makes 9 + 4 = 13 key lists.
    kLeg0
  };
  std::vector<std::vector<Keyframe>> keys(kLeg0 + 4);
  // The end is included: 16 samples give 17 keys, the last at length_s, so a loop's closing pose
  // is keyed too. samples must be above 0, as it divides.
  for (int i = 0; i <= samples; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(samples);
    const float t = u * length_s;
    const PoseOffset p = pose(u);
    keys[kBodyPos].push_back({t, rig.body_position + p.body_move});
    keys[kBodyRot].push_back({t, rig.body_rotation + p.body_turn});
    keys[kBodyScale].push_back({t, rig.body_scale + p.body_breath});
    keys[kNeckRot].push_back({t, rig.neck_rotation + p.neck_turn});
    keys[kHeadRot].push_back({t, rig.head_rotation + p.head_turn});
    keys[kTailRot].push_back({t, rig.tail_rotation + p.tail_turn});
    // Siblings of the body would stay behind when it moves, so its shift goes into their own
    // positions; children inherit it and would move twice if it were added here. The body's turn
    // is not passed on.
    const Vec3 ride = rig.parts_under_body ? Vec3(0) : p.body_move;
    keys[kNeckPos].push_back({t, rig.neck_position + ride});
    keys[kHeadPos].push_back({t, rig.head_position + ride});
    keys[kTailPos].push_back({t, rig.tail_position + ride});
    for (int leg = 0; leg < 4; ++leg)
      keys[kLeg0 + leg].push_back({t, Vec3(p.leg_swing[leg], 0, 0)});
  }
  auto clip = std::make_shared<AnimationClip>(std::move(name), length_s, wrap);
  clip->add_track(rig.body, TrackProperty::kPosition, keys[kBodyPos])
      .add_track(rig.body, TrackProperty::kRotation, keys[kBodyRot])
      .add_track(rig.body, TrackProperty::kScale, keys[kBodyScale])
      .add_track(rig.neck, TrackProperty::kRotation, keys[kNeckRot])
      .add_track(rig.head, TrackProperty::kRotation, keys[kHeadRot])
      .add_track(rig.tail, TrackProperty::kRotation, keys[kTailRot])
      .add_track(rig.neck, TrackProperty::kPosition, keys[kNeckPos])
      .add_track(rig.head, TrackProperty::kPosition, keys[kHeadPos])
      .add_track(rig.tail, TrackProperty::kPosition, keys[kTailPos]);
  for (int leg = 0; leg < 4; ++leg)
    clip->add_track(rig.legs[leg], TrackProperty::kRotation, keys[kLeg0 + leg]);
  return clip;
}

// 0 at the ends, 1 in the middle, smooth: the shape of a one-off movement.
float bump(float u) {
  return std::sin(kPi * std::clamp(u, 0.0f, 1.0f));
}

// A walking pose at cycle phase u: diagonal pairs (front left with back right) swing together.
PoseOffset walk_pose(const QuadrupedRig& rig, float u, float swing_deg) {
  PoseOffset p;
  // At u = 0.25 and a swing of 25 degrees, front left and back right stand at 25 and the other two
  // at -25; at u = 0.75 the signs are swapped.
  const float s = std::sin(kTau * u);
  p.leg_swing = {swing_deg * s, -swing_deg * s, -swing_deg * s, swing_deg * s};
  // Highest when the legs pass under the body, twice a cycle.
  p.body_move.y = 0.02f * rig.size * (0.5f + 0.5f * std::cos(2 * kTau * u));
  p.head_turn.x = 4 * std::sin(2 * kTau * u);
  p.tail_turn.y = 8 * s;
  return p;
}

}  // namespace

std::shared_ptr<AnimationClip> idle_clip(const QuadrupedRig& rig, std::string name,
                                         float period_s) {
  // Capturing rig by reference is enough, because build() calls the function before it returns and
  // the clip keeps just the keys.
  return build(rig, std::move(name), period_s, WrapMode::kLoop, 16, [&rig](float u) {
    PoseOffset p;
    // Rises from 0 to 1 at mid-cycle and falls back. A body scale of 1 swells to 1.025 in x and
    // 1.03 in y, with z unchanged.
    const float breath = 0.5f - 0.5f * std::cos(kTau * u);
    p.body_breath = rig.body_scale * Vec3(0.025f, 0.03f, 0) * breath;
    p.body_move.y = 0.005f * rig.size * breath;
    p.head_turn.y = 10 * std::sin(kTau * u);
    p.head_turn.x = -3 * breath;
    p.tail_turn.y = 6 * std::sin(2 * kTau * u);
    return p;
  });
}

std::shared_ptr<AnimationClip> walk_clip(const QuadrupedRig& rig, std::string name, float period_s,
                                         float swing_deg) {
  return build(rig, std::move(name), period_s, WrapMode::kLoop, 16,
               [&rig, swing_deg](float u) { return walk_pose(rig, u, swing_deg); });
}

std::shared_ptr<AnimationClip> run_clip(const QuadrupedRig& rig, std::string name, float period_s,
                                        float swing_deg) {
  return build(rig, std::move(name), period_s, WrapMode::kLoop, 16, [&rig, swing_deg](float u) {
    PoseOffset p;
    const float front = std::sin(kTau * u);
    // The second leg of each pair trails by 8% of the cycle, 0.04 s at a period of 0.5 s, so the
    // two do not move in lockstep.
    const float front_lag = std::sin(kTau * (u - 0.08f));
    p.leg_swing = {swing_deg * front, swing_deg * front_lag, -swing_deg * front,
                   -swing_deg * front_lag};
    p.body_move.y = 0.06f * rig.size * (0.5f + 0.5f * std::cos(kTau * u));
    p.body_turn.x = 6 * std::sin(kTau * u);
    p.neck_turn.x = -4 * std::sin(kTau * u);
    p.head_turn.x = -3 * std::sin(kTau * u);
    // Swings around -12 degrees, between -20 and -4, so the tail stays off its rest angle for the
    // whole cycle.
    p.tail_turn.x = -12 + 8 * std::sin(kTau * u);
    return p;
  });
}

std::shared_ptr<AnimationClip> attack_clip(const QuadrupedRig& rig, std::string name,
                                           float length_s) {
  return build(rig, std::move(name), length_s, WrapMode::kOnce, 12, [&rig](float u) {
    PoseOffset p;
    // Quick out to the strike at 40% of the clip, slower back.
    const float strike = bump(u < 0.4f ? u * 1.25f : 0.5f + (u - 0.4f) / 1.2f);
    // Both branches meet at u = 0.4 in bump(0.5) = 1, and u = 1 maps to 0.5 + 0.6 / 1.2 = 1, where
    // the bump is 0 again.
    p.body_move.z = 0.25f * rig.size * strike;
    p.body_move.y = -0.03f * rig.size * strike;
    p.body_turn.x = 8 * strike;
    p.neck_turn.x = 20 * strike;
    p.head_turn.x = 15 * strike;
    p.tail_turn.x = -20 * strike;
    p.leg_swing = {-25 * strike, -25 * strike, 15 * strike, 15 * strike};
    return p;
  });
}

std::shared_ptr<AnimationClip> wounded_clip(const QuadrupedRig& rig, std::string name,
                                            float length_s) {
  return build(rig, std::move(name), length_s, WrapMode::kOnce, 12, [&rig](float u) {
    PoseOffset p;
    // A fast bump, over by u = 2/3, gives way to a slow one through the weights 1 - u and u. At u
    // = 1/3 this is 1 * 2/3 + 0.87 * 1/3, about 0.96; from 2/3 on the slow one alone carries the
    // pose to rest.
    const float flinch = bump(std::min(1.0f, u * 1.5f)) * (1 - u) + bump(u) * u;
    p.body_turn.z = 12 * flinch;
    p.body_move.y = -0.05f * rig.size * flinch;
    p.neck_turn.x = 15 * flinch;
    p.head_turn.x = 20 * flinch;
    p.tail_turn.x = 25 * flinch;
    p.leg_swing = {8 * flinch, -8 * flinch, -6 * flinch, 6 * flinch};
    return p;
  });
}

std::shared_ptr<AnimationClip> flinch_clip(const QuadrupedRig& rig, std::string name,
                                           float length_s) {
  return build(rig, std::move(name), length_s, WrapMode::kOnce, 12, [&rig](float u) {
    PoseOffset p;
    // A hard jolt in the first fifth of the clip, then a slower settle back to rest.
    const float jolt = u < 0.2f ? std::sin(0.5f * kPi * u / 0.2f)
                                : 0.5f + 0.5f * std::cos(kPi * (u - 0.2f) / 0.8f);
    // Both branches give 1 at u = 0.2, so the two halves join without a step.
    p.body_move.y = -0.06f * rig.size * jolt;
    p.body_move.z = -0.04f * rig.size * jolt;
    p.body_turn.x = -7 * jolt;
    p.body_turn.z = 9 * jolt;
    p.neck_turn.x = -14 * jolt;
    p.head_turn.x = -18 * jolt;
    p.tail_turn.x = 30 * jolt;
    p.leg_swing = {-10 * jolt, -10 * jolt, 8 * jolt, 8 * jolt};
    return p;
  });
}

std::shared_ptr<AnimationClip> wounded_walk_clip(const QuadrupedRig& rig, std::string name,
                                                 float limp, float period_s, float swing_deg) {
  // The clamp keeps the leg's swing factor below between 0.2 and 1 and the period at no more than
  // 1.4 times period_s.
  limp = std::clamp(limp, 0.0f, 1.0f);
  return build(rig, std::move(name), period_s * (1 + 0.4f * limp), WrapMode::kLoop, 16,
               [&rig, limp, swing_deg](float u) {
                 PoseOffset p = walk_pose(rig, u, swing_deg);
                 // The front right leg (index 1) bears weight while it swings back (sin < 0).
                 p.leg_swing[1] *= 1 - 0.8f * limp;
                 // Above 0 just in the second half of the cycle, with its peak at u = 0.75, so the
                 // lurch comes once per cycle. At limp 0.9 the roll reaches -7.2 degrees.
                 const float load = std::max(0.0f, -std::sin(kTau * u));
                 p.body_turn.z = -8 * limp * load;
                 p.body_move.y -= 0.04f * rig.size * limp * load;
                 // Neck and tail hang by a constant amount, while the head adds to the walk's nod
                 // instead of replacing it.
                 p.neck_turn.x = 10 * limp;
                 p.head_turn.x += 12 * limp + 6 * limp * load;
                 p.tail_turn.x = 15 * limp;
                 return p;
               });
}

std::vector<std::shared_ptr<AnimationClip>> quadruped_clips(const QuadrupedRig& rig) {
  // Limp also stretches the default 1.2 s period: these three walks last 1.344, 1.488 and 1.632 s.
  return {idle_clip(rig),
          walk_clip(rig),
          run_clip(rig),
          attack_clip(rig),
          wounded_clip(rig),
          wounded_walk_clip(rig, "WoundedWalk_0", 0.3f),
          wounded_walk_clip(rig, "WoundedWalk_4", 0.6f),
          wounded_walk_clip(rig, "WoundedWalk_8", 0.9f),
          flinch_clip(rig)};
}

}  // namespace rt
