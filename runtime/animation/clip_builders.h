#pragma once
// Clips generated in code for four-legged animals built from primitive parts: idle breathing,
// walk, run, attack lunge, a wounded flinch and limping walks. Every clip keys every part, so a
// cross-fade between any two of them leaves no part behind in the previous clip's pose.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "runtime/animation/animation_clip.h"

namespace rt {

// The parts of an animal, by path below the animated object, and the rest pose the clips move them
// from. Legs turn about their own origin (put it at the shoulder or hip) and rest unturned.
struct QuadrupedRig {
  std::string body = "Body";
  std::string neck = "Neck";
  std::string head = "Head";
  std::string tail = "Tail";
  // Front left, front right, back left, back right.
  std::array<std::string, 4> legs{"LegFL", "LegFR", "LegBL", "LegBR"};
  Vec3 body_position{0};
  Vec3 neck_position{0};
  Vec3 head_position{0};
  Vec3 tail_position{0};
  Vec3 body_rotation{0};  // Euler degrees
  Vec3 neck_rotation{0};
  Vec3 head_rotation{0};
  Vec3 tail_rotation{0};
  Vec3 body_scale{1};
  // Neck, head and tail are children of the body and ride its movement; false: they are its
  // siblings and the clips move them along with it.
  bool parts_under_body = false;
  // About the animal's height in metres; bobs and lunges scale with it.
  float size = 1;
};

// Breathing and a slow look about, looping over `period_s`.
std::shared_ptr<AnimationClip> idle_clip(const QuadrupedRig& rig, std::string name = "Idle",
                                         float period_s = 3);
// A walk cycle: legs swing in diagonal pairs by `swing_deg`, the body bobs twice a cycle.
std::shared_ptr<AnimationClip> walk_clip(const QuadrupedRig& rig, std::string name = "Walk",
                                         float period_s = 1, float swing_deg = 25);
// A bounding run: front and back legs swing in opposite pairs, the body rocks and bounds.
std::shared_ptr<AnimationClip> run_clip(const QuadrupedRig& rig, std::string name = "Run",
                                        float period_s = 0.5f, float swing_deg = 45);
// A lunge forward with the head down, played once.
std::shared_ptr<AnimationClip> attack_clip(const QuadrupedRig& rig, std::string name = "Attack",
                                           float length_s = 0.8f);
// A flinch when hit: the body rolls and sinks, the head drops, all back at rest by the end.
std::shared_ptr<AnimationClip> wounded_clip(const QuadrupedRig& rig, std::string name = "Wounded",
                                            float length_s = 0.6f);
// The jolt of a hit that does not kill, laid over whatever the animal plays: the body jerks away
// and down, the head snaps back and the legs buckle, all at rest again by the end.
std::shared_ptr<AnimationClip> flinch_clip(const QuadrupedRig& rig, std::string name = "Flinch",
                                           float length_s = 0.4f);
// A limping walk: `limp` from 0 (a slightly slow walk) to 1 (the front right leg barely swings,
// the body lurches towards it and the head hangs).
std::shared_ptr<AnimationClip> wounded_walk_clip(const QuadrupedRig& rig, std::string name,
                                                 float limp, float period_s = 1.2f,
                                                 float swing_deg = 22);
// The set an animal template plays: "Idle", "Walk", "Run", "Attack", "Wounded", the limping
// walks "WoundedWalk_0", "WoundedWalk_4", "WoundedWalk_8" (limp 0.3, 0.6 and 0.9) and "Flinch".
std::vector<std::shared_ptr<AnimationClip>> quadruped_clips(const QuadrupedRig& rig);

}  // namespace rt
