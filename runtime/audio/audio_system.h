#pragma once
// Plays the sources of the scene through OpenAL Soft, or silently (headless, muted, or no audio
// device: then it says so once). Silent playback still keeps time, so is_playing() tells the truth.
// Sources join its list while they are enabled on an active object, so the frame never walks the
// scene; a source holds a backend voice only while its clip plays (a finished clip gives it back,
// so a valley full of bullet holes keeps none).

#include <memory>
#include <vector>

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

  // Step 6: the listener follows the main camera, sources follow their objects, and sources
  // whose clip has ended give their voice back.
  void advance(double dt) override;
  void scene_unloading(Scene& scene) override;

  // Sources enabled on active objects: those the frame looks at.
  size_t source_count() const { return sources_.size(); }
  // Sources holding a backend voice (always 0 without a device).
  size_t voices_held() const;

  // Called by AudioSource.
  void start(AudioSource& source);
  void stop(AudioSource& source);
  void play_one_shot(AudioSource& source, const AudioClip& clip, float volume);
  bool voice_playing(const AudioSource& source) const;
  void release(AudioSource& source);
  void add(AudioSource& source);
  void remove(AudioSource& source);

 private:
  struct Backend;
  void place_listener();
  std::unique_ptr<Backend> backend_;
  float master_volume_ = 1;
  std::vector<AudioSource*> sources_;  // each knows its slot here; order does not matter
};

}  // namespace rt
