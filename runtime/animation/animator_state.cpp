/*
 * Works out how long one pass of a state takes and converts a state to and from its JSON object.
 * FieldTraits<AnimatorState>::ops() offers both converters as one table, and reading passes each
 * value on to the FieldTraits of its own type.
 */
#include "runtime/animation/animator_state.h"

#include <cmath>

namespace rt {

float AnimatorState::length_s() const {
  // A 3 s clip at speed -2 takes 1.5 s, as direction does not count. Returning early keeps a zero
  // speed out of the division.
  if (!clip || speed == 0) return 0;
  return clip->length() / std::fabs(speed);
}

namespace {

bool read_state(void* field, const Json& v, ReadContext& ctx, std::string& error) {
  auto& state = *static_cast<AnimatorState*>(field);
  if (!v.is_object()) {
    error = "expected a state {name, clip, speed, loop}";
    return false;
  }
  for (const auto& [key, value] : v.items()) {
    if (key != "name" && key != "clip" && key != "speed" && key != "loop") {
      error = "unknown key \"" + key + "\" in a state";
      return false;
    }
  }
  if (!v.contains("name") || !v.contains("clip")) {
    error = "a state needs a name and a clip";
    return false;
  }
  if (!FieldTraits<std::string>::ops().read(&state.name, v["name"], ctx, error) ||
      !FieldTraits<AssetRef<AnimationClip>>::ops().read(&state.clip, v["clip"], ctx, error))
    return false;
  // When left out, speed and loop keep what the field already held: 1 and true in a fresh state.
  if (v.contains("speed") && !FieldTraits<float>::ops().read(&state.speed, v["speed"], ctx, error))
    return false;
  if (v.contains("loop") && !FieldTraits<bool>::ops().read(&state.loop, v["loop"], ctx, error))
    return false;
  return true;
}

void write_state(const void* field, Json& out) {
  const auto& state = *static_cast<const AnimatorState*>(field);
  out = Json::object();
  out["name"] = state.name;
  FieldTraits<AssetRef<AnimationClip>>::ops().write(&state.clip, out["clip"]);
  out["speed"] = state.speed;
  out["loop"] = state.loop;
}

}  // namespace

const FieldOps& FieldTraits<AnimatorState>::ops() {
  return field_detail::plain_ops<AnimatorState>("animator state", read_state, write_state);
}

}  // namespace rt
