#pragma once
// Plays the sources of the scene through OpenAL Soft, or silently (headless, muted, or no audio
// device: then it says so once). Silent playback still keeps time, so is_playing() tells the truth.

#include <memory>

#include "runtime/core/engine.h"

namespace rt {

class AudioSource;
struct AudioClip;

class AudioSystem : public System {
 public:
  // `silent`: never open a device (headless runs, --mute).
  explicit AudioSystem(bool silent);
  ~AudioSystem() override;
  // The one in use, or null.
  static AudioSystem* current();
  bool has_device() const;
  // Scales everything heard, 0 (silent) to 1 (full); kept for the whole run.
  void set_master_volume(float gain);
  float master_volume() const { return master_volume_; }

  // Step 6: the listener follows the main camera, sources follow their objects.
  void advance(double dt) override;
  void scene_unloading(Scene& scene) override;

  // Called by AudioSource.
  void start(AudioSource& source);
  void stop(AudioSource& source);
  void play_one_shot(AudioSource& source, const AudioClip& clip, float volume);
  bool voice_playing(const AudioSource& source) const;
  void release(AudioSource& source);

 private:
  struct Backend;
  std::unique_ptr<Backend> backend_;
  float master_volume_ = 1;
};

}  // namespace rt
