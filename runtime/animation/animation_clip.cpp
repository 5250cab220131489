/*
 * Holds keyframed clips and loads them from JSON. load_asset parses the file and passes it through
 * from_json to ClipReader, which checks each part and builds the clip with add_track; the first
 * fault ends the reading with a message that names its place. For playback, wrapped_time maps a
 * running time into the clip, Track::sample blends the keys around that time, and read_part and
 * write_part carry such values from and to a Transform.
 */
#include "runtime/animation/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string_view>

#include "runtime/core/transform.h"

namespace rt {

TrackValue Track::sample(float time) const {
  TrackValue out;
  if (keys.empty()) return out;
  // Finds the first key later than time. With keys at 0, 1 and 3 s and time 2, hi is the key at 3,
  // lo the key at 1 and t is 0.5. Before the first key or after the last, hi and lo are the same
  // key, so span is 0 and that key's value holds.
  const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                      [](float t, const Keyframe& k) { return t < k.time; });
  const size_t hi = std::min(static_cast<size_t>(after - keys.begin()), keys.size() - 1);
  const size_t lo = after == keys.begin() ? 0 : static_cast<size_t>(after - keys.begin()) - 1;
  const float span = keys[hi].time - keys[lo].time;
  const float t = span > 0 ? (time - keys[lo].time) / span : 0.0f;
  if (property == TrackProperty::kRotation) {
    // rotations runs parallel to keys, one entry per key, so the same indices fit both.
    out.rotation = slerp(rotations[lo], rotations[hi], t);
  } else {
    out.vector = lerp(keys[lo].value, keys[hi].value, t);
  }
  return out;
}

AnimationClip::AnimationClip(std::string name, float length_s, WrapMode wrap)
    : name_(std::move(name)), length_(std::max(length_s, 0.0f)), wrap_(wrap) {}

AnimationClip& AnimationClip::add_track(std::string path, TrackProperty property,
                                        std::vector<Keyframe> keys) {
  if (keys.empty()) return *this;
  // sample searches by halves and needs the keys in order of time. The stable sort keeps keys of
  // equal time in the order given, so two keys at one time make a jump from the first value to the
  // second.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  Track track{std::move(path), property, std::move(keys), {}};
  // The angles are converted once here, so that sample can slerp without converting them at every
  // call.
  if (property == TrackProperty::kRotation)
    for (const Keyframe& k : track.keys)
      track.rotations.push_back(euler(k.value));
  tracks_.push_back(std::move(track));
  return *this;
}

float AnimationClip::wrapped_time(double playback_time, WrapMode wrap) const {
  // The arithmetic stays in double until the result lies inside the clip, so a long playback time
  // loses little precision.
  const double length = length_;
  if (length <= 0) return 0;
  switch (wrap) {
    case WrapMode::kLoop:
      // With length 2, time 5 gives 1 and time -0.5 gives 1.5, because floor rounds down for
      // negative times as well. Time 2 gives 0, not 2.
      return static_cast<float>(playback_time - std::floor(playback_time / length) * length);
    case WrapMode::kPingPong: {
      const double period = 2 * length;
      const double p = playback_time - std::floor(playback_time / period) * period;
      // The second half of the period runs backwards: with length 2 the period is 4, so time 3
      // gives 1 and time 5 gives 1 again.
      return static_cast<float>(p > length ? period - p : p);
    }
    case WrapMode::kOnce:
    case WrapMode::kClampForever:
      break;
  }
  return static_cast<float>(std::clamp(playback_time, 0.0, length));
}

bool AnimationClip::has_ended(double playback_time, double speed) const {
  // Speed 0 counts as forward. The wrap mode is not looked at, so a looping clip past its length
  // gets true here too.
  return speed >= 0 ? playback_time >= length_ : playback_time <= 0;
}

namespace {

std::string seconds(float s) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", s);
  return text;
}

