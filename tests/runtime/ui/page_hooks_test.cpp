// The page's element hook: where a touch on an element lands, and that an element drawn over by
// another (the mission's guide card over its "Go hunting" button) reports itself as not shown.

#include "app/page_hooks.h"

#include <nlohmann/json.hpp>

#include "runtime/ui/button.h"
#include "tests/runtime/ui/ui_fixture.h"

namespace rt::ui {
namespace {

class PageHooksTest : public UiFixture {
 protected:
  PageHooksTest() {
    RectTransform* accept = element("Accept", {0, -100}, {320, 90});
    accept->object().add_component<Button>();
    element("Label", {0, 0}, {300, 80}, &accept->object());  // drawn over its button
    card_ = &element("Card", {-100, -50}, {300, 300})->object();
    Object* panel = &element("Panel", {400, 200}, {300, 200})->object();
    element("Title", {0, 0}, {200, 50}, panel, /*with_image=*/false);  // text on its panel
    frame();
  }
  static nlohmann::json point_of(std::string_view path) {
    return nlohmann::json::parse(app::element_point_json(path));
  }

  Object* card_ = nullptr;
};

TEST_F(PageHooksTest, AnElementUnderAnotherIsNotShownUntilUncovered) {
  nlohmann::json at = point_of("Canvas/Accept");
  EXPECT_FALSE(at["shown"]) << at;
  EXPECT_EQ(at["why"], "is covered by Canvas/Card");

  card_->set_active(false);
  frame();
  at = point_of("Canvas/Accept");
  ASSERT_TRUE(at["shown"]) << at;
  EXPECT_FLOAT_EQ(at["x"], 640);  // window pixels from the top-left
  EXPECT_FLOAT_EQ(at["y"], 460);
}

TEST_F(PageHooksTest, ChildrenAndParentsOfTheElementDoNotCoverIt) {
  card_->set_active(false);
  frame();
  struct Case {
    std::string path;
    bool shown;
    std::string why;
  };
  const std::vector<Case> cases = {
      {"Canvas/Accept", true, ""},  // its label lies over its centre
      {"Canvas/Accept/Label", true, ""},
      {"Canvas/Panel/Title", true, ""},  // only its panel's image lies under it
      {"Canvas/Card", false, "is not active"},
      {"Canvas/Missing", false, "does not exist"},
  };
  for (const Case& c : cases) {
    const nlohmann::json at = point_of(c.path);
    EXPECT_EQ(at["shown"], c.shown) << c.path << ": " << at;
    if (!c.shown) {
      EXPECT_EQ(at["why"], c.why) << c.path;
    }
  }
}

}  // namespace
}  // namespace rt::ui
