// The animals' clip files under content/clips/<species>/ are what the four-legged clip builders
// make from each species' rest pose, as its template gives it. With TUNDRA_WRITE_CLIPS=1 set the
// test writes the files first (after a template has changed).

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/animation/animation_clip.h"
#include "runtime/animation/clip_builders.h"
#include "runtime/core/asset.h"

namespace {

// What the templates do not say about a species' rig: which parts the clips swing as legs, and
// its height, which the bobs and lunges scale with.
struct Species {
  const char* name;
  std::array<const char*, 4> legs;
  float size;
};

void PrintTo(const Species& c, std::ostream* out) {
  *out << c.name;
}

constexpr std::array<const char*, 4> kFourLegs{"LegFL", "LegFR", "LegBL", "LegBR"};
// The crow's wings are its front legs: the clips' swing flaps them.
constexpr Species kSpecies[] = {
    {"deer", kFourLegs, 1.6f},
    {"sheep", kFourLegs, 0.9f},
    {"lion", kFourLegs, 1.2f},
    {"tiger", kFourLegs, 1.2f},
    {"bear", kFourLegs, 1.4f},
    {"crow", {"WingMountL/WingL", "WingMountR/WingR", "LegL", "LegR"}, 0.3f}};

rt::Json read_json(const std::filesystem::path& file) {
  std::ifstream in(file);
  return rt::Json::parse(in, nullptr, /*allow_exceptions=*/false);
}

rt::Vec3 vec(const rt::Json& object, const char* key, rt::Vec3 fallback) {
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  return rt::Vec3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
}

// The rest pose of the species' parts, read from its template file.
rt::QuadrupedRig rig_of(const Species& s) {
  const rt::Json templ = read_json(rt::content_path(std::string("templates/") + s.name + ".json"));
  rt::QuadrupedRig rig;
  for (size_t i = 0; i < 4; ++i)
    rig.legs[i] = s.legs[i];
  rig.size = s.size;
  for (const rt::Json& part : templ.value("children", rt::Json::array())) {
    const std::string name = part.value("name", "");
    const rt::Vec3 at = vec(part, "position", rt::Vec3(0));
    const rt::Vec3 turn = vec(part, "rotation", rt::Vec3(0));
    if (name == rig.body) {
      rig.body_position = at;
      rig.body_rotation = turn;
      rig.body_scale = vec(part, "scale", rt::Vec3(1));
    } else if (name == rig.neck) {
      rig.neck_position = at;
      rig.neck_rotation = turn;
    } else if (name == rig.head) {
      rig.head_position = at;
      rig.head_rotation = turn;
    } else if (name == rig.tail) {
      rig.tail_position = at;
      rig.tail_rotation = turn;
    }
  }
  return rig;
}

// Four decimals keep the files small and stable; the loader reads them back within 1e-4.
double rounded(float v) {
  return std::round(static_cast<double>(v) * 1e4) / 1e4;
}

rt::Json clip_json(const rt::AnimationClip& clip) {
  rt::Json tracks = rt::Json::array();
  for (const rt::Track& t : clip.tracks()) {
    rt::Json keys = rt::Json::array();
    for (const rt::Keyframe& k : t.keys)
      keys.push_back({{"time", rounded(k.time)},
                      {"value", {rounded(k.value.x), rounded(k.value.y), rounded(k.value.z)}}});
    tracks.push_back({{"path", t.path},
                      {"property", rt::EnumNames<rt::TrackProperty>::names[int(t.property)]},
                      {"keys", keys}});
  }
  return {{"name", clip.name()},
          {"length", rounded(clip.length())},
          {"wrap", rt::EnumNames<rt::WrapMode>::names[int(clip.wrap_mode())]},
          {"tracks", tracks}};
}

std::filesystem::path clip_file(const Species& s, const rt::AnimationClip& clip) {
  return rt::content_path(std::string("clips/") + s.name + "/" + clip.name() + ".json");
}

void write_clips(const Species& s) {
  for (const auto& clip : rt::quadruped_clips(rig_of(s))) {
    const std::filesystem::path file = clip_file(s, *clip);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << clip_json(*clip).dump() << "\n";
  }
}

class ClipFiles : public ::testing::TestWithParam<Species> {};

TEST_P(ClipFiles, AreTheBuildersClipsOfTheTemplatesRestPose) {
  const Species s = GetParam();
  if (std::getenv("TUNDRA_WRITE_CLIPS")) write_clips(s);
  for (const auto& built : rt::quadruped_clips(rig_of(s))) {
    SCOPED_TRACE(built->name());
    std::string error;
    const auto file = rt::AnimationClip::from_json(read_json(clip_file(s, *built)), "", error);
    ASSERT_TRUE(file) << clip_file(s, *built) << ": " << error;
    EXPECT_EQ(file->name(), built->name());
    EXPECT_EQ(file->wrap_mode(), built->wrap_mode());
    EXPECT_NEAR(file->length(), built->length(), 1e-4);
    ASSERT_EQ(file->tracks().size(), built->tracks().size());
    for (size_t i = 0; i < built->tracks().size(); ++i) {
      const rt::Track& a = file->tracks()[i];
      const rt::Track& b = built->tracks()[i];
      EXPECT_EQ(a.path, b.path);
      EXPECT_EQ(a.property, b.property);
      ASSERT_EQ(a.keys.size(), b.keys.size()) << a.path;
      for (size_t k = 0; k < b.keys.size(); ++k) {
        EXPECT_NEAR(a.keys[k].time, b.keys[k].time, 1e-4);
        EXPECT_NEAR(rt::distance(a.keys[k].value, b.keys[k].value), 0, 2e-4) << a.path << " " << k;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EverySpecies, ClipFiles, ::testing::ValuesIn(kSpecies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
