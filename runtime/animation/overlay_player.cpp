/*
 * Lays a clip's change since its first key over the pose other animation left on the parts. An
 * advance first puts back the poses kept in under_, then reads the parts afresh and writes them
 * with the offset added. parts_ and under_ run parallel to the clip's tracks by index, and laid_
 * tells whether under_ holds poses still to be put back.
 */
#include "runtime/animation/overlay_player.h"

#include "runtime/core/object.h"

namespace rt {
namespace {

// `under` moved by the track's change from its first key to `now`: positions add, rotations turn
// in the part's own frame, scales multiply.
TrackValue laid_over(const TrackValue& under, const Track& track, const TrackValue& first,
                     const TrackValue& now) {
  TrackValue v = under;
  switch (track.property) {
    case TrackProperty::kPosition:
      v.vector = under.vector + (now.vector - first.vector);
      break;
    case TrackProperty::kRotation:
      v.rotation = under.rotation * (inverse(first.rotation) * now.rotation);
      break;
    case TrackProperty::kScale:
      // An axis whose first key is 0 keeps the scale under it, as there is no ratio to take.
      // Otherwise 2 under a change from 1 to 1.5 gives 3.
      for (int i = 0; i < 3; ++i)
        if (first.vector[i] != 0) v.vector[i] = under.vector[i] * now.vector[i] / first.vector[i];
      break;
  }
  return v;
}

}  // namespace

void OverlayPlayer::play(Object& root, std::shared_ptr<const AnimationClip> clip) {
  // Must come before clip_ changes: lift() walks the old clip's tracks to put its parts back.
  stop();
  clip_ = std::move(clip);
  time_ = 0;
  parts_.clear();
  if (!clip_) return;
  for (const Track& track : clip_->tracks())
    parts_.emplace_back(track.path.empty() ? &root : root.find_child(track.path));
  under_.assign(parts_.size(), TrackValue{});
}

void OverlayPlayer::lift() {
  if (!laid_) return;
  const auto& tracks = clip_->tracks();
  for (size_t i = 0; i < tracks.size(); ++i)
    if (Object* part = parts_[i].get())
      write_part(part->transform(), tracks[i].property, under_[i]);
  laid_ = false;
}

void OverlayPlayer::advance(float dt) {
  if (!clip_) return;
  // Does nothing if the caller has lifted already. Had the base clip posed the parts without a
  // lift before it, this would overwrite its new pose with the older one.
  lift();
  time_ += dt;
  if (clip_->has_ended(time_, 1)) {
    stop();
    return;
  }
  const auto& tracks = clip_->tracks();
  const float t = clip_->wrapped_time(time_, WrapMode::kOnce);
  for (size_t i = 0; i < tracks.size(); ++i) {
    Object* part = parts_[i].get();
    if (!part) continue;
    Transform& pose = part->transform();
    under_[i] = read_part(pose, tracks[i].property);
    const TrackValue first = tracks[i].sample(0);
    write_part(pose, tracks[i].property,
               laid_over(under_[i], tracks[i], first, tracks[i].sample(t)));
  }
  laid_ = true;
}

void OverlayPlayer::stop() {
  if (clip_) lift();
  clip_.reset();
  parts_.clear();
  under_.clear();
  laid_ = false;
}

}  // namespace rt