// Reads the JSON form of a clip, naming the part of the document at fault.
class ClipReader {
 public:
  explicit ClipReader(std::string& error) : error_(error) {}

  std::shared_ptr<AnimationClip> read(const Json& j, const std::string& fallback_name) {
    if (!expect_object(j, "", {"name", "length", "wrap", "tracks"})) return nullptr;
    std::string name = fallback_name;
    if (j.contains("name") && !read_string(j["name"], "name", name)) return nullptr;
    WrapMode wrap = WrapMode::kOnce;
    if (j.contains("wrap") && !read_wrap(j["wrap"], wrap)) return nullptr;
    if (!j.contains("tracks") || !j["tracks"].is_array()) {
      fail("tracks", "expected a list of tracks");
      return nullptr;
    }
    // A negative value marks the length as not given; read_length refuses 0 and less, so the two
    // cannot be confused.
    float length = -1;
    if (j.contains("length") && !read_length(j["length"], length)) return nullptr;
    // Must be settled before the tracks are read, since read_key checks each time against
    // clip.length(). Without a usable key time the length is 0, and wrapped_time then returns 0
    // throughout.
    if (length < 0) length = last_key_time(j["tracks"]);
    auto clip = std::make_shared<AnimationClip>(name, length, wrap);
    for (size_t i = 0; i < j["tracks"].size(); ++i)
      if (!read_track(j["tracks"][i], "tracks[" + std::to_string(i) + "]", *clip)) return nullptr;
    return clip;
  }

 private:
  // Returns false so that a check can report and give up in one statement.
  bool fail(const std::string& where, const std::string& what) {
    error_ = where.empty() ? what : where + ": " + what;
    return false;
  }

  bool expect_object(const Json& j, const std::string& where,
                     std::initializer_list<std::string_view> allowed) {
    if (!j.is_object()) return fail(where, "expected an object");
    for (const auto& [key, value] : j.items()) {
      // Unknown keys are refused, so a misspelt optional key such as "lenght" is reported rather
      // than silently ignored.
      if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
        return fail(where, "unknown key \"" + key + "\"");
    }
    return true;
  }

  bool read_string(const Json& j, const std::string& where, std::string& out) {
    if (!j.is_string()) return fail(where, "expected a string");
    out = j.get<std::string>();
    return true;
  }

  bool read_number(const Json& j, const std::string& where, float& out) {
    if (!j.is_number()) return fail(where, "expected a number");
    out = j.get<float>();
    // A JSON number can exceed the range of float, 1e40 for one, and come out infinite.
    if (!std::isfinite(out)) return fail(where, "expected a finite number");
    return true;
  }

  bool read_length(const Json& j, float& out) {
    if (!read_number(j, "length", out)) return false;
    if (out <= 0) return fail("length", "must be more than 0 seconds");
    return true;
  }

  template <class E>
  bool read_enum(const Json& j, const std::string& where, E& out) {
    const auto& names = EnumNames<E>::names;
    if (j.is_string()) {
      for (size_t i = 0; i < names.size(); ++i) {
        if (j.get<std::string>() == names[i]) {
          // The position in names is taken as the enum's value, so the names must stand in the
          // order of enumerators that count up from 0 without gaps.
          out = static_cast<E>(i);
          return true;
        }
      }
    }
    std::string expected = "expected one of";
    for (const char* n : names)
      expected += std::string(" \"") + n + "\"";
    return fail(where, expected);
  }

  bool read_wrap(const Json& j, WrapMode& out) { return read_enum(j, "wrap", out); }

  static float last_key_time(const Json& tracks) {
    float last = 0;
    for (const Json& t : tracks) {
      // This runs before read_track has checked anything, so malformed parts are passed over here
      // and reported there with their exact place.
      if (!t.is_object() || !t.contains("keys") || !t["keys"].is_array()) continue;
      for (const Json& k : t["keys"])
        if (k.is_object() && k.contains("time") && k["time"].is_number())
          last = std::max(last, k["time"].get<float>());
    }
    return last;
  }

