/*
 * Feeds faulty and valid content files to the loader and the checker and compares the exact
 * wording of what they report. A table row is written into a temporary content root and built as
 * scene 0, which must fail, leave the scene empty and log a single line; rt::check_content must
 * then report that same line. Further tests run the checker alone on valid content, on several
 * broken files at once and on a broken scene list. The fixture types are registered first, because
 * the JSON refers to components by their registered names.
 */
#include <gtest/gtest.h>

#include <map>

#include "runtime/content/content.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "tests/runtime/content/content_folder.h"
#include "tests/runtime/content/fixture_types.h"

namespace content_test {
namespace {

// Template with a Health on its root and a HeadShot on its child "Head", which points back to the
// root through the id "root". The override and attach cases depend on this shape: "Head/HeadShot"
// resolves, while "Tail" and "Head/Health" do not.
constexpr const char* kDeer = R"({"id": "root", "name": "Deer",
  "components": [{"type": "Health"}],
  "children": [{"name": "Head", "components": [{"type": "HeadShot", "owner": "#root/Health"}]}]})";

// One faulty set of files and the error it must give. The expected text is split into `line`,
// which has to match from the start, and `reason`, which may stand anywhere after it, so a row
// need not spell out the whole message.
struct BrokenCase {
  const char* what;
  std::string scene;                          // content/scenes/test.json
  std::map<std::string, std::string> others;  // more files, by path under the content root
  std::string line;                           // how the error line starts, after the log prefix
  std::string reason;                         // and a part of what follows
};

// GoogleTest prints a parameter through this operator, so a failing case shows its short
// description instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const BrokenCase& c) {
  return out << c.what;
}

// `objects` is the inside of the JSON array, so it may hold several objects separated by commas,
// as the duplicate id case does.
std::string scene_with(const std::string& objects) {
  return R"({"objects": [)" + objects + "]}";
}

// "null, null, ..." `count` times: a list of empty references.
std::string nulls(int count) {
  // The list starts with one entry and the loop adds the rest, so nulls(3) gives "null, null,
  // null" and a count below 1 still gives one.
  std::string list = "null";
  for (int i = 1; i < count; ++i)
    list += ", null";
  return list;
}

