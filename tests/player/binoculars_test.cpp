// The binoculars: a glass of the valley spots the game in their field and reach that no cover
// hides, keeps it marked for a while wherever the hunter turns, and forgets it after. Raised,
// they narrow the view behind their mask and put the gun away until they come down.

#include <gtest/gtest.h>

#include "player/binoculars.h"
#include "player/mouse_look.h"
#include "runtime/physics/colliders.h"
#include "runtime/render/camera.h"
#include "tests/fixtures/player_fixture.h"

namespace {

class BinocularsTest : public fixtures::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    eyes = make("Eyes");
    eyes->transform().set_position({0, 1.6f, 0});
    glasses = make("Hunter")->add_component<game::Binoculars>();
    glasses->view = eyes;
  }
  rt::Object* animal(const char* tag, rt::Vec3 feet) {
    rt::Object* o = make(tag);
    o->set_tag(tag);
    o->transform().set_position(feet);
    o->add_component<rt::BoxCollider>()->size = rt::Vec3(1.5f, 2, 2);
    return o;
  }
  void press() {
    hold("Binoculars", true);
    frames(1);
    hold("Binoculars", false);
    frames(1);
  }
  rt::Object* eyes = nullptr;
  game::Binoculars* glasses = nullptr;
};

TEST_F(BinocularsTest, SpotsWhatTheyCanSeeAndKeepsItMarkedForAWhile) {
  animal("Deer", {5, 0, 100});    // in the field
  animal("Crow", {-20, 8, 150});  // in the field, in the air
  animal("Lion", {0, 0, -60});    // behind the hunter
  animal("Beer", {150, 0, 100});  // far off to the side
  animal("Tiger", {0, 0, 330});   // beyond their reach
  animal("Sheep", {-10, 0, 60});  // behind a rock
  make("Rock")->add_component<rt::BoxCollider>()->size = rt::Vec3(4, 6, 2);
  rt::find("Rock")->transform().set_position({-8.3f, 1, 50});
  frames(2);
  EXPECT_EQ(glasses->glass(), 2);
  EXPECT_EQ(glasses->marked(), 2);
  eyes->transform().set_rotation(rt::euler(0, 180, 0));  // turned away: still marked
  frames(100);                                           // 2 s
  EXPECT_EQ(glasses->marked(), 2);
  EXPECT_EQ(glasses->glass(), 1) << "the lion, now in front";
  EXPECT_EQ(glasses->marked(), 3);
  frames(330);  // past the first two marks' 8 s
  EXPECT_EQ(glasses->marked(), 1);
  frames(100);
  EXPECT_EQ(glasses->marked(), 0);
}

TEST_F(BinocularsTest, TheButtonGlassesAndAKilledAnimalIsForgotten) {
  rt::Object* deer = animal("Deer", {0, 0, 80});
  frames(2);
  press();
  EXPECT_EQ(glasses->marked(), 1);
  rt::destroy(deer);
  frames(2);
  EXPECT_EQ(glasses->marked(), 0);
}

// Up: the view narrows behind the mask, the gun and an open sight go away, the button is lit and
// the glasses see only what the narrow view shows, every frame. Down: all of it as it was, a
// sight that was already off included.
TEST_F(BinocularsTest, RaisedTheyNarrowTheViewAndPutTheGunAway) {
  auto* camera = eyes->add_component<rt::Camera>();
  camera->field_of_view = 55;
  rt::Object* mask = make("Mask");
  mask->set_active(false);
  rt::Object* gun = make("Gun");
  rt::Object* scope = make("Scope");
  scope->set_active(false);
  auto* button = make("Button")->add_component<rt::ui::Image>();
  const rt::Color own = button->color;
  glasses->mask = mask;
  glasses->hide = {gun, scope};
  glasses->button = button;
  animal("Deer", {3, 0, 100});    // near the middle of the view
  animal("Sheep", {30, 0, 100});  // 17 degrees aside: in a glance, not in the narrow view
  frames(2);

  press();
  EXPECT_TRUE(glasses->is_up());
  EXPECT_FLOAT_EQ(camera->field_of_view, glasses->zoomFov);
  EXPECT_TRUE(mask->active_self());
  EXPECT_FALSE(gun->active_self());
  EXPECT_EQ(button->color, game::PressedLook::kPressed);
  EXPECT_EQ(glasses->marked(), 1);
  eyes->transform().set_rotation(rt::euler(0, 17, 0));  // swept onto the sheep
  frames(2);
  EXPECT_EQ(glasses->marked(), 2);

  press();
  EXPECT_FALSE(glasses->is_up());
  EXPECT_FLOAT_EQ(camera->field_of_view, 55);
  EXPECT_FALSE(mask->active_self());
  EXPECT_TRUE(gun->active_self());
  EXPECT_FALSE(scope->active_self());
  EXPECT_EQ(button->color, own);
  EXPECT_EQ(glasses->marked(), 2) << "the marks outlast the glass";
}

// The player switched off (the bullet camera) brings them down; a paused game does not raise them.
// Raised while a shot's recoil lifts the view, they let it down: the gun put away cannot.
TEST_F(BinocularsTest, TheyComeDownWithThePlayerAndStayDownInAPause) {
  auto* camera = eyes->add_component<rt::Camera>();
  auto* look = eyes->add_component<game::MouseLook>();
  rt::Object* gun = make("Gun");
  glasses->hide = {gun};
  frames(2);
  look->set_kick(3);
  press();
  EXPECT_EQ(look->kick(), 0);
  glasses->object().set_active(false);
  EXPECT_FALSE(glasses->is_up());
  EXPECT_FLOAT_EQ(camera->field_of_view, 60);
  EXPECT_TRUE(gun->active_self());
  glasses->object().set_active(true);
  rt::set_time_scale(0);
  press();
  EXPECT_FALSE(glasses->is_up());
  rt::set_time_scale(1);
}

}  // namespace
