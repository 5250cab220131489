#pragma once
// A sound emitter on an object: plays its clip (looping or once), or a clip once over whatever it
// is playing, positioned in 3D at its object. The listener is the main camera.

#include "runtime/audio/audio_clip.h"
#include "runtime/core/asset.h"
#include "runtime/core/behaviour.h"

namespace rt {

class AudioSource : public Behaviour {
 public:
  AssetRef<AudioClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool play_on_awake = false;
  // 0: heard the same everywhere (UI, the player's own gun); 1: fully positioned in 3D.
  float spatial_blend = 0.0f;
  float min_distance = 1.0f;
  float max_distance = 500.0f;

  static void describe(TypeBuilder<AudioSource>& t);

  // Starts the clip from the beginning (restarting it if it plays).
  void play();
  void stop();
  // Plays `one_shot` once over whatever the source is playing.
  void play_one_shot(const AssetRef<AudioClip>& one_shot, float volume_scale = 1.0f);
  // The source's own clip is playing (one-shots do not count).
  bool is_playing() const;
  // How many times play() has started the clip (for tests and the state dump).
  int play_count() const { return play_count_; }

  ~AudioSource() override;
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  friend class AudioSystem;
  int play_count_ = 0;
  double started_at_ = -1;  // real time when play() last started the clip; -1 when stopped
  unsigned voice_ = 0;      // the backend's source while the clip plays, 0 without one
  int list_slot_ = -1;      // index in the audio system's list while enabled on an active object
};

}  // namespace rt