const BrokenCase kBrokenCases[] = {
    {"syntax error",
     "{\"objects\": [\n  {\"name\": \"A\",,}\n]}",
     {},
     "content/scenes/test.json: line 2: ",
     "syntax error"},
    {"unknown key of the file",
     R"({"objects": [], "lights": []})",
     {},
     "content/scenes/test.json: ",
     "unknown key \"lights\""},
    {"unknown key of an object",
     scene_with(R"({"name": "A", "colour": 1})"),
     {},
     "content/scenes/test.json: A: ",
     "unknown key \"colour\""},
    {"missing name",
     scene_with(R"({"name": "A", "children": [{"tag": "x"}]})"),
     {},
     "content/scenes/test.json: A/children[0]: ",
     "missing \"name\""},
    {"layer out of range",
     scene_with(R"({"name": "A", "layer": 32})"),
     {},
     "content/scenes/test.json: A: layer: ",
     "0 to 31"},
    {"unknown component type",
     scene_with(R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Helth"}]}]})"),
     {},
     "content/scenes/test.json: A/B: ",
     "unknown component type \"Helth\""},
    {"unknown field",
     scene_with(R"({"name": "A", "components": [{"type": "Health", "hp": 1}]})"),
     {},
     "content/scenes/test.json: A: Health.hp: ",
     "unknown field"},
    {"wrong value type",
     scene_with(R"({"name": "A", "components": [{"type": "Health", "health": "lots"}]})"),
     {},
     "content/scenes/test.json: A: Health.health: ",
     "expected an integer"},
    {"integer beyond every integer type",
     scene_with(
         R"({"name": "A", "components": [{"type": "Health", "health": 18446744073709551615}]})"),
     {},
     "content/scenes/test.json: A: Health.health: ",
     "integer out of range"},
    {"dangling object reference",
     scene_with(R"({"name": "A", "components": [{"type": "Probe", "target": "#nobody"}]})"),
     {},
     "content/scenes/test.json: A: Probe.target: ",
     "\"#nobody\" does not exist"},
    {"component missing on the referenced object",
     scene_with(R"({"id": "gm", "name": "GM"},
       {"name": "Canvas", "children": [{"name": "Panel", "children": [{"name": "PlayButton",
        "components": [{"type": "Probe", "on_click": {"target": "#gm/Health", "method": "Heal"}}]}]}]})"),
     {},
     "content/scenes/test.json: Canvas/Panel/PlayButton: Probe.on_click: ",
     "\"#gm/Health\" does not exist"},
    {"method argument beyond a 32-bit integer",
     scene_with(R"({"id": "gm", "name": "GM", "components": [{"type": "Health"},
       {"type": "Probe", "on_click": {"target": "#gm/Health", "method": "Heal", "arg": 3000000000}}]})"),
     {},
     "content/scenes/test.json: GM: Probe.on_click: ",
     "integer argument out of range"},
    {"component of the wrong type",
     scene_with(R"({"id": "a", "name": "A", "components": [{"type": "HeadShot"},
                   {"type": "Probe", "health": "#a/HeadShot"}]})"),
     {},
     "content/scenes/test.json: A: Probe.health: ",
     "is a HeadShot"},
    {"component where an object is expected",
     scene_with(R"({"id": "a", "name": "A", "components": [{"type": "Health"},
                   {"type": "Probe", "target": "#a/Health"}]})"),
     {},
     "content/scenes/test.json: A: Probe.target: ",
     "names a component"},
    {"dangling reference in a list",
     scene_with(R"({"id": "a", "name": "A", "components": [
                   {"type": "Probe", "waypoints": ["#a", "#zz"]}]})"),
     {},
     "content/scenes/test.json: A: Probe.waypoints: ",
     "[1]: \"#zz\" does not exist"},
    {"unknown method in a binding",
     scene_with(R"({"id": "a", "name": "A", "components": [{"type": "Health"},
                   {"type": "Probe", "on_click": {"target": "#a/Health", "method": "Hurt"}}]})"),
     {},
     "content/scenes/test.json: A: Probe.on_click: ",
     "no method \"Hurt\""},
    {"button command its target does not handle",
     scene_with(R"({"id": "a", "name": "A", "components": [{"type": "Health"},
                   {"type": "Probe", "on_click": {"target": "#a/Health", "method": "Order",
                                                  "arg": "fill"}}]})"),
     {},
     "content/scenes/test.json: A: Probe.on_click: ",
     "Health.Order has no command \"fill\" (it has: full, half)"},
    {"duplicate id",
     scene_with(R"({"id": "x", "name": "A"}, {"id": "x", "name": "B"})"),
     {},
     "content/scenes/test.json: B: ",
     "id \"x\" is already used by A"},
    {"missing template instance",
     scene_with(R"({"name": "Pack", "children": [{"template": "@nope"}]})"),
     {},
     "content/scenes/test.json: Pack/@nope: template: ",
     "\"@nope\" does not exist"},
    {"missing template in a field",
     scene_with(R"({"name": "A", "components": [{"type": "Probe", "target": "@nope"}]})"),
     {},
     "content/scenes/test.json: A: Probe.target: ",
     "\"@nope\" does not exist"},
    {"override of a child that does not exist",
     scene_with(R"({"template": "@deer", "name": "Deer1", "overrides": {"Tail/HeadShot": {}}})"),
     {{"templates/deer.json", kDeer}},
     "content/scenes/test.json: Deer1: ",
     "overrides: \"Tail/HeadShot\": the instance has no child \"Tail\""},
    {"override of a component the child lacks",
     scene_with(R"({"template": "@deer", "name": "Deer1", "overrides": {"Head/Health": {}}})"),
     {{"templates/deer.json", kDeer}},
     "content/scenes/test.json: Deer1: ",
     "\"Head\" has no Health"},
    {"override of an unknown field",
     scene_with(
         R"({"template": "@deer", "name": "Deer1", "overrides": {"Head/HeadShot": {"dmg": 2}}})"),
     {{"templates/deer.json", kDeer}},
     "content/scenes/test.json: Deer1/Head: HeadShot.dmg: ",
     "unknown field"},
    {"attach under a child that does not exist",
     scene_with(R"({"template": "@deer", "name": "Deer1", "attach": {"Tail": [{"name": "T"}]}})"),
     {{"templates/deer.json", kDeer}},
     "content/scenes/test.json: Deer1: ",
     "attach: \"Tail\": the instance has no child \"Tail\""},
    {"attach without a template",
     scene_with(R"({"name": "A", "attach": {}})"),
     {},
     "content/scenes/test.json: A: ",
     "template instances"},
    {"overrides without a template",
     scene_with(R"({"name": "A", "overrides": {}})"),
     {},
     "content/scenes/test.json: A: ",
     "template instances"},
    {"error inside a template names the template file",
     scene_with(R"({"template": "@bad"})"),
     {{"templates/bad.json",
       R"({"name": "Bad", "children": [{"name": "Leg", "components": [{"type": "Health", "hp": 3}]}]})"}},
     "content/templates/bad.json: Bad/Leg: Health.hp: ",
     "unknown field"},
    {"template cycle",
     scene_with(R"({"template": "@a"})"),
     {{"templates/a.json", R"({"name": "A", "children": [{"template": "@b"}]})"},
      {"templates/b.json", R"({"name": "B", "components": [{"type": "Probe", "target": "@a"}]})"}},
     "content/templates/b.json: B: Probe.target: ",
     "@a -> @b -> @a"},
    {"text past the limit",
     scene_with(R"({"name": "A", "components": [{"type": "Probe", "label": ")" +
                std::string(16 * 1024 + 1, 'x') + R"("}]})"),
     {},
     "content/scenes/test.json: A: Probe.label: ",
     "a text of 16385 bytes is longer than the 16384"},
    {"list past the limit",
     scene_with(R"({"name": "A", "components": [{"type": "Probe", "waypoints": [)" + nulls(4097) +
                "]}]}"),
     {},
     "content/scenes/test.json: A: Probe.waypoints: ",
     "a list of 4097 entries"},
    {"scene file missing",
     "",
     {{"scenes.json", R"({"scenes": ["scenes/gone.json"]})"}},
     "content/scenes/gone.json: ",
     "does not exist"},
};

