/*
 * Turns a WAV file into samples in memory. The file is read whole and walked chunk by chunk from
 * byte 12: the format chunk fills in channels and rate, unknown chunks are skipped, and the first
 * data chunk ends the walk with a finished clip. A format chunk therefore has to come before the
 * data.
 */
#include "runtime/audio/audio_clip.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace rt {
namespace {

// Little-endian: bytes 22 56 00 00 (hex) give 0x5622, or 22050. The top byte is widened first
// because shifting it as an int could run into the sign bit.
uint32_t read_u32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t read_u16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::load_asset(const std::string& full_path,
                                                       std::string& error) {
  std::ifstream in(full_path, std::ios::binary);
  if (!in) {
    error = "cannot read " + full_path;
    return nullptr;
  }
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = full_path + " is not a WAV file";
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  bool have_format = false;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + at;
    const uint32_t size = read_u32(chunk + 4);
    const size_t body = at + 8;
    // Keeps the reads inside a chunk's body within the bytes loaded.
    if (body + size > bytes.size()) {
      error = full_path + ": truncated chunk";
      return nullptr;
    }
    // The last field read ends 24 bytes into the chunk, which is its 8-byte header plus 16.
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      const uint16_t format = read_u16(chunk + 8);
      clip->channels = read_u16(chunk + 10);
      clip->sample_rate = static_cast<int>(read_u32(chunk + 12));
      const uint16_t bits = read_u16(chunk + 22);
      if (format != 1 || bits != 16 || clip->channels < 1 || clip->channels > 2) {
        error = full_path + ": only 16-bit PCM mono or stereo is supported";
        return nullptr;
      }
      have_format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!have_format) {
        error = full_path + ": data before format";
        return nullptr;
      }
      // Counts single values, not stereo pairs: 8 bytes give 4 samples, two per channel in stereo.
      // An odd last byte is dropped.
      clip->samples.resize(size / 2);
      for (size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = static_cast<int16_t>(read_u16(bytes.data() + body + 2 * i));
      return clip;
    }
    // Chunks start on even offsets, so an odd size has a pad byte: a 5-byte body at 20 puts the
    // next chunk at 26.
    at = body + size + (size & 1);
  }
  error = full_path + ": no audio data";
  return nullptr;
}

}  // namespace rt
