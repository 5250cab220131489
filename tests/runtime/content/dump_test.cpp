/*
 * Builds small scenes from JSON text in a temporary content folder, runs them in a real engine and
 * compares the state dump with what the scene, the statics and the prefs should give. The fixture
 * registers the component types and the scene builder before anything loads, and installs its own
 * prefs for the dump to read. The same dump is then fed back as content, searched by path and
 * written to disk, so its layout is pinned from several sides.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "runtime/content/content.h"
#include "runtime/core/engine.h"
#include "runtime/prefs/prefs.h"
#include "tests/runtime/content/content_folder.h"
#include "tests/runtime/content/fixture_types.h"

namespace content_test {
namespace {

// A complete component entry, braces included, to be spliced into a component list. Each value
// differs from Probe's default, so a field that loading skipped would show. The fractions are
// exact in binary, which lets the dumps be compared with ==.
constexpr const char* kProbeFields = R"({"type": "Probe", "flag": true, "count": -3, "speed": 0.25,
  "label": "hello", "offset": [1, -2, 3.5], "tint": [0.5, 0.25, 1, 0.75], "turn": [10, 90, 0],
  "kind": "Bear"})";

class DumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    register_fixture_types();
    engine_.set_scene_builder(rt::build_scene);
    prefs_ = std::make_unique<rt::Prefs>((folder_.root() / "prefs.json").string());
    rt::set_prefs(prefs_.get());
  }
  // The global pointer is cleared while `prefs_` still exists, as the object dies with the fixture
  // right after.
  void TearDown() override { rt::set_prefs(nullptr); }

  // Replaces the scene file and builds it without running a frame, so a test may call it again
  // with other text. A failed ASSERT leaves only this helper, not the test that called it.
  void load(const std::string& scene) {
    folder_.write_scene(scene);
    engine_.load_scene(0);
    engine_.apply_scene_request();
    ASSERT_FALSE(engine_.scene_failed());
  }

  // Declared first so that it is destroyed last: the prefs file lies inside this folder.
  ContentFolder folder_;
  rt::Engine engine_;
  std::unique_ptr<rt::Prefs> prefs_;
};

TEST_F(DumpTest, HasTheStateOfTheGameInSceneOrder) {
  load(std::string(R"({"objects": [
    {"id": "player", "name": "Player", "tag": "Player", "layer": 3, "position": [1, 2, 3],
     "components": [{"type": "Health", "health": 80}],
     "children": [{"name": "Gun", "active": false, "components": [)") +
       kProbeFields + R"(, {"type": "Probe", "enabled": false, "target": "#player",
         "health": "#player/Health", "waypoints": ["#player", null],
         "on_click": {"target": "#player/Health", "method": "Heal", "arg": 5}}]}]},
    {"name": "Sun"}]})");
  rt::register_statics("GameManager", [] {
    return rt::Json{{"enemcount", 3}, {"isfailed", false}};
  });
  prefs_->set_int("CoinsAded", 150);
  rt::set_time_scale(0.5);
  for (int i = 0; i < 3; ++i)
    engine_.run_frame(0.1);

  const rt::Json dump = rt::dump_state();
  EXPECT_EQ(dump["scene"], 0);
  EXPECT_NEAR(dump["time"].get<double>(), 0.15, 1e-9);  // three frames of 0.1 s at half speed
  EXPECT_EQ(dump["time_scale"], 0.5);
  EXPECT_EQ(dump["statics"]["GameManager"]["enemcount"], 3);
  EXPECT_EQ(dump["prefs"], (rt::Json{{"CoinsAded", 150}}));

  const rt::Json& objects = dump["objects"];
  // Depth first: a child comes after its parent and before the next root, so Gun stands between
  // Player and Sun.
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[0]["path"], "Player");
  EXPECT_EQ(objects[1]["path"], "Player/Gun");
  EXPECT_EQ(objects[2]["path"], "Sun");
  EXPECT_EQ(objects[0]["active"], true);
  EXPECT_EQ(objects[1]["active"], false);
  EXPECT_EQ(objects[1]["active_in_hierarchy"], false);
  EXPECT_EQ(objects[0]["tag"], "Player");
  EXPECT_EQ(objects[0]["layer"], 3);
  EXPECT_EQ(objects[0]["position"], (rt::Json{1.0, 2.0, 3.0}));

  const rt::Json& health = objects[0]["components"][0];
  EXPECT_EQ(health, (rt::Json{{"type", "Health"}, {"enabled", true}, {"health", 80}}));
  // The second Probe of Gun, the one with references. They are written by id in the scene but
  // dumped as object paths: "#player/Health" becomes "Player/Health", and an empty list entry
  // stays null.
  const rt::Json& refs = objects[1]["components"][1];
  EXPECT_EQ(refs["enabled"], false);
  EXPECT_EQ(refs["target"], "Player");
  EXPECT_EQ(refs["health"], "Player/Health");
  EXPECT_EQ(refs["waypoints"], (rt::Json{"Player", nullptr}));
  EXPECT_EQ(refs["on_click"],
            (rt::Json{{"target", "Player/Health"}, {"method", "Heal"}, {"arg", 5}}));
  // "type" and "enabled" plus one key for each registered field, so a field missing from the dump
  // fails here even if no line above names it.
  EXPECT_EQ(refs.size(), 2 + rt::TypeRegistry::get().find("Probe")->fields.size());
}

TEST_F(DumpTest, PlainFieldValuesRoundTripThroughContent) {
  load(std::string(R"({"objects": [{"name": "A", "components": [)") + kProbeFields + "]}]}");
  rt::Json first = rt::dump_state()["objects"][0]["components"][0];
  // Written back as a component entry (minus the references, which dump as paths), it loads to the
  // same dump.
  rt::Json entry = first;
  for (const char* ref : {"target", "health", "waypoints", "on_click"})
    entry.erase(ref);
  // The entry still has the "type" and "enabled" keys of the dump, so loading has to accept both.
  load(R"({"objects": [{"name": "A", "components": [)" + entry.dump() + "]}]}");
  rt::Json second = rt::dump_state()["objects"][0]["components"][0];
  // A rotation goes through a quaternion each way: equal up to rounding.
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(second["turn"][i].get<double>(), first["turn"][i].get<double>(), 1e-3);
    EXPECT_NEAR(first["turn"][i].get<double>(), (std::array{10.0, 90.0, 0.0}[i]), 1e-3);
  }
  // With the rounded rotation gone the rest must match exactly. The references match too, since
  // neither load sets them.
  first.erase("turn");
  second.erase("turn");
  EXPECT_EQ(second, first);
  EXPECT_EQ(first["kind"], "Bear");
}

TEST_F(DumpTest, ValuesAreFoundByDottedPath) {
  load(R"({"objects": [{"name": "Canvas", "children": [{"name": "Counter", "components": [
    {"type": "Health", "health": 7}, {"type": "Probe", "label": "1/7"}]}]}]})");
  rt::register_statics("MainMenu", [] { return rt::Json{{"lvlcount", 4}}; });
  prefs_->set_int("Unlock.0", 1);
  const rt::Json dump = rt::dump_state();
  struct Case {
    const char* path;
    rt::Json expected;  // null: no such value
  };
  // Brackets pick by index, object path, component type or key. A key in brackets may hold a dot,
  // as Unlock.0 does, without being split. Index 1 is Counter, the child that follows Canvas. The
  // last case lacks its closing bracket and must count as not found.
  const Case cases[] = {
      {"scene", 0},
      {"statics.MainMenu.lvlcount", 4},
      {"prefs[Unlock.0]", 1},
      {"objects[Canvas/Counter].components[Probe].label", "1/7"},
      {"objects[1].components[0].health", 7},
      {"objects[Canvas/Nothing].path", nullptr},
      {"objects[9]", nullptr},
      {"statics.Nobody", nullptr},
      {"objects[Canvas", nullptr},
  };
  for (const Case& c : cases) {
    const rt::Json* value = rt::dump_value(dump, c.path);
    if (c.expected.is_null()) {
      EXPECT_EQ(value, nullptr) << c.path;
    } else {
      ASSERT_NE(value, nullptr) << c.path;
      EXPECT_EQ(*value, c.expected) << c.path;
    }
  }
}

TEST_F(DumpTest, WrittenFileHoldsTheDump) {
  load(R"({"objects": [{"name": "A"}]})");
  const std::string path = (folder_.root() / "out" / "dump.json").string();
  std::string error;
  ASSERT_TRUE(rt::write_state_dump(path, error)) << error;
  std::ifstream in(path);
  // No frame runs between the write and this dump, so even the time is equal.
  EXPECT_EQ(rt::Json::parse(in), rt::dump_state());
  // A plain file stands where the folder would have to be, so the write must fail and name the
  // path.
  folder_.write("blocker", "a file, not a folder");
  EXPECT_FALSE(rt::write_state_dump((folder_.root() / "blocker" / "dump.json").string(), error));
  EXPECT_NE(error.find("blocker/dump.json"), std::string::npos);
}

}  // namespace
}  // namespace content_test
