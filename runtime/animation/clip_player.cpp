/*
 * Plays one clip on an object's parts, blending in from a captured pose when asked to fade. play()
 * and cross_fade() bind the clip, pairing tracks with parts by index; advance() then moves the
 * clip time and the fade and writes sampled values to the parts. A non-empty from_ means a fade is
 * under way, and pose_due_ makes the next advance() write a pose even when dt is 0.
 */
#include "runtime/animation/clip_player.h"

#include <algorithm>

#include "runtime/core/log.h"
#include "runtime/core/object.h"

namespace rt {
namespace {

TrackValue blend(const TrackValue& from, const TrackValue& to, TrackProperty property, float w) {
  TrackValue v;
  if (property == TrackProperty::kRotation) {
    v.rotation = slerp(from.rotation, to.rotation, w);
  } else {
    v.vector = lerp(from.vector, to.vector, w);
  }
  return v;
}

}  // namespace

void ClipPlayer::play(Object& root, std::shared_ptr<const AnimationClip> clip, WrapMode wrap) {
  bind(root, std::move(clip), wrap);
  from_.clear();
}

void ClipPlayer::cross_fade(Object& root, std::shared_ptr<const AnimationClip> clip, WrapMode wrap,
                            float fade_s) {
  bind(root, std::move(clip), wrap);
  from_.clear();
  if (fade_s <= 0) return;
  fade_s_ = fade_s;
  fade_elapsed_s_ = 0;
  // Has to follow bind(), which sets up the tracks and parts it reads. A fade begun during another
  // starts from the mixed pose the parts hold now.
  capture_pose();
}

void ClipPlayer::finish_fade() {
  if (from_.empty()) return;
  from_.clear();
  pose_due_ = playing_;
}

void ClipPlayer::stop() {
  playing_ = false;
  pose_due_ = false;
  from_.clear();
}

void ClipPlayer::set_time(double time_s) {
  time_ = time_s;
  pose_due_ = playing_;
}

void ClipPlayer::advance(float dt, float speed, bool pose) {
  if (!playing_ || !clip_ || (dt == 0 && !pose_due_)) return;
  // Speed scales the clip time but not the fade: dt 0.1 at speed 2 adds 0.2 s here and 0.1 s to
  // the fade.
  time_ += static_cast<double>(dt) * speed;
  float weight = 1;
  if (is_fading()) {
    fade_elapsed_s_ += dt;
    weight = std::min(1.0f, fade_elapsed_s_ / fade_s_);
  }
  // A once-clip shorter than its fade ends only when the fade is complete. Ending forces a pose,
  // so the last one is written even on a frame that would skip it.
  const bool ends = wrap_ == WrapMode::kOnce && weight >= 1 && clip_->has_ended(time_, speed);
  if (pose || pose_due_ || ends) {
    write_pose(weight);
    pose_due_ = false;
  }
  if (weight >= 1) from_.clear();
  if (ends) playing_ = false;
}

void ClipPlayer::bind(Object& root, std::shared_ptr<const AnimationClip> clip, WrapMode wrap) {
  clip_ = std::move(clip);
  wrap_ = wrap;
  time_ = 0;
  playing_ = clip_ != nullptr;
  pose_due_ = playing_;
  parts_.clear();
  if (!clip_) return;
  for (const Track& track : clip_->tracks()) {
    Object* part = track.path.empty() ? &root : root.find_child(track.path);
    if (!part && !warned_) {
      warned_ = true;
      log_warning("animation", root.path() + ": clip \"" + clip_->name() + "\" has no part \"" +
                                   track.path + "\"");
    }
    // A missing part is stored as null, so that parts_[i] still belongs to track i.
    parts_.emplace_back(part);
  }
}

void ClipPlayer::capture_pose() {
  const auto& tracks = clip_->tracks();
  from_.resize(tracks.size());
  for (size_t i = 0; i < tracks.size(); ++i)
    if (Object* part = parts_[i].get()) from_[i] = read_part(part->transform(), tracks[i].property);
}

void ClipPlayer::write_pose(float fade_weight) {
  const auto& tracks = clip_->tracks();
  const float t = clip_->wrapped_time(time_, wrap_);
  for (size_t i = 0; i < tracks.size(); ++i) {
    Object* part = parts_[i].get();
    if (!part) continue;
    TrackValue v = tracks[i].sample(t);
    if (!from_.empty()) v = blend(from_[i], v, tracks[i].property, fade_weight);
    write_part(part->transform(), tracks[i].property, v);
  }
}

}  // namespace rt