  bool read_track(const Json& j, const std::string& where, AnimationClip& clip) {
    if (!expect_object(j, where, {"path", "property", "keys"})) return false;
    std::string path;
    if (j.contains("path") && !read_string(j["path"], where + ".path", path)) return false;
    if (!j.contains("property")) return fail(where, "missing \"property\"");
    TrackProperty property{};
    if (!read_enum(j["property"], where + ".property", property)) return false;
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
      return fail(where + ".keys", "expected a list of at least one key");
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < j["keys"].size(); ++i) {
      Keyframe k;
      const std::string at = where + ".keys[" + std::to_string(i) + "]";
      if (!read_key(j["keys"][i], at, clip.length(), k)) return false;
      // Equal times pass, which allows a jump; a step back in time is an error here, although
      // add_track would sort it.
      if (!keys.empty() && k.time < keys.back().time)
        return fail(at + ".time", "keys must be in order of time");
      keys.push_back(k);
    }
    clip.add_track(std::move(path), property, std::move(keys));
    return true;
  }

  bool read_key(const Json& j, const std::string& where, float length, Keyframe& out) {
    if (!expect_object(j, where, {"time", "value"})) return false;
    if (!j.contains("time")) return fail(where, "missing \"time\"");
    if (!read_number(j["time"], where + ".time", out.time)) return false;
    // The small slack absorbs float rounding: in a clip of 1 s a key at 1.000005 passes and one at
    // 1.1 fails.
    if (out.time < 0 || out.time > length + 1e-5f)
      return fail(where + ".time", "lies outside the clip (0 to " + seconds(length) + " s)");
    const Json* v = j.contains("value") ? &j["value"] : nullptr;
    if (!v || !v->is_array() || v->size() != 3) return fail(where + ".value", "expected [x, y, z]");
    for (int c = 0; c < 3; ++c)
      if (!read_number((*v)[c], where + ".value", out.value[c])) return false;
    return true;
  }

  std::string& error_;
};

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::from_json(const Json& json,
                                                        const std::string& fallback_name,
                                                        std::string& error) {
  // Cleared first, so that after a success no message from an earlier call is left.
  error.clear();
  return ClipReader(error).read(json, fallback_name);
}

std::shared_ptr<const AnimationClip> AnimationClip::load_asset(const std::string& full_path,
                                                               std::string& error) {
  std::ifstream in(full_path);
  if (!in) {
    error = "cannot read clip " + full_path;
    return nullptr;
  }
  // The false turns exceptions off: bad JSON comes back as a discarded value, tested next.
  const Json json = Json::parse(in, nullptr, false);
  if (json.is_discarded()) {
    error = "clip " + full_path + " is not valid JSON";
    return nullptr;
  }
  // A file walk.json without a "name" gives a clip called "walk".
  const std::string stem = std::filesystem::path(full_path).stem().string();
  auto clip = from_json(json, stem, error);
  if (!clip) error = "clip " + full_path + ": " + error;
  return clip;
}

TrackValue read_part(const Transform& t, TrackProperty property) {
  // Only the member that fits the property is filled, vector or rotation; the other keeps its
  // default. write_part reads the same member back, so both must be given the same property.
  TrackValue v;
  switch (property) {
    case TrackProperty::kPosition:
      v.vector = t.local_position();
      break;
    case TrackProperty::kRotation:
      v.rotation = t.local_rotation();
      break;
    case TrackProperty::kScale:
      v.vector = t.local_scale();
      break;
  }
  return v;
}

void write_part(Transform& t, TrackProperty property, const TrackValue& v) {
  switch (property) {
    case TrackProperty::kPosition:
      t.set_local_position(v.vector);
      break;
    case TrackProperty::kRotation:
      t.set_local_rotation(v.rotation);
      break;
    case TrackProperty::kScale:
      t.set_local_scale(v.vector);
      break;
  }
}

}  // namespace rt
