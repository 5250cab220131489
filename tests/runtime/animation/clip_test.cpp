// Clips as data: sampling keys, wrapping time, and reading clip files strictly.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/animation/animation.h"
#include "runtime/animation/animation_clip.h"
#include "runtime/animation/animation_system.h"
#include "runtime/animation/animator.h"
#include "runtime/core/asset.h"
#include "tests/fixtures/temp_folder.h"

namespace {

using rt::AnimationClip;
using rt::Json;
using rt::TrackProperty;
using rt::WrapMode;

// Checks clips without running frames: keys are sampled, playback time is wrapped into the clip's
// length, and JSON becomes either a clip or an error that names the place. The later tests put
// clip files in a temporary content folder and pass them through the field registry into Animation
// and Animator components, then write the fields back out. For that path the content root must be
// set and the types registered before a field is read.
TEST(ClipSampling, PositionsAreLinearAndHeldOutsideTheKeys) {
  AnimationClip clip("Slide", 2);
  // The keys are given out of order on purpose: in code add_track() accepts that, while a clip
  // file with unordered keys is refused.
  clip.add_track("", TrackProperty::kPosition, {{2, {2, 4, 0}}, {0, {0, 0, 0}}, {1, {2, 0, 0}}});
  const rt::Track& track = clip.tracks()[0];
  struct Case {
    float time;
    rt::Vec3 expected;
  };
  // At 0.25 the track is a quarter of the way from x 0 to 2, so 0.5; at 1.5 it is halfway from y 0
  // to 4, so 2. Times -1 and 3 take the first and last key, without extending the line.
  for (const Case& c :
       {Case{-1, {0, 0, 0}}, Case{0, {0, 0, 0}}, Case{0.25f, {0.5f, 0, 0}}, Case{1, {2, 0, 0}},
        Case{1.5f, {2, 2, 0}}, Case{2, {2, 4, 0}}, Case{3, {2, 4, 0}}}) {
    SCOPED_TRACE(c.time);
    EXPECT_NEAR(rt::distance(track.sample(c.time).vector, c.expected), 0, 1e-5);
  }
}

TEST(ClipSampling, EqualKeyTimesMakeAStep) {
  AnimationClip clip("Step", 2);
  // Two keys at 1 s make the jump, and at exactly 1 the later one counts. Keys with equal times
  // must stay in the order given: swapped, the track would climb towards 3 and read almost 3 at
  // 0.999.
  clip.add_track("", TrackProperty::kScale, {{0, {1, 1, 1}}, {1, {1, 1, 1}}, {1, {3, 3, 3}}});
  EXPECT_NEAR(clip.tracks()[0].sample(0.999f).vector.x, 1, 1e-5);
  EXPECT_NEAR(clip.tracks()[0].sample(1.0f).vector.x, 3, 1e-5);
}

TEST(ClipSampling, RotationsTurnTheShortWayBetweenEulerKeys) {
  AnimationClip clip("Turn", 1);
  // From 350 to 10 the short way is 20 degrees through 0, so the middle is no turn at all.
  // Blending the Euler numbers would give 180, facing backwards.
  clip.add_track("", TrackProperty::kRotation, {{0, {0, 350, 0}}, {1, {0, 10, 0}}});
  // A second track for the same path and property is kept beside the first, which lets one clip
  // serve both checks.
  clip.add_track("", TrackProperty::kRotation, {{0, {0, 0, 0}}, {1, {0, 90, 0}}});
  const rt::Quat across_north = clip.tracks()[0].sample(0.5f).rotation;
  EXPECT_NEAR(rt::angle(across_north, rt::identity_rotation()), 0, 1e-3);
  const rt::Quat quarter = clip.tracks()[1].sample(0.25f).rotation;
  EXPECT_NEAR(rt::angle(quarter, rt::euler(0, 22.5f, 0)), 0, 1e-3);
}

TEST(ClipWrapping, MapsPlaybackTimeIntoTheClipForEachMode) {
  AnimationClip clip("C", 2);
  struct Case {
    WrapMode wrap;
    double playback;
    float expected;
  };
  // The clip is 2 s long. A loop takes off whole lengths, so 4 lands on 0 rather than 2, and -0.5
  // becomes 1.5. A ping-pong repeats every 4 s: 2.5 is 0.5 back from the end, at 1.5, while 4.5
  // and -0.5 both give 0.5.
  const Case cases[] = {
      {WrapMode::kOnce, 0.5, 0.5f},      {WrapMode::kOnce, 2.5, 2},
      {WrapMode::kOnce, -1, 0},          {WrapMode::kClampForever, 7, 2},
      {WrapMode::kLoop, 2.5, 0.5f},      {WrapMode::kLoop, 4, 0},
      {WrapMode::kLoop, -0.5, 1.5f},     {WrapMode::kPingPong, 1.5, 1.5f},
      {WrapMode::kPingPong, 2.5, 1.5f},  {WrapMode::kPingPong, 4.5, 0.5f},
      {WrapMode::kPingPong, -0.5, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.wrap) << " at " << c.playback);
    EXPECT_NEAR(clip.wrapped_time(c.playback, c.wrap), c.expected, 1e-5);
  }
  // A clip of no length has nothing to wrap into, since the remainder of a division by 0 is not a
  // number; the result must be 0.
  EXPECT_EQ(AnimationClip("Empty", 0).wrapped_time(3, WrapMode::kLoop), 0);
}

