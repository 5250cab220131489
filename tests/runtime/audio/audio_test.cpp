// WAV clips and audio sources, played silently (no device in tests) but keeping time.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "runtime/audio/audio_source.h"
#include "runtime/audio/audio_system.h"
#include "runtime/audio/audio_types.h"
#include "tests/fixtures/engine_fixture.h"
#include "tests/fixtures/temp_folder.h"

namespace {

// Writes a mono 16-bit WAV of `seconds` at 1000 Hz sample rate to `path`, and returns the path.
std::string write_wav(const std::filesystem::path& path, double seconds, int bits = 16) {
  // The sample count sets both sizes below: 0.1 s gives 100 samples and 200 data bytes, 0.5 s
  // gives 500 samples and 1000 bytes.
  const uint32_t n = static_cast<uint32_t>(seconds * 1000);
  const uint32_t data_bytes = n * 2;
  std::ofstream out(path, std::ios::binary);
  // Both helpers write the integer's bytes as they lie in memory, which matches WAV's
  // little-endian layout on a little-endian host.
  auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // A RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
  // the data chunk's header make 36, and the samples follow.
  u32(36 + data_bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(1000);
  u32(2000);
  u16(2);
  // `bits` changes this header field alone. The samples, the byte rate and the block size stay
  // those of 16-bit mono, so passing 8 yields a file that merely claims to be 8-bit, which is
  // enough to exercise the loader's refusal.
  u16(static_cast<uint16_t>(bits));
  out.write("data", 4);
  u32(data_bytes);
  for (uint32_t i = 0; i < n; ++i)
    u16(static_cast<uint16_t>(i * 37));
  // The stream is closed as the function returns, so the file is complete before the caller hands
  // the path to the loader.
  return path.string();
}

TEST(AudioClip, ReadsPcmAndRejectsOtherFiles) {
  const fixtures::TempFolder folder("tundra-audio");
  ASSERT_TRUE(folder.made());
  std::string error;
  auto clip = rt::AudioClip::load_asset(write_wav(folder.path() / "half.wav", 0.5), error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->sample_rate, 1000);
  EXPECT_DOUBLE_EQ(clip->length_s(), 0.5);
  // `error` is shared by all the loads here, so its text is checked right after the load that set
  // it, before the next one can replace it.
  EXPECT_FALSE(rt::AudioClip::load_asset(write_wav(folder.path() / "eight.wav", 0.5, 8), error));
  EXPECT_NE(error.find("16-bit"), std::string::npos);
  const std::string junk = (folder.path() / "junk.wav").string();
  fixtures::write_file(junk, "not a sound");
  EXPECT_FALSE(rt::AudioClip::load_asset(junk, error));
  EXPECT_FALSE(rt::AudioClip::load_asset("/no/such.wav", error));
}

// Gives each test one source on an object "gun" with a 0.1 s clip, and an audio system that opens
// no device. The engine holds a pointer to the `audio` member, so TearDown takes the system out
// again before the base class shuts down and the members are destroyed.
class Sources : public fixtures::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rt::register_audio_types();
    engine->add_system(&audio);
    ASSERT_TRUE(folder.made());
    std::string error;
    clip = rt::AssetRef<rt::AudioClip>::wrap(
        rt::AudioClip::load_asset(write_wav(folder.path() / "tenth.wav", 0.1), error));
    source = make("gun")->add_component<rt::AudioSource>();
    source->clip = clip;
  }
  void TearDown() override {
    engine->remove_system(&audio);
    EngineTest::TearDown();
  }
  fixtures::TempFolder folder{"tundra-audio"};
  rt::AudioSystem audio{true};
  rt::AssetRef<rt::AudioClip> clip;
  rt::AudioSource* source = nullptr;
};

TEST_F(Sources, ASilentSourcePlaysForItsClipsLength) {
  EXPECT_FALSE(source->is_playing());
  source->play();
  EXPECT_TRUE(source->is_playing());
  // A frame is 0.02 s of game time, so four leave the 0.1 s clip unfinished and the two after them
  // reach 0.12 s, past its end.
  frames(4);  // 0.08 s
  EXPECT_TRUE(source->is_playing());
  frames(2);
  EXPECT_FALSE(source->is_playing());
  EXPECT_EQ(source->play_count(), 1);
}

TEST_F(Sources, PlayRestartsAndLoopKeepsPlaying) {
  source->loop = true;
  source->play();
  // 0.4 s, four times the clip's length, so without the loop flag the source would have stopped by
  // now.
  frames(20);
  EXPECT_TRUE(source->is_playing());
  source->play();
  // The second play() counts although the source was still playing, while the loop's own repeats
  // add nothing.
  EXPECT_EQ(source->play_count(), 2);
  source->stop();
  EXPECT_FALSE(source->is_playing());
}

