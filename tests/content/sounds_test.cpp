// Every committed sound is a WAV the game can read, of the length it is meant to have.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "runtime/audio/audio_clip.h"
#include "runtime/core/asset.h"

namespace {

// Holds three views of the sounds against each other: the list in sounds.json, the WAV files in
// the folder, and the names that scenes and their templates mention. Listed files must load with
// one channel and a length in their range, and WAV files must be both listed and mentioned. The
// mentions are found by searching the text of the content files, not by loading scenes.
nlohmann::json sound_list() {
  std::ifstream in(rt::content_path("sounds/sounds.json"));
  // With exceptions off, a missing or broken file gives a discarded value, which the is_array
  // check turns into a test failure.
  return nlohmann::json::parse(in, nullptr, false);
}

TEST(Sounds, EveryListedSoundLoadsWithinItsLengthRange) {
  const nlohmann::json list = sound_list();
  ASSERT_TRUE(list.is_array());
  // An empty list would let the loop below pass without checking a sound.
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
    // The folder also holds sounds.json, which must not be asked for in the list.
    if (f.path().extension() == ".wav") {
      EXPECT_TRUE(listed.count(f.path().filename().string())) << f.path();
    }
  }
}

// The files a scene can play: the sound paths in it and in every template it names, and so on
// down through the templates those name.
std::set<std::string> sounds_reachable_from_scenes() {
  std::set<std::string> sounds;
  std::set<std::string> seen;
  std::vector<std::string> files;
  std::ifstream list(rt::content_path("scenes.json"));
  const nlohmann::json scenes = nlohmann::json::parse(list, nullptr, false);
  for (const auto& scene : scenes.at("scenes"))
    files.push_back(scene.get<std::string>());
  const std::regex sound_ref(R"(sounds/([A-Za-z0-9_]+\.wav))");
  // A quoted name after '@' is a template: "@Door" would lead to templates/Door.json.
  const std::regex template_ref(R"("@([A-Za-z0-9_]+))");
  while (!files.empty()) {
    const std::string file = files.back();
    files.pop_back();
    // Skipping files already read saves work and ends the walk when templates name each other in a
    // circle.
    if (!seen.insert(file).second) continue;
    std::ifstream in(rt::content_path(file));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as empty, so a reference to a missing template fails
    // here.
    EXPECT_FALSE(text.empty()) << file;
    for (std::sregex_iterator m(text.begin(), text.end(), sound_ref), end; m != end; ++m)
      sounds.insert((*m)[1]);
    for (std::sregex_iterator m(text.begin(), text.end(), template_ref), end; m != end; ++m)
      files.push_back("templates/" + (*m)[1].str() + ".json");
  }
  return sounds;
}

TEST(Sounds, EveryWavFileIsPlayedFromSomeScene) {
  const std::set<std::string> reachable = sounds_reachable_from_scenes();
  for (const auto& f : std::filesystem::directory_iterator(rt::content_path("sounds"))) {
    if (f.path().extension() != ".wav") continue;
    EXPECT_TRUE(reachable.count(f.path().filename().string()))
        << f.path().filename() << " is in content/sounds but no scene or template plays it";
  }
  // The other direction: a sound that a scene or template mentions must exist as a file.
  for (const std::string& name : reachable)
    EXPECT_TRUE(std::filesystem::exists(rt::content_path("sounds/" + name))) << name;
}

}  // namespace