// Shared by the reading and loading tests, whose expected name, length and tracks depend on it.
// The second track leaves out "path", which means the animated object itself, and its one key is
// not at 0, so a sample at 0 must take the held value.
const char* kWalkJson = R"({
  "name": "Walk", "length": 1.5, "wrap": "ping-pong",
  "tracks": [
    { "path": "Legs/FrontLeft", "property": "rotation",
      "keys": [ { "time": 0, "value": [20, 0, 0] }, { "time": 1.5, "value": [-20, 0, 0] } ] },
    { "property": "scale", "keys": [ { "time": 0.5, "value": [1, 2, 1] } ] }
  ]
})";

TEST(ClipFiles, ReadsNameLengthWrapAndTracks) {
  std::string error;
  // The name passed in differs from the one in the JSON, which must win.
  const auto clip = AnimationClip::from_json(Json::parse(kWalkJson), "walk_file", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name(), "Walk");
  EXPECT_FLOAT_EQ(clip->length(), 1.5f);
  EXPECT_EQ(clip->wrap_mode(), WrapMode::kPingPong);
  ASSERT_EQ(clip->tracks().size(), 2u);
  EXPECT_EQ(clip->tracks()[0].path, "Legs/FrontLeft");
  EXPECT_EQ(clip->tracks()[0].property, TrackProperty::kRotation);
  EXPECT_NEAR(rt::angle(clip->tracks()[0].sample(0).rotation, rt::euler(20, 0, 0)), 0, 1e-3);
  EXPECT_EQ(clip->tracks()[1].path, "");
  EXPECT_NEAR(clip->tracks()[1].sample(0).vector.y, 2, 1e-6);
}

// The file gives no name, length or wrap. The name then comes from the caller, the length from the
// last key at 0.8 s, and the wrap mode is once.
TEST(ClipFiles, DefaultsToTheFileNameOnceAndTheLastKey) {
  std::string error;
  const auto clip = AnimationClip::from_json(
      Json::parse(
          R"({"tracks": [{"property": "position", "keys": [{"time": 0.8, "value": [0, 1, 0]}]}]})"),
      "deer_idle", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name(), "deer_idle");
  EXPECT_FLOAT_EQ(clip->length(), 0.8f);
  EXPECT_EQ(clip->wrap_mode(), WrapMode::kOnce);
}

