#pragma once
// A sound loaded from a WAV file of the content folder (16-bit PCM, mono or stereo, any rate).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

struct AudioClip {
  int sample_rate = 22050;
  int channels = 1;
  std::vector<int16_t> samples;  // interleaved
  unsigned backend_buffer = 0;   // the audio backend's buffer, made when first played

  double length_s() const {
    return channels > 0 && sample_rate > 0
               ? static_cast<double>(samples.size()) / channels / sample_rate
               : 0.0;
  }
  // Parses a RIFF/WAVE file; null with a reason in `error` for anything else.
  static std::shared_ptr<const AudioClip> load_asset(const std::string& full_path,
                                                     std::string& error);
};

}  // namespace rt
