/*
 * Feeds scene JSON to the reader as a string, next to a path that names the scene and prefixes its
 * errors, and checks the built scene or the exact error text. A good text fills the engine's scene
 * and runs its create hooks; a bad one returns false, puts one line into the error string and
 * leaves the scene as it was. The overflow and scene list tests go through files in the content
 * folder instead, where errors come back as log lines or a list.
 */
#include <gtest/gtest.h>

#include "runtime/content/content.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "tests/runtime/content/content_folder.h"
#include "tests/runtime/content/fixture_types.h"

namespace content_test {
namespace {

class SceneText : public ::testing::Test {
 protected:
  void SetUp() override {
    register_fixture_types();
    Recorder::creates = 0;
  }
  ContentFolder folder_;
  rt::Engine engine_;
};

TEST_F(SceneText, BuildsTheSceneLikeAFileWithTemplatesFromTheContentFolder) {
  folder_.write("templates/deer.json", R"({"name": "Deer", "components": [{"type": "Health"}]})");
  // Starts non-empty so that the check below proves a successful read clears it.
  std::string error = "stale";
  ASSERT_TRUE(rt::read_scene_text(R"({"objects": [
    {"name": "Watcher", "components": [{"type": "Recorder", "watched": "#deer/Health"}]},
    {"id": "deer", "template": "@deer", "overrides": {"Health": {"health": 40}}}]})",
                                  "scenes/hunt.json", engine_.scene(), error));
  EXPECT_EQ(error, "");
  // The name is the file name without folder and extension. No such file is written, so the path
  // serves only as a label.
  EXPECT_EQ(engine_.scene().name, "hunt");
  ASSERT_EQ(engine_.scene().roots().size(), 2u);
  const auto* watcher = engine_.scene().roots()[0]->get_component<Recorder>();
  ASSERT_NE(watcher, nullptr);
  EXPECT_EQ(Recorder::creates, 1) << "a live scene runs the create hooks";
  // The watcher comes first, yet it sees 40: the instance and its override are complete before
  // create hooks run.
  EXPECT_EQ(watcher->health_seen, 40);
}

TEST_F(SceneText, ErrorNamesTheFileAndLeavesTheSceneAlone) {
  engine_.scene().name = "before";
  rt::LogCapture log;
  std::string error;
  // A is valid and B is not, since 40 is above the highest layer, 31. An A left behind in the
  // scene would show that objects are added before the whole text has been checked.
  EXPECT_FALSE(rt::read_scene_text(R"({"objects": [{"name": "A"}, {"name": "B", "layer": 40}]})",
                                   "scenes/hunt.json", engine_.scene(), error));
  EXPECT_EQ(error, "content/scenes/hunt.json: B: layer: expected an integer from 0 to 31");
  EXPECT_TRUE(engine_.scene().roots().empty());
  EXPECT_EQ(engine_.scene().name, "before");
  EXPECT_TRUE(log.lines().empty()) << "the caller reports the error";
}

struct TextCase {
  const char* what;
  const char* text;
  std::string line;  // the whole error line
};

// GoogleTest prints parameters with this operator, so a failing case shows its short description
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const TextCase& c) {
  return out << c.what;
}

// Keys, names and references come from the file; JSON escapes put line breaks into them.
const TextCase kTextCases[] = {
    {"line break in a key", R"({"objects": [{"name": "A", "col\nour": 1}]})",
     R"(content/scenes/t.json: A: unknown key "col\nour")"},
    {"carriage return in a type name",
     R"({"objects": [{"name": "A", "components": [{"type": "He\ralth"}]}]})",
     R"(content/scenes/t.json: A: unknown component type "He\ralth")"},
    {"control character in a reference",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "#b\u0001"}]}]})",
     R"(content/scenes/t.json: A: Probe.target: "#b\u0001" does not exist)"},
    {"line break in a field name",
     R"({"objects": [{"name": "A", "components": [{"type": "Health", "he\nalth": 1}]}]})",
     R"(content/scenes/t.json: A: Health.he\nalth: unknown field (fields of Health: health))"},
    {"number beyond a double", "{\"objects\": [\n  {\"name\": \"A\", \"scale\": [1, 1E400, 1]}]}",
     "content/scenes/t.json: line 2: number overflow parsing '1E400'"},
};

class SceneTextError : public SceneText, public ::testing::WithParamInterface<TextCase> {};

TEST_P(SceneTextError, IsOneLine) {
  std::string error;
  EXPECT_FALSE(rt::read_scene_text(GetParam().text, "scenes/t.json", engine_.scene(), error));
  // Comparing the whole line shows that control characters from the file appear as escapes and
  // cannot split the message.
  EXPECT_EQ(error, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneTextError, ::testing::ValuesIn(kTextCases));

TEST_F(SceneText, SceneFileWithAnOverflowingNumberFailsWithALineInsteadOfStopping) {
  // The number stands on the third line of the text, which is the line the error has to name.
  folder_.write_scene("{\"objects\": [\n  {\"name\": \"A\",\n   \"position\": [0, -1e999, 0]}]}");
  rt::LogCapture log;
  EXPECT_FALSE(rt::build_scene(0, engine_.scene()));
  EXPECT_EQ(log.lines(), std::vector<std::string>{"[content] error: content/scenes/test.json: line "
                                                  "3: number overflow parsing '-1e999'"});
}

// `levels` objects, each the only child of the one before.
std::string nested_scene(int levels) {
  // For 2 levels this gives {"objects": [{"name": "n", "children": [{"name": "n", "children":
  // []}]}]}. Each opening is matched by one "]}", and the final "]}" closes the object list.
  std::string text = R"({"objects": [)";
  for (int i = 0; i < levels; ++i)
    text += R"({"name": "n", "children": [)";
  for (int i = 0; i < levels; ++i)
    text += "]}";
  return text + "]}";
}

TEST_F(SceneText, ObjectsNestUpToTheLimitAndAFileNestingFartherFailsWithoutExhaustingTheStack) {
  std::string error;
  rt::Scene scene(false);
  EXPECT_TRUE(rt::read_scene_text(nested_scene(64), "scenes/t.json", scene, error)) << error;
  // 65 is the first depth past the limit. 100000 is deep enough to overflow the stack of a reader
  // that recursed through the whole text before checking.
  for (const int levels : {65, 100000}) {
    rt::Scene deeper(false);
    EXPECT_FALSE(rt::read_scene_text(nested_scene(levels), "scenes/t.json", deeper, error));
    // Only the end is compared, since what comes before the message depends on the depth; the
    // failure output is cut to 200 characters for the same reason.
    EXPECT_TRUE(error.ends_with(": objects nest more than 64 levels deep")) << error.substr(0, 200);
  }
}

TEST_F(SceneText, SceneListKeyWithALineBreakIsOneLine) {
  // The scene list itself is empty, so the unknown key is the only problem to report.
  folder_.write("scenes.json", R"({"scenes": [], "extra\nkey": 1})");
  EXPECT_EQ(rt::check_content(),
            std::vector<std::string>{R"(content/scenes.json: unknown key "extra\nkey")"});
}

}  // namespace
}  // namespace content_test