TEST(ClipFiles, RejectsBadClipsNamingThePlace) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Each error starts with the path to the faulty value, counting from 0, so "tracks[0].keys[1]"
  // is the second key of the first track. Files are held to more than code is: a length of 0 is
  // refused here, though a clip built in code may have it.
  const Case cases[] = {
      {R"({"tracks": [], "speed": 2})", "unknown key \"speed\""},
      {R"({"length": 1})", "tracks: expected a list"},
      {R"({"length": 0, "tracks": []})", "length: must be more than 0"},
      {R"({"wrap": "bounce", "tracks": []})", "wrap: expected one of \"once\""},
      {R"({"tracks": [{"property": "colour", "keys": [{"time": 0, "value": [0, 0, 0]}]}]})",
       "tracks[0].property: expected one of"},
      {R"({"tracks": [{"keys": [{"time": 0, "value": [0, 0, 0]}]}]})",
       "tracks[0]: missing \"property\""},
      {R"({"tracks": [{"property": "scale", "keys": []}]})", "tracks[0].keys: expected a list"},
      {R"({"length": 1, "tracks": [{"property": "scale", "keys": [{"time": 2, "value": [1, 1, 1]}]}]})",
       "tracks[0].keys[0].time: lies outside the clip (0 to 1 s)"},
      {R"({"tracks": [{"property": "scale", "keys": [{"time": 1, "value": [1, 1, 1]},
                                                    {"time": 0.5, "value": [1, 1, 1]}]}]})",
       "tracks[0].keys[1].time: keys must be in order"},
      {R"({"tracks": [{"property": "scale", "keys": [{"time": 0, "value": [1, 1]}]}]})",
       "tracks[0].keys[0].value: expected [x, y, z]"},
      {R"({"tracks": [{"property": "scale", "keys": [{"value": [1, 1, 1]}]}]})",
       "tracks[0].keys[0]: missing \"time\""},
      {R"({"tracks": [{"path": 3, "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]}]})",
       "tracks[0].path: expected a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    EXPECT_FALSE(AnimationClip::from_json(Json::parse(c.json), "f", error));
    // Looks for a part of the message, because some messages go on to list the accepted names.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// A content folder of its own for the duration of a test.
class ContentFolder : public testing::Test {
 protected:
  void SetUp() override {
    // The content root is set outside this fixture and outlives it, so the old one is kept here
    // and put back in TearDown().
    previous_ = rt::content_root();
    // Opening a file for writing does not create its folder, so "clips" has to exist before
    // write() is used.
    std::filesystem::create_directories(folder_.path() / "clips");
    rt::set_content_root(folder_.path().string());
    rt::register_animation_types();
  }
  void TearDown() override { rt::set_content_root(previous_); }
  // The stream is a temporary that closes at the end of the statement, so the text is in the file
  // before a test goes on to load it.
  void write(const std::string& relative, const std::string& text) {
    std::ofstream(folder_.path() / relative) << text;
  }
  // Reads `value` into field `field` of a `type` component through the field registry, as the
  // content loader does.
  static bool read_field(const char* type, rt::Behaviour& component, const std::string& field,
                         const Json& value, std::string& error) {
    // Reading a field needs a context to look up objects and components. Clip fields refer to
    // files instead, so this one refuses every lookup with a reason.
    struct NoRefs : rt::ReadContext {
      rt::Object* resolve_object(std::string_view, std::string& e) override {
        e = "no references here";
        return nullptr;
      }
      rt::Behaviour* resolve_component(std::string_view, std::string& e) override {
        e = "no references here";
        return nullptr;
      }
    } ctx;
    // The type must already be registered, as SetUp() does, because the result of find() is used
    // directly. An unknown field, in contrast, is returned as an error.
    const rt::FieldInfo* info = rt::TypeRegistry::get().find(type)->find_field(field);
    if (!info) {
      error = "no field " + field;
      return false;
    }
    // access() gives the field's place inside this component, and the field's ops convert between
    // that and JSON.
    return info->ops->read(info->access(component), value, ctx, error);
  }
  // Has no way to report an error, so it may be called only with a field known to exist.
  static Json write_field(const char* type, rt::Behaviour& component, const std::string& field) {
    const rt::FieldInfo* info = rt::TypeRegistry::get().find(type)->find_field(field);
    Json out;
    info->ops->write(info->access(component), out);
    return out;
  }

