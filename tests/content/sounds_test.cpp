// Every committed sound is a WAV the game can read, of the length it is meant to have.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "runtime/audio/audio_clip.h"
#include "runtime/core/asset.h"

namespace {

nlohmann::json sound_list() {
  std::ifstream in(rt::content_path("sounds/sounds.json"));
  return nlohmann::json::parse(in, nullptr, false);
}

TEST(Sounds, EveryListedSoundLoadsWithinItsLengthRange) {
  const nlohmann::json list = sound_list();
  ASSERT_TRUE(list.is_array());
  ASSERT_FALSE(list.empty());
  for (const auto& entry : list) {
    const std::string file = entry.at("file").get<std::string>();
    std::string error;
    auto clip = rt::AudioClip::load_asset(rt::content_path("sounds/" + file), error);
    ASSERT_TRUE(clip) << file << ": " << error;
    EXPECT_GE(clip->length_s(), entry.at("min_s").get<double>()) << file;
    EXPECT_LE(clip->length_s(), entry.at("max_s").get<double>()) << file;
    EXPECT_EQ(clip->channels, 1) << file;
  }
}

TEST(Sounds, EveryWavFileIsListed) {
  std::set<std::string> listed;
  for (const auto& entry : sound_list())
    listed.insert(entry.at("file").get<std::string>());
  for (const auto& f : std::filesystem::directory_iterator(rt::content_path("sounds"))) {
    if (f.path().extension() == ".wav") {
      EXPECT_TRUE(listed.count(f.path().filename().string())) << f.path();
    }
  }
}

}  // namespace
