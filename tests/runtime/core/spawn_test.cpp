// Spawning copies of templates: structure, field values and the remapping of inner references.

#include <gtest/gtest.h>

#include "runtime/core/asset.h"
#include "runtime/core/spawn.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

using fixtures::EngineTest;
using fixtures::Recorder;

// Builds a small template in the engine's template store, spawns copies of it and checks what each
// copy took over. References between objects of the template must lead to the matching objects of
// the copy, while a reference to an object outside it is kept. SetUp makes that outside object
// before a test calls make_template, which stores it in a recorder. The last test checks which
// relative paths count as inside the content folder.
class Spawning : public EngineTest {
 protected:
  // A template "deer" with children "Body" and "Head"; the root's recorder points at Head and at
  // the Head's recorder, and Head's recorder points outside the template.
  rt::Object* make_template() {
    // Objects made in this store are not live, so the template reads as inactive in the hierarchy
    // although nothing switches its root off.
    rt::Scene& store = engine->template_store();
    rt::Object* root = store.create_object("deer");
    root->set_tag("Deer");
    root->set_layer(8);
    rt::Object* body = store.create_object("Body", root);
    body->transform().set_local_position({0, 1, 0});
    rt::Object* head = store.create_object("Head", root);
    head->set_active(false);
    auto* root_rec = root->add_component<Recorder>();
    auto* head_rec = head->add_component<Recorder>();
    root_rec->value = 5;
    root_rec->target = head;
    root_rec->peer = head_rec;
    head_rec->target = outside;
    head_rec->label = "head";
    return root;
  }
  void SetUp() override {
    EngineTest::SetUp();
    outside = make("outside");
  }
  rt::Object* outside = nullptr;
};

TEST_F(Spawning, CopiesStructureFieldsAndFlags) {
  rt::Object* templ = make_template();
  rt::Object* copy = rt::spawn(*templ, {5, 0, 5}, rt::euler(0, 90, 0));
  EXPECT_EQ(copy->name(), "deer");
  EXPECT_EQ(copy->tag(), "Deer");
  EXPECT_EQ(copy->layer(), 8);
  ASSERT_EQ(copy->children().size(), 2u);
  EXPECT_FALSE(copy->find_child("Head")->active_self());
  // Body sits 1 above the root, on the axis of the 90 degree turn, so the turn leaves it there and
  // only the spawn position is added: (5, 1, 5).
  EXPECT_NEAR(rt::distance(copy->find_child("Body")->transform().position(), {5, 1, 5}), 0, 1e-5);
  EXPECT_EQ(copy->get_component<Recorder>()->value, 5);
  EXPECT_TRUE(copy->active_in_hierarchy());
  EXPECT_FALSE(templ->active_in_hierarchy());  // the template itself never becomes live
}

TEST_F(Spawning, ReferencesIntoTheTemplatePointAtTheCopyAndOthersStay) {
  rt::Object* templ = make_template();
  rt::Object* copy = rt::spawn(*templ);
  auto* rec = copy->get_component<Recorder>();
  rt::Object* head = copy->find_child("Head");
  EXPECT_EQ(rec->target.get(), head);
  EXPECT_EQ(rec->peer.get(), head->get_component<Recorder>());
  EXPECT_EQ(head->get_component<Recorder>()->target.get(), outside);
}

TEST_F(Spawning, CopiesOfCopiesAndDestroyedTargetsTestEmpty) {
  rt::Object* templ = make_template();
  rt::Object* first = rt::spawn(*templ);
  rt::Object* second = rt::spawn(*first);
  EXPECT_EQ(second->get_component<Recorder>()->target.get(), second->find_child("Head"));
  // Taken out before the destroy, since the recorder that holds it goes with the object.
  rt::Ref<rt::Object> head_ref = second->get_component<Recorder>()->target;
  rt::destroy(second);
  frames(1);
  EXPECT_FALSE(head_ref);
  EXPECT_TRUE(first->get_component<Recorder>()->target);
}

TEST_F(Spawning, SpawningUnderAParentHangsTheCopyThere) {
  rt::Object* templ = make_template();
  rt::Object* holder = make("holder");
  rt::Object* copy = rt::spawn(*templ, holder);
  EXPECT_EQ(copy->parent(), holder);
  EXPECT_EQ(copy->path(), "holder/deer");
}

}  // namespace

namespace {

// Whole path segments are judged: "..hidden" is an ordinary name, while a ".." segment is refused
// even in "a/..", which leads no further than the folder itself.
TEST(ContentPaths, StayInsideTheContentFolder) {
  const std::pair<const char*, bool> cases[] = {{"sounds/shot.wav", true},
                                                {"a/b/c.png", true},
                                                {"..", false},
                                                {"../secret", false},
                                                {"sounds/../../x", false},
                                                {"/etc/passwd", false},
                                                {"", false},
                                                {"sounds/..hidden", true},
                                                {"a/..", false}};
  for (const auto& [path, inside] : cases)
    EXPECT_EQ(rt::is_inside_content(path), inside) << path;
}

}  // namespace
