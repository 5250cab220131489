/*
 * Keeps the play state of one emitter and hands the sound itself to the current AudioSystem, if
 * there is one. play() and stop() record the start time whether or not a device exists, so
 * is_playing() can fall back on the clock. Enabling joins the system's list and disabling leaves
 * it.
 */
#include "runtime/audio/audio_source.h"

#include "runtime/audio/audio_system.h"
#include "runtime/core/engine.h"

namespace rt {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("play_on_awake", &AudioSource::play_on_awake)
      .field("spatial_blend", &AudioSource::spatial_blend)
      .field("min_distance", &AudioSource::min_distance)
      .field("max_distance", &AudioSource::max_distance)
      .method("play", &AudioSource::play)
      .method("stop", &AudioSource::stop);
}

void AudioSource::play() {
  ++play_count_;
  started_at_ = real_time();
  if (AudioSystem* a = AudioSystem::current()) a->start(*this);
}

void AudioSource::stop() {
  started_at_ = -1;
  if (AudioSystem* a = AudioSystem::current()) a->stop(*this);
}

void AudioSource::play_one_shot(const AssetRef<AudioClip>& one_shot, float volume_scale) {
  if (!one_shot) return;
  if (AudioSystem* a = AudioSystem::current()) a->play_one_shot(*this, *one_shot, volume_scale);
}

bool AudioSource::is_playing() const {
  if (started_at_ < 0 || !clip) return false;
  if (const AudioSystem* a = AudioSystem::current(); a && a->has_device())
    return a->voice_playing(*this);
  if (loop) return true;
  // Pitch shortens the playing time: a 3 s clip at pitch 2 ends after 1.5 s. Zero or less counts
  // as 1, as it does in AudioSystem::start().
  return (real_time() - started_at_) * (pitch > 0 ? pitch : 1.0f) < clip->length_s();
}

AudioSource::~AudioSource() {
  // The system's list holds plain pointers, so a source must not outlive its entry there. After
  // on_disable() this finds nothing to do.
  if (AudioSystem* a = AudioSystem::current()) a->remove(*this);
}

void AudioSource::on_enable() {
  // Joins before playing, so that advance() follows the new voice and takes it back when the clip
  // ends.
  if (AudioSystem* a = AudioSystem::current()) a->add(*this);
  if (play_on_awake) play();
}

void AudioSource::on_disable() {
  stop();
  if (AudioSystem* a = AudioSystem::current()) a->remove(*this);
}

void AudioSource::on_destroy() {
  if (AudioSystem* a = AudioSystem::current()) a->release(*this);
}

}  // namespace rt