// GoogleTest makes a new fixture for each row, so a row starts with an empty folder and an empty
// scene. `engine_` is declared after `folder_` and so destroyed first, while the content root is
// still in place.
class BrokenContent : public ::testing::TestWithParam<BrokenCase> {
 protected:
  void SetUp() override { register_fixture_types(); }
  ContentFolder folder_;
  rt::Engine engine_;
};

TEST_P(BrokenContent, StopsWithOneLineNamingFileObjectAndField) {
  const BrokenCase& c = GetParam();
  // Written before the extra files, so that a row can replace scenes.json or the scene with an
  // entry of its own in `others`.
  folder_.write_scene(c.scene);
  for (const auto& [path, text] : c.others)
    folder_.write(path, text);
  // Capturing starts just before the build, so the single line counted below comes from the build.
  rt::LogCapture log;
  EXPECT_FALSE(rt::build_scene(0, engine_.scene()));
  // A failed build must not leave part of its objects behind, even where the fault lies in a later
  // object, as with the duplicate id.
  EXPECT_TRUE(engine_.scene().roots().empty());
  // An assertion rather than an expectation, because lines()[0] is read next and an empty log
  // would have no such element.
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string prefix = "[content] error: " + c.line;
  const std::string& line = log.lines()[0];
  EXPECT_EQ(line.substr(0, prefix.size()), prefix) << line;
  // The search starts behind the prefix, so a reason cannot be satisfied by words that already
  // occur in the file name or object path.
  EXPECT_NE(line.find(c.reason, prefix.size()), std::string::npos) << line;
  // The checker finds the same fault.
  const std::vector<std::string> errors = rt::check_content();
  // The checker's lines lack the log prefix "[content] error: ", which is 17 characters long, so
  // that much is cut off before comparing. Looking the line up, rather than comparing the whole
  // list, allows the checker to report more than the build did.
  EXPECT_NE(std::find(errors.begin(), errors.end(), line.substr(17)), errors.end()) << line;
}