  fixtures::TempFolder folder_{"tundra-clips"};
  std::string previous_;
};

TEST_F(ContentFolder, ClipListsAndAnimatorStatesLoadClipFiles) {
  write("clips/walk.json", kWalkJson);
  std::string error;
  rt::Animation animation;
  ASSERT_TRUE(read_field("Animation", animation, "clips", Json::array({"clips/walk.json"}), error))
      << error;
  ASSERT_EQ(animation.clips.size(), 1u);
  EXPECT_TRUE(animation.find_clip("Walk"));
  // The field is written as the file paths it was read from, not as clip names or keys.
  EXPECT_EQ(write_field("Animation", animation, "clips"), Json::array({"clips/walk.json"}));

  rt::Animator animator;
  const Json states =
      Json::parse(R"([{"name": "Walking", "clip": "clips/walk.json", "speed": 2, "loop": false}])");
  ASSERT_TRUE(read_field("Animator", animator, "states", states, error)) << error;
  ASSERT_EQ(animator.states.size(), 1u);
  const rt::AnimatorState& walking = animator.states[0];
  EXPECT_EQ(walking.name, "Walking");
  // Both components name the same path, so they must share one clip object; comparing the pointers
  // shows this where equal contents would not.
  EXPECT_EQ(walking.clip.get(), animation.clips[0].get());  // one load per path
  EXPECT_FALSE(walking.loop);
  // The 1.5 s clip at speed 2 takes 0.75 s.
  EXPECT_FLOAT_EQ(walking.length_s(), 0.75f);
  // Compares the whole JSON, so the name, path, speed and loop flag must all survive being read
  // and written.
  EXPECT_EQ(write_field("Animator", animator, "states"), states);
}

TEST_F(ContentFolder, BadClipFilesAndStatesFailWithTheReason) {
  write("clips/walk.json", kWalkJson);
  // The files fail at different stages: this one is valid JSON but not a valid clip, the garbled
  // one breaks off and cannot be parsed, and "missing.json" is never written, so it cannot be
  // read.
  write("clips/broken.json", R"({"tracks": [{"property": "spin", "keys": []}]})");
  write("clips/garbled.json", R"({"tracks": [)");
  struct Case {
    const char* type;
    const char* field;
    const char* json;
    const char* error;
  };
  // Where a state case names a clip, it is the good walk file, so the failure can come only from
  // the state's own keys. A loop of 1 is refused because a number does not stand in for true.
  const Case cases[] = {
      {"Animation", "clips", R"(["clips/missing.json"])", "cannot read clip"},
      {"Animation", "clips", R"(["clips/broken.json"])", "tracks[0].property: expected one of"},
      {"Animation", "clips", R"(["clips/garbled.json"])", "is not valid JSON"},
      {"Animator", "states", R"([{"name": "A"}])", "a state needs a name and a clip"},
      {"Animator", "states", R"([{"name": "A", "clip": "clips/walk.json", "sped": 1}])",
       "unknown key \"sped\""},
      {"Animator", "states", R"([{"name": "A", "clip": "clips/walk.json", "loop": 1}])",
       "expected true or false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // New components for every case, so nothing left by an earlier failed read can affect the
    // next.
    rt::Animation animation;
    rt::Animator animator;
    // The two choices have different types, so both are cast to their common base to give one
    // reference for read_field().
    rt::Behaviour& target = std::string(c.type) == "Animation"
                                ? static_cast<rt::Behaviour&>(animation)
                                : static_cast<rt::Behaviour&>(animator);
    std::string error;
    EXPECT_FALSE(read_field(c.type, target, c.field, Json::parse(c.json), error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