TEST_F(Sources, OneShotsDoNotCountAsTheSourcePlaying) {
  source->play_one_shot(clip);
  EXPECT_FALSE(source->is_playing());
  EXPECT_EQ(source->play_count(), 0);
}

TEST_F(Sources, DeactivationStopsTheSourceAndPlayOnAwakeStartsIt) {
  // The source was already enabled when the flag is set, so it takes a switch off and on again to
  // make the flag act.
  source->play_on_awake = true;
  source->object().set_active(false);
  EXPECT_FALSE(source->is_playing());
  source->object().set_active(true);
  EXPECT_TRUE(source->is_playing());
}

// The system looks only at the sources enabled on active objects, kept as their hooks run.
TEST_F(Sources, TheSystemListsTheSourcesEnabledOnActiveObjects) {
  rt::Object* herd = make("herd");
  rt::AudioSource* call = make("deer", herd)->add_component<rt::AudioSource>();
  // The steps build on each other, so their order matters. The fixture's own source is one of the
  // two listed at the start, and the last step removes that one.
  const struct {
    const char* change;
    std::function<void()> apply;
    size_t listed;
  } steps[] = {
      {"two made", [] {}, 2},
      {"one switched off", [&] { call->set_enabled(false); }, 1},
      {"back on", [&] { call->set_enabled(true); }, 2},
      {"its parent deactivated", [&] { herd->set_active(false); }, 1},
      {"parent back", [&] { herd->set_active(true); }, 2},
      {"one destroyed", [&] { rt::destroy(&call->object()); }, 1},
      {"the other's component destroyed", [&] { rt::destroy(source); }, 0},
  };
  for (const auto& step : steps) {
    step.apply();
    // A destroyed object or component goes at the end of the frame, so the count is read after one
    // has run.
    frames(1);
    EXPECT_EQ(audio.source_count(), step.listed) << step.change;
  }
}

class LateSystem : public fixtures::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rt::register_audio_types();
  }
};

TEST_F(LateSystem, SourcesEnabledBeforeItWasMadeAreListed) {
  make("early")->add_component<rt::AudioSource>();
  make("off")->add_component<rt::AudioSource>()->set_enabled(false);
  // Both sources exist before the system does and no frame runs, so the count has to come from
  // what the constructor finds.
  rt::AudioSystem audio(true);
  EXPECT_EQ(audio.source_count(), 1u);
}

// With a sound device (OpenAL Soft's null output, which mixes in real time) a source holds a
// backend voice while its clip plays and gives it back once it has played out; a loop keeps its.
TEST_F(LateSystem, AClipThatHasPlayedOutGivesItsVoiceBack) {
  // The driver choice has to be in the environment when the system opens its device. It is taken
  // back straight after, so later tests in the process do not inherit it.
  setenv("ALSOFT_DRIVERS", "null", 1);
  rt::AudioSystem audio(false);
  unsetenv("ALSOFT_DRIVERS");
  if (!audio.has_device()) GTEST_SKIP() << "no OpenAL output to open";
  engine->add_system(&audio);
  const fixtures::TempFolder folder("tundra-audio");
  ASSERT_TRUE(folder.made());
  std::string error;
  const auto clip = rt::AssetRef<rt::AudioClip>::wrap(
      rt::AudioClip::load_asset(write_wav(folder.path() / "tenth.wav", 0.1), error));
  auto* once = make("impact")->add_component<rt::AudioSource>();
  auto* loop = make("wind")->add_component<rt::AudioSource>();
  for (rt::AudioSource* s : {once, loop})
    s->clip = clip;
  loop->loop = true;
  once->play();
  loop->play();
  frames(1);
  EXPECT_EQ(audio.voices_held(), 2u);
  EXPECT_TRUE(once->is_playing());
  // The voice finishes in real time, not in game time, so the loop polls the clock between frames
  // and gives up after 3 s instead of hanging.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (audio.voices_held() == 2 && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    frames(1);
  }
  EXPECT_EQ(audio.voices_held(), 1u) << "the finished clip's voice goes back";
  EXPECT_FALSE(once->is_playing());
  EXPECT_TRUE(loop->is_playing());
  once->play();
  EXPECT_TRUE(once->is_playing()) << "played again, it takes a voice anew";
  loop->stop();
  once->stop();
  EXPECT_EQ(audio.voices_held(), 0u);
  // `audio` is local to this body and the engine outlives it, so it has to be removed before it
  // goes out of scope.
  engine->remove_system(&audio);
}

}  // namespace
