// The hunting tip fits the mission played: it is written from the mission's own entry each time
// it shows, on either track, and the scenes carry one tip per mission for each place it shows,
// and one icon per mission beside the kill counter.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "missions/main_menu.h"
#include "missions/mission_tip.h"
#include "runtime/core/asset.h"
#include "runtime/ui/text.h"
#include "tests/fixtures/mission_fixture.h"

namespace {

using game::MainMenu;

class MissionTipTest : public fixtures::MissionTest {};

TEST_F(MissionTipTest, ShowsTheTipOfTheMissionBeingPlayedEachTimeItShows) {
  struct Case {
    bool ordinary;
    int index;
    const char* shown;
  };
  const Case cases[] = {{true, 0, "deer"},
                        {true, 2, "bears"},
                        {false, 1, "tigers"},
                        {true, 7, "as made"}};  // past the list: the text is left as it is
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    rt::Object* panel = make("Panel");
    panel->set_active(false);
    rt::Object* line = make("Tip", panel);
    auto* text = line->add_component<rt::ui::Text>();
    text->text = "as made";
    auto* tip = line->add_component<game::MissionTip>();
    tip->tips = {"deer", "sheep", "bears"};
    tip->text = text;
    if (!c.ordinary) tip->tips = {"lions", "tigers"};
    MainMenu::isorinary = c.ordinary;
    MainMenu::iselite_m = !c.ordinary;
    MainMenu::lvlcount = c.ordinary ? c.index : 0;
    MainMenu::EliteCount = c.ordinary ? 0 : c.index;
    panel->set_active(true);
    EXPECT_EQ(text->text, c.shown);
  }
}

TEST(MissionTipScenes, EachTipInAMissionSceneHasOneEntryPerMission) {
  struct Case {
    const char* scene;
    size_t missions;
  };
  for (const Case c : {Case{"scenes/ordinary.json", 13}, Case{"scenes/elite.json", 11}}) {
    SCOPED_TRACE(c.scene);
    std::ifstream in(rt::content_path(c.scene));
    const rt::Json scene = rt::Json::parse(in, nullptr, false);
    ASSERT_FALSE(scene.is_discarded());
    int found = 0;
    int icons = 0;
    const std::function<void(const rt::Json&)> walk = [&](const rt::Json& j) {
      if (j.is_object() && j.value("type", "") == "MissionTip") {
        ++found;
        EXPECT_EQ(j.at("tips").size(), c.missions);
      }
      if (j.is_object() && j.value("type", "") == "MissionIcon") {
        ++icons;
        ASSERT_EQ(j.at("icons").size(), c.missions);
        for (const rt::Json& icon : j.at("icons"))
          EXPECT_TRUE(std::filesystem::exists(rt::content_path(icon.get<std::string>()))) << icon;
      }
      if (j.is_structured())
        for (const auto& item : j)
          walk(item);
    };
    walk(scene);
    EXPECT_EQ(found, 3) << "the statement, the failed panel and the reward screen's tip card";
    EXPECT_EQ(icons, 1) << "beside the kill counter";
  }
}

}  // namespace
