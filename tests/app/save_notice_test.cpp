// The on-screen line that says progress cannot be saved: shown once when a save fails, over any
// scene, for a few seconds, and again only after a save has worked and a later one failed.

#include "app/save_notice.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/content/content.h"
#include "runtime/core/engine.h"
#include "runtime/prefs/prefs.h"
#include "runtime/ui/text.h"
#include "tests/fixtures/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class SaveNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.made());
    fixtures::write_file(folder.path() / "file.txt", "a file, not a folder");
    engine.set_scene_builder([](int, rt::Scene&) { return true; });
  }

  // The store lives under a file, so no save can create its folder.
  std::string blocked() const { return (folder.path() / "file.txt" / "prefs.json").string(); }
  void frames(int count) {
    for (int i = 0; i < count; ++i)
      engine.run_frame(0.1);
  }
  // The line on screen, or empty when none is shown.
  std::string shown() {
    const rt::Object* o = rt::find_by_path(engine.scene(), "SaveNotice/Line/Text");
    const auto* text = o ? o->get_component<rt::ui::Text>() : nullptr;
    return text ? text->text : std::string();
  }

  fixtures::TempFolder folder{"tundra-notice"};
  rt::Engine engine;
};

TEST_F(SaveNoticeTest, FailedSaveShowsOneLineOnceForAFewSecondsAcrossScenes) {
  rt::Prefs blocked_store(blocked());
  app::SaveNotice on_blocked(blocked_store);
  engine.add_system(&on_blocked);
  frames(1);
  EXPECT_EQ(shown(), "");

  EXPECT_FALSE(blocked_store.save());
  frames(1);
  EXPECT_NE(shown().find("Progress cannot be saved: cannot create folder"), std::string::npos)
      << shown();
  EXPECT_EQ(shown().find('\n'), std::string::npos);

  engine.load_scene(1);  // the next scene shows it for the rest of its time
  frames(2);
  EXPECT_NE(shown(), "");
  EXPECT_FALSE(blocked_store.save());  // failing again does not tell it again
  frames(60);
  EXPECT_EQ(shown(), "");
  EXPECT_FALSE(blocked_store.save());
  frames(1);
  EXPECT_EQ(shown(), "") << "one failure streak, one notice";
  engine.remove_system(&on_blocked);
}

TEST_F(SaveNoticeTest, SaveThatWorksAgainArmsTheNoticeForTheNextFailure) {
  fs::create_directories(folder.path() / "flip");
  const std::string flip = (folder.path() / "flip" / "prefs.json").string();
  rt::Prefs flipping(flip);
  app::SaveNotice on_flip(flipping);
  engine.add_system(&on_flip);
  const auto block = [&] {
    fs::remove_all(folder.path() / "flip");
    fixtures::write_file(folder.path() / "flip", "now a file");
  };
  const auto unblock = [&] {
    fs::remove(folder.path() / "flip");
    fs::create_directories(folder.path() / "flip");
  };
  block();
  EXPECT_FALSE(flipping.save());
  frames(70);  // shown, then gone
  unblock();
  EXPECT_TRUE(flipping.save());
  frames(1);
  block();
  EXPECT_FALSE(flipping.save());
  frames(1);
  EXPECT_NE(shown(), "");
  engine.remove_system(&on_flip);
}

}  // namespace
