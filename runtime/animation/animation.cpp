/*
 * Plays named clips on an object through two players: player_ runs the base clip and overlay_ lays
 * a second clip over it. Cuts and cross-fades both go through start, which looks the clip up and
 * hands it to player_; advance then moves both players on. Speeds are kept by clip name in
 * speeds_, and the running clip's speed is copied to playing_speed_.
 */
#include "runtime/animation/animation.h"

#include "runtime/core/log.h"
#include "runtime/core/object.h"

namespace rt {

void Animation::describe(TypeBuilder<Animation>& t) {
  t.field("clips", &Animation::clips)
      .field("default_clip", &Animation::default_clip)
      .field("play_automatically", &Animation::play_automatically);
}

void Animation::on_start() {
  if (play_automatically && !player_.is_playing() && !clips.empty()) play();
}

void Animation::add_clip(std::shared_ptr<const AnimationClip> clip) {
  if (!clip) return;
  // Copied out first, because the pointer is moved away in the next statement.
  const std::string name = clip->name();
  clips.push_back(AssetRef<AnimationClip>::wrap(std::move(clip), name));
}

std::shared_ptr<const AnimationClip> Animation::shared_clip(std::string_view name) const {
  // Empty entries are skipped and the first match wins. The shared pointer lets a caller keep the
  // clip alive if clips changes later; the plain pointer from find_clip does not.
  for (const auto& c : clips)
    if (c && c->name() == name) return c.shared();
  return nullptr;
}

const AnimationClip* Animation::find_clip(std::string_view name) const {
  return shared_clip(name).get();
}

bool Animation::play(std::string_view name) {
  return start(name, 0);
}

bool Animation::play() {
  // A default_clip that names no clip fails with a warning; the first clip is not tried in its
  // place.
  if (!default_clip.empty()) return play(default_clip);
  if (clips.empty() || !clips.front()) return false;
  return play(clips.front()->name());
}

bool Animation::cross_fade(std::string_view name, float fade_seconds) {
  // Negative and NaN fades become 0, which is a cut.
  return start(name, fade_seconds > 0 ? fade_seconds : 0);
}

bool Animation::start(std::string_view name, float fade_seconds) {
  if (is_playing(name)) {
    // A cut ends a fade that is under way; a cross-fade lets it run on.
    if (fade_seconds <= 0) player_.finish_fade();
    return true;
  }
  std::shared_ptr<const AnimationClip> clip = shared_clip(name);
  if (!clip) {
    log_warning("animation", object().path() + ": no clip \"" + std::string(name) + "\" to play");
    return false;
  }
  playing_speed_ = clip_speed(name);
  const WrapMode wrap = clip->wrap_mode();
  overlay_.lift();  // the fade starts from the base pose, not from the overlay's offset on it
  player_.cross_fade(object(), std::move(clip), wrap, fade_seconds);
  return true;
}

void Animation::stop() {
  // An overlay under way is not stopped here.
  player_.stop();
}

bool Animation::play_overlay(std::string_view name) {
  std::shared_ptr<const AnimationClip> clip = shared_clip(name);
  if (!clip) {
    log_warning("animation",
                object().path() + ": no clip \"" + std::string(name) + "\" to lay over");
    return false;
  }
  overlay_.play(object(), std::move(clip));
  return true;
}

std::string_view Animation::playing_overlay() const {
  return overlay_.is_playing() ? std::string_view(overlay_.clip()->name()) : std::string_view();
}

bool Animation::is_playing(std::string_view name) const {
  return player_.is_playing() && player_.clip()->name() == name;
}

std::string_view Animation::playing_clip() const {
  return player_.is_playing() ? std::string_view(player_.clip()->name()) : std::string_view();
}

float Animation::clip_speed(std::string_view name) const {
  const auto it = speeds_.find(name);
  return it == speeds_.end() ? 1.0f : it->second;
}

bool Animation::set_speed(std::string_view name, float speed) {
  if (!find_clip(name)) {
    log_warning("animation", object().path() + ": no clip \"" + std::string(name) + "\" to speed");
    return false;
  }
  speeds_.insert_or_assign(std::string(name), speed);
  // speeds_ serves the next start; the clip running now needs its copy changed too, or it would go
  // on at the old speed.
  if (is_playing(name)) playing_speed_ = speed;
  return true;
}

double Animation::clip_time(std::string_view name) const {
  return is_playing(name) ? player_.time() : 0.0;
}

void Animation::set_clip_time(std::string_view name, double time_s) {
  if (is_playing(name)) player_.set_time(time_s);
}

void Animation::advance(float dt, bool pose) {
  // The base clip poses first, from the parts as it left them; the overlay then lies on top.
  overlay_.lift();
  // The playback speed and the pose flag go to the base clip alone; the overlay runs on plain dt.
  player_.advance(dt, playing_speed_, pose);
  overlay_.advance(dt);
}

}  // namespace rt
