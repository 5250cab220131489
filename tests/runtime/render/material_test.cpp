// Materials as content reads and dumps them, and the ground colours a terrain bakes.

#include "runtime/render/material.h"

#include <gtest/gtest.h>

#include "runtime/render/terrain_renderer.h"

namespace {

// Materials hold no references, so nothing is ever resolved.
class NoReferences : public rt::ReadContext {
 public:
  // Failing on purpose: if reading a material ever asked for an object, the read would stop with
  // this message instead of passing unnoticed.
  rt::Object* resolve_object(std::string_view, std::string& error) override {
    error = "no references here";
    return nullptr;
  }
  rt::Behaviour* resolve_component(std::string_view, std::string& error) override {
    error = "no references here";
    return nullptr;
  }
};

// Goes through the field table content loading uses, so the JSON is checked and applied there. The
// result says whether the read succeeded; on failure `error` holds the reason.
bool read(const char* json, rt::Material& m, std::string& error) {
  NoReferences ctx;
  return rt::FieldTraits<rt::Material>::ops().read(&m, rt::Json::parse(json), ctx, error);
}

TEST(MaterialField, KeysLeftOutKeepTheirValues) {
  rt::Material m;
  // The opposite of a fresh material's value, so a read that reset absent keys to their defaults
  // would show up below.
  m.transparent = true;
  std::string error;
  ASSERT_TRUE(read(R"({"colour": [0.5, 0.25, 1, 0.5], "lit": false})", m, error)) << error;
  EXPECT_EQ(m.colour, rt::Color(0.5f, 0.25f, 1, 0.5f));
  EXPECT_FALSE(m.lit);
  EXPECT_TRUE(m.transparent);
  EXPECT_FALSE(m.texture);
}

TEST(MaterialField, BadInputNamesTheKeyAndChangesNothing) {
  struct Case {
    const char* json;
    const char* error_part;
  };
  // One case per kind of mistake: a misspelt key, a number where a boolean belongs, an image that
  // can't be loaded, and an array instead of an object. The second puts a valid `"lit": false`
  // before the bad key, so applying keys as they are met would leave `lit` false and fail the last
  // check.
  for (const Case& c : {Case{R"({"color": [1, 0, 0, 1]})", "unknown material key \"color\""},
                        Case{R"({"lit": false, "transparent": 1})", "transparent: expected true"},
                        Case{R"({"texture": "textures/none.png"})", "texture: cannot read image"},
                        Case{R"([1, 0, 0, 1])", "expected a material object"}}) {
    rt::Material m;
    std::string error;
    EXPECT_FALSE(read(c.json, m, error)) << c.json;
    EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
    EXPECT_TRUE(m.lit) << "a failed read leaves the material as it was";
  }
}

TEST(MaterialField, DumpsEveryKey) {
  rt::Material m;
  // Set away from its default to show that the dump reads the object; the other four keys show a
  // fresh material's values.
  m.double_sided = true;
  rt::Json out;
  rt::FieldTraits<rt::Material>::ops().write(&m, out);
  EXPECT_EQ(out, rt::Json::parse(R"({"colour": [1.0, 1.0, 1.0, 1.0], "texture": null,
      "lit": true, "transparent": false, "double_sided": true})"));
}

TEST(TerrainColour, SnowHighRockSteepGroundElsewhere) {
  rt::TerrainRenderer t;
  t.snow_height = 10;
  t.snow_blend = 2;
  t.rock_slope = 40;
  t.rock_blend = 10;
  const rt::Vec3 level = rt::vec3::up;
  // The slope is atan(1 / 0.5), well past the 40 degree limit and its blend of 10, so the colour
  // is pure rock and can be compared exactly.
  const rt::Vec3 steep = rt::normalized(rt::Vec3(1, 0.5f, 0));  // about 63 degrees
  EXPECT_EQ(t.colour_at(0, level), t.ground_colour);
  EXPECT_EQ(t.colour_at(20, level), t.snow_colour);
  EXPECT_EQ(t.colour_at(0, steep), t.rock_colour);
  EXPECT_EQ(t.colour_at(20, steep), t.rock_colour) << "rock shows through snow on cliffs";
  // Exactly at snow_height the mix is one half, which puts the blend band's centre there, not its
  // lower edge.
  const rt::Color halfway = t.colour_at(10, level);
  EXPECT_NEAR(halfway.r, (t.ground_colour.r + t.snow_colour.r) / 2, 1e-5f);
}

}  // namespace
