/*
 * Drives OpenAL for the sources that are enabled. A source gets a voice of its own in start() and
 * loses it in release(), be it through a stop, the end of its clip or the system's destruction.
 * One-shots use a fixed pool of voices that belong to no source. Without a device the list of
 * sources is still kept, but no voice is made. The device, its context and the pool live in
 * Backend, and a non-null context is what has_device() goes by.
 */
#include "runtime/audio/audio_system.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <vector>

#include "runtime/audio/audio_source.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"

namespace rt {
namespace {
AudioSystem* g_current = nullptr;
constexpr int kOneShotVoices = 16;
}  // namespace

struct AudioSystem::Backend {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::vector<ALuint> one_shots;  // a small pool of voices for clips played over others
  size_t next_one_shot = 0;

  // May fail halfway with the device or context already made; the caller then runs close(), which
  // copes with either missing.
  bool open() {
    device = alcOpenDevice(nullptr);
    if (!device) return false;
    context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) return false;
    one_shots.resize(kOneShotVoices);
    alGenSources(kOneShotVoices, one_shots.data());
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    return true;
  }
  // The order matters: voices are deleted while their context is still current, and the context
  // goes before its device.
  void close() {
    if (!one_shots.empty())
      alDeleteSources(static_cast<ALsizei>(one_shots.size()), one_shots.data());
    one_shots.clear();
    if (context) {
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
  }
  // Uploads a clip's samples on first use and keeps the buffer's name in the clip, so sources
  // sharing a clip share one buffer. The const_cast is needed because assets are handed out as
  // const.
  static ALuint buffer_of(const AudioClip& clip) {
    if (clip.backend_buffer == 0) {
      ALuint b = 0;
      alGenBuffers(1, &b);
      alBufferData(b, clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                   clip.samples.data(), static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)),
                   clip.sample_rate);
      const_cast<AudioClip&>(clip).backend_buffer = b;
    }
    return clip.backend_buffer;
  }
  // A source that is not spatial sits at position 0 relative to the listener, so it stays at full
  // gain wherever the camera goes. For a spatial one the linear model fades between the two
  // distances: with 1 and 500, gain is about half at 250.5.
  static void place(ALuint voice, const AudioSource& s) {
    const bool spatial = s.spatial_blend > 0.5f;
    alSourcei(voice, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
    const Vec3 p = spatial ? s.transform().position() : Vec3(0);
    alSource3f(voice, AL_POSITION, p.x, p.y, -p.z);  // OpenAL is right-handed
    alSourcef(voice, AL_REFERENCE_DISTANCE, s.min_distance);
    alSourcef(voice, AL_MAX_DISTANCE, s.max_distance);
  }
};

AudioSystem::AudioSystem(bool silent) : backend_(std::make_unique<Backend>()) {
  g_current = this;
  // Sources enabled before the system was made join now; later ones join as they are enabled.
  if (Engine::exists())
    for (AudioSource* s : find_all_of_type<AudioSource>())
      if (s->is_active_and_enabled()) add(*s);
  if (silent) return;
  if (!backend_->open()) {
    backend_->close();
    log_info("audio", "no audio device: the game runs silent");
  }
}

AudioSystem::~AudioSystem() {
  for (AudioSource* s : sources_) {
    // Voices have to go while the context is open. The slot is then reset so that the source can
    // join a later system.
    release(*s);
    s->list_slot_ = -1;
  }
  backend_->close();
  if (g_current == this) g_current = nullptr;
}

void AudioSystem::add(AudioSource& source) {
  // Makes a second call harmless, as when a source already listed is enabled again.
  if (source.list_slot_ >= 0) return;
  source.list_slot_ = static_cast<int>(sources_.size());
  sources_.push_back(&source);
}

// Fills the gap with the last entry, so removal takes the same time at any list length: taking A
// out of A, B, C leaves C, B, with C's slot now 0. The check against sources_[slot] turns away a
// source that this list does not hold.
void AudioSystem::remove(AudioSource& source) {
  const int slot = source.list_slot_;
  if (slot < 0 || slot >= static_cast<int>(sources_.size()) || sources_[slot] != &source) return;
  source.list_slot_ = -1;
  AudioSource* last = sources_.back();
  sources_.pop_back();
  if (last == &source) return;
  sources_[slot] = last;
  last->list_slot_ = slot;
}