// Makes one test of each row, so a fault added to the table is covered without further code.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenContent, ::testing::ValuesIn(kBrokenCases));

// Needs no engine, as check_content is called without a scene. The counter in Recorder is static
// and would carry over from one test to the next, so it is reset here.
class CheckContent : public ::testing::Test {
 protected:
  void SetUp() override {
    register_fixture_types();
    Recorder::creates = 0;
  }
  ContentFolder folder_;
};

// A Recorder sits both in a scene and in a template that no scene uses, so a create hook run for
// either would raise the counter. Scene a also refers to "#h/Health" before the object with that
// id appears, which has to resolve all the same.
TEST_F(CheckContent, ValidContentGivesNoLinesAndRunsNoHooks) {
  folder_.write("scenes.json", R"({"scenes": ["scenes/a.json", "scenes/b.json"]})");
  folder_.write("scenes/a.json", R"({"objects": [{"name": "A", "components": [
    {"type": "Recorder", "watched": "#h/Health"}]}, {"id": "h", "name": "H", "components": [{"type": "Health"}]}]})");
  folder_.write("scenes/b.json", R"({"objects": [{"template": "@deer"}]})");
  folder_.write("templates/deer.json", kDeer);
  folder_.write("templates/unused.json",
                R"({"name": "Unused", "components": [{"type": "Recorder"}]})");
  // Comparing with an empty list, rather than asking for emptiness, makes a failure print the
  // unexpected lines.
  EXPECT_EQ(rt::check_content(), std::vector<std::string>());
  EXPECT_EQ(Recorder::creates, 0);
}

// The expected order follows the way through the content: scene a leads to the broken template,
// then comes scene b, and last the template that no scene uses. bad.json gets one line although it
// is both used by a scene and present in the templates folder. Scene a gets no line of its own,
// and the valid scene c gets none either.
TEST_F(CheckContent, ReportsEveryBrokenFileOnce) {
  folder_.write("scenes.json",
                R"({"scenes": ["scenes/a.json", "scenes/b.json", "scenes/c.json"]})");
  folder_.write("scenes/a.json", R"({"objects": [{"template": "@bad"}]})");
  folder_.write("scenes/b.json", R"({"objects": [{"name": "B", "layer": -1}]})");
  folder_.write("scenes/c.json", R"({"objects": []})");
  folder_.write("templates/bad.json", R"({"name": "Bad", "active": 1})");
  folder_.write("templates/loose.json", R"({"name": "Loose", "components": [{"type": "Nope"}]})");
  EXPECT_EQ(rt::check_content(),
            (std::vector<std::string>{
                "content/templates/bad.json: Bad: active: expected true or false",
                "content/scenes/b.json: B: layer: expected an integer from 0 to 31",
                "content/templates/loose.json: Loose: unknown component type \"Nope\""}));
}

// Entry 0 names a file that does not exist, yet the one line is about entry 1: a faulty list is
// reported without going on to the scenes it names.
TEST_F(CheckContent, BrokenSceneListIsOneLine) {
  folder_.write("scenes.json", R"({"scenes": ["scenes/a.json", 3]})");
  EXPECT_EQ(rt::check_content(),
            std::vector<std::string>{"content/scenes.json: scenes[1]: expected a file name"});
}

}  // namespace
}  // namespace content_test
