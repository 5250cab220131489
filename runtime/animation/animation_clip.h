#pragma once
// A clip: tracks of keyframes that move the parts of an animated object (its own transform and its
// descendants, found by relative path) over a length of time. Clips are content, JSON files under
// content/clips/, or are built in code.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/fields.h"
#include "runtime/math/math.h"

namespace rt {

// What playback does when a clip's time runs past its length.
enum class WrapMode {
  kOnce,          // plays to the end, holds the last pose and stops
  kLoop,          // starts over
  kPingPong,      // runs back to the start, then forward again
  kClampForever,  // holds the last pose and keeps playing
};
template <>
struct EnumNames<WrapMode> {
  static constexpr std::array names{"once", "loop", "ping-pong", "clamp-forever"};
};

// The transform property a track drives (local to the part's parent).
enum class TrackProperty { kPosition, kRotation, kScale };
template <>
struct EnumNames<TrackProperty> {
  static constexpr std::array names{"position", "rotation", "scale"};
};

// One key: a time in seconds from the clip's start and a value (rotations as Euler degrees).
struct Keyframe {
  float time = 0;
  Vec3 value{0};
};

// A sampled track value: a position or scale in `vector`, a rotation in `rotation`.
struct TrackValue {
  Vec3 vector{0};
  Quat rotation{1, 0, 0, 0};
};

class Transform;

// A part's present value of `property` (its local position, rotation or scale), and the setting of
// it.
TrackValue read_part(const Transform& t, TrackProperty property);
void write_part(Transform& t, TrackProperty property, const TrackValue& v);

// The keys of one property of one part.
struct Track {
  std::string path;  // below the animated object; "" is the object itself
  TrackProperty property = TrackProperty::kPosition;
  std::vector<Keyframe> keys;   // by ascending time
  std::vector<Quat> rotations;  // the keys as rotations, for rotation tracks

  // The value at `time`: the first key's before it, the last key's after it, linear in between
  // (rotations by spherical interpolation, the short way).
  TrackValue sample(float time) const;
};

class AnimationClip {
 public:
  AnimationClip(std::string name, float length_s, WrapMode wrap = WrapMode::kLoop);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  WrapMode wrap_mode() const { return wrap_; }
  const std::vector<Track>& tracks() const { return tracks_; }

  // Adds a track (keys are sorted by time; equal times make a step; no keys, no track). Returns the
  // clip for chaining.
  AnimationClip& add_track(std::string path, TrackProperty property, std::vector<Keyframe> keys);
  // The time within the clip that a playback time maps to under `wrap`.
  float wrapped_time(double playback_time, WrapMode wrap) const;
  // True when a once-clip played at `playback_time` has reached its end (at `speed`'s direction).
  bool has_ended(double playback_time, double speed) const;

  // The asset loader: a clip file under the content folder. Null with `error` set if it is bad.
  static std::shared_ptr<const AnimationClip> load_asset(const std::string& full_path,
                                                         std::string& error);
  // Reads the JSON form of a clip (docs/content-format.md); `fallback_name` when it names none.
  static std::shared_ptr<AnimationClip> from_json(const Json& json,
                                                  const std::string& fallback_name,
                                                  std::string& error);

 private:
  std::string name_;
  float length_;
  WrapMode wrap_;
  std::vector<Track> tracks_;
};

}  // namespace rt