size_t AudioSystem::voices_held() const {
  size_t held = 0;
  for (const AudioSource* s : sources_)
    held += s->voice_ != 0;
  return held;
}

AudioSystem* AudioSystem::current() {
  return g_current;
}

bool AudioSystem::has_device() const {
  return backend_->context != nullptr;
}

void AudioSystem::set_master_volume(float gain) {
  master_volume_ = gain < 0 ? 0 : gain > 1 ? 1 : gain;
  if (has_device()) alListenerf(AL_GAIN, master_volume_);
}

void AudioSystem::start(AudioSource& source) {
  if (!has_device() || !source.clip) return;
  // A source that still has its voice restarts on it; one whose clip ended or was stopped gets a
  // new one.
  if (source.voice_ == 0) alGenSources(1, &source.voice_);
  const ALuint v = source.voice_;
  // OpenAL refuses a new buffer on a voice that is playing.
  alSourceStop(v);
  alSourcei(v, AL_BUFFER, static_cast<ALint>(Backend::buffer_of(*source.clip)));
  alSourcei(v, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
  alSourcef(v, AL_GAIN, source.volume);
  alSourcef(v, AL_PITCH, source.pitch > 0 ? source.pitch : 1.0f);
  Backend::place(v, source);
  alSourcePlay(v);
}

void AudioSystem::stop(AudioSource& source) {
  release(source);
}

void AudioSystem::play_one_shot(AudioSource& source, const AudioClip& clip, float volume) {
  if (!has_device() || backend_->one_shots.empty()) return;
  // Voices are taken in turn, so a 17th one-shot cuts off the first if that still sounds. The
  // position is set once, here; advance() does not move one-shots along with their source.
  const ALuint v = backend_->one_shots[backend_->next_one_shot];
  backend_->next_one_shot = (backend_->next_one_shot + 1) % backend_->one_shots.size();
  alSourceStop(v);
  alSourcei(v, AL_BUFFER, static_cast<ALint>(Backend::buffer_of(clip)));
  alSourcei(v, AL_LOOPING, AL_FALSE);
  alSourcef(v, AL_GAIN, source.volume * volume);
  Backend::place(v, source);
  alSourcePlay(v);
}

bool AudioSystem::voice_playing(const AudioSource& source) const {
  if (source.voice_ == 0) return false;
  ALint state = 0;
  alGetSourcei(source.voice_, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void AudioSystem::release(AudioSource& source) {
  if (has_device() && source.voice_ != 0) {
    alSourceStop(source.voice_);
    alDeleteSources(1, &source.voice_);
  }
  source.voice_ = 0;
}

void AudioSystem::place_listener() {
  Object* cam = find_with_tag("MainCamera");
  if (!cam) return;
  const Transform& t = cam->transform();
  const Vec3 p = t.position(), f = t.forward(), u = t.up();
  // Position and both orientation vectors get the same z flip as the sources in place(); flipping
  // only some would mirror the sound.
  alListener3f(AL_POSITION, p.x, p.y, -p.z);
  const ALfloat orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
  alListenerfv(AL_ORIENTATION, orientation);
}

void AudioSystem::advance(double /*dt*/) {
  if (!has_device()) return;
  place_listener();
  for (AudioSource* s : sources_) {
    if (s->voice_ == 0) continue;
    // A clip that has played out is silent from here on: its voice goes back to the backend
    // (OpenAL has a few hundred), and is_playing() reads the same either way.
    if (!s->loop && !voice_playing(*s)) {
      // Leaves sources_ as it is, so the loop can go on.
      release(*s);
      continue;
    }
    // Voices that are not spatial stay put relative to the listener and need no update.
    if (s->spatial_blend > 0.5f) Backend::place(s->voice_, *s);
  }
}

void AudioSystem::scene_unloading(Scene& /*scene*/) {
  if (!has_device()) return;
  // Pool voices belong to no source, so removing the scene's sources would not silence them.
  for (ALuint v : backend_->one_shots)
    alSourceStop(v);
}

}  // namespace rt
