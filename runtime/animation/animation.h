#pragma once
// The clip-based animation component: plays one of its clips at a time by name, cross-fades
// between them, and keeps a playback speed per clip. The animation system moves it at step 6 of
// the frame; switched off, it leaves the parts where they are and continues when switched on.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/animation/animated.h"
#include "runtime/animation/animation_clip.h"
#include "runtime/animation/clip_player.h"
#include "runtime/animation/overlay_player.h"
#include "runtime/core/asset.h"

namespace rt {

class Animation : public Animated {
 public:
  // The clips it can play, found by their names.
  std::vector<AssetRef<AnimationClip>> clips;
  // The clip play() and play_automatically start; empty means the first of `clips`.
  std::string default_clip;
  // Plays the default clip when the component starts, unless something was played already.
  bool play_automatically = true;

  static void describe(TypeBuilder<Animation>& t);
  void on_start() override;

  // Adds a clip built in code (a clip of the same name already there is found first).
  void add_clip(std::shared_ptr<const AnimationClip> clip);
  // The clip called `name`, or null.
  const AnimationClip* find_clip(std::string_view name) const;

  // Cuts to clip `name` from its start; a clip already playing goes on without rewinding. False
  // (and a warning) when there is no such clip.
  bool play(std::string_view name);
  // Plays the default clip.
  bool play();
  // Blends from the present pose into clip `name` over `fade_seconds` of game time, starting the
  // clip from its beginning unless it is already playing. Asking again for the clip being faded
  // in lets that fade run on.
  bool cross_fade(std::string_view name, float fade_seconds = 0.3f);
  // Stops playing; the parts keep their pose.
  void stop();
  // Plays clip `name` once on top of the clip playing, which goes on under it: each part moves by
  // the clip's change from its first key (a flinch over a run). Playing it again starts it over.
  // False (and a warning) when there is no such clip.
  bool play_overlay(std::string_view name);
  // The overlay playing, or empty.
  std::string_view playing_overlay() const;

  bool is_playing() const { return player_.is_playing(); }
  bool is_playing(std::string_view name) const;
  // The name of the clip playing, or empty.
  std::string_view playing_clip() const;
  // The playback speed of clip `name` (1 unless set; negative plays backwards).
  float clip_speed(std::string_view name) const;
  // Sets the playback speed of clip `name`, also while it plays. False when there is no such clip.
  bool set_speed(std::string_view name, float speed);
  // Seconds the playing clip has played (times its speed); 0 when `name` is not playing.
  double clip_time(std::string_view name) const;
  // Moves the playing clip `name` to `time_s`; the parts take that pose at the next advance.
  void set_clip_time(std::string_view name, double time_s);

  void advance(float dt, bool pose) override;

 private:
  std::shared_ptr<const AnimationClip> shared_clip(std::string_view name) const;
  bool start(std::string_view name, float fade_seconds);

  ClipPlayer player_;
  OverlayPlayer overlay_;
  std::map<std::string, float, std::less<>> speeds_;  // clips whose speed is not 1
  float playing_speed_ = 1;
};

}  // namespace rt
