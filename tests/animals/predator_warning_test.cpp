// The camp's lookout: the banner and the arrow inside the warning distance only, and the reason
// the failed panel gives.

#include <gtest/gtest.h>

#include "animals/attacking.h"
#include "animals/failure_look.h"
#include "animals/predator_warning.h"
#include "runtime/core/engine.h"
#include "runtime/render/camera.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "targets/contact_killers.h"
#include "tests/animals/animal_fixture.h"

namespace {

// Drives the lookout through a small hand-built scene: predators sit at a chosen distance along z,
// frames run, and the tests read the banner, the arrow and the reason text. SetUp wires the
// lookout's fields before the first frame, and the failure view starts inactive, so a test fails
// the mission by switching that view on. The last test gives the camera turn a failure view of its
// own, apart from the lookout's.
class PredatorWarningTest : public animals_test::AnimalTest {
 protected:
  void SetUp() override {
    AnimalTest::SetUp();
    make("path");
    rt::Object* hud = make("Lookout");
    lookout = hud->add_component<game::PredatorWarning>();
    lookout->banner = make("Banner", hud);
    lookout->arrow = make("Arrow", hud);
    lookout->arrow->add_component<rt::ui::RectTransform>();
    lookout->failure_view = make("FailureView");
    lookout->failure_view->set_active(false);
    lookout->reason = make("Reason")->add_component<rt::ui::Text>();
  }
  rt::Object* predator(const std::string& tag, float metres) {
    rt::Object* o = make(tag);
    o->set_tag(tag);
    o->transform().set_position({0, 0, metres});
    o->add_component<game::Attacking>();
    return o;
  }
  bool warned() const { return lookout->banner->active_self() && lookout->arrow->active_self(); }

  game::PredatorWarning* lookout = nullptr;
};

TEST_F(PredatorWarningTest, WarnsInsideTheDistanceOnly) {
  rt::Object* tiger = predator("Tiger", 80);
  frames(20);
  EXPECT_FALSE(warned());
  // 59 warns and 61 on the way out does not, so the limit lies between them and holds in both
  // directions: a warning once raised is taken down again.
  tiger->transform().set_position({0, 0, 59});
  frames(20);  // within a look-out round
  EXPECT_TRUE(warned());
  EXPECT_EQ(&lookout->threat()->object(), tiger);
  tiger->transform().set_position({0, 0, 61});
  frames(20);
  EXPECT_FALSE(warned());
}

TEST_F(PredatorWarningTest, TheFailedPanelSaysWhy) {
  // Both predators are inside the warning distance, and the lion is made first, so the reason must
  // come from the tiger at 6 rather than from the first one found.
  predator("Lion", 40);
  predator("Tiger", 6);
  frames(2);
  frames(20);
  EXPECT_TRUE(warned());
  lookout->failure_view->set_active(true);
  frames(1);
  EXPECT_EQ(lookout->reason->text, "The tiger reached the camp");
  EXPECT_FALSE(lookout->banner->active_self()) << "the failure view shows the tiger itself";
  EXPECT_FALSE(lookout->arrow->active_self());
}

TEST_F(PredatorWarningTest, AnEscapeZoneFailureReadsAsEscapes) {
  auto* zone = make("Zone")->add_component<game::destroy>();
  zone->mycount = 2;
  // The zone's count has reached its mycount, and no predator is in the scene to supply another
  // reason.
  zone->count = 2;
  EXPECT_EQ(game::PredatorWarning::failure_reason(), "Too many animals got away");
}

// When a predator fails the mission, the view comes round to it while the failure view shows and
// stays on it; a failure with no predator at the camp leaves the view where the hunter had it.
TEST_F(PredatorWarningTest, TheViewTurnsToThePredatorThatReachedTheCamp) {
  struct Case {
    const char* how;
    float tiger_at;  // metres from the camp
    bool turns;
  };
  for (const Case c :
       {Case{"a tiger at the camp", 6, true}, Case{"no predator there", 40, false}}) {
    SCOPED_TRACE(c.how);
    rt::Object* view = make("View");
    view->set_tag("MainCamera");
    view->add_component<rt::Camera>();
    // Seen from here the tiger at z = 6 lies 20 across and 6 along, so a view that starts
    // unrotated has a wide turn to make.
    view->transform().set_position({-20, 1.6f, 0});
    auto* look = make("Look")->add_component<game::FailureLook>();
    look->failure_view = make("FailureView");
    look->failure_view->set_active(false);
    rt::Object* tiger = predator("Tiger", c.tiger_at);
    frames(2);
    const rt::Quat before = view->transform().rotation();
    look->failure_view->set_active(true);
    frames(6, 0.05);  // halfway round
    // The aim point is 0.8 above the tiger's root. From about 21 m that height is some 2 degrees,
    // more than the 0.5 allowed below, so the root itself would not do as the target.
    const rt::Vec3 to_tiger =
        tiger->transform().position() + rt::Vec3(0, 0.8f, 0) - view->transform().position();
    const float halfway = rt::angle(view->transform().forward(), to_tiger);
    frames(10, 0.05);
    const float after = rt::angle(view->transform().forward(), to_tiger);
    if (c.turns) {
      EXPECT_GT(halfway, 5);
      EXPECT_LT(after, 0.5f);
    } else {
      EXPECT_LT(rt::angle(view->transform().rotation(), before), 0.01f);
    }
    // Each case builds its own camera, tiger and look; the old ones must be gone before the next
    // round, or two objects would carry the MainCamera tag.
    rt::destroy(view);
    rt::destroy(tiger);
    rt::destroy(&look->object());
    frames(1);
  }
}

}  // namespace
