// The player, touch-control and action-camera templates: each loads with the parts the behaviours
// expect, and a spawned player walks, looks and stands on the ground.

#include <gtest/gtest.h>

#include <string>

#include "player/fps_c.h"
#include "player/mouse_look.h"
#include "player/smooth_follow.h"
#include "runtime/animation/animator.h"
#include "runtime/audio/audio_source.h"
#include "runtime/content/content.h"
#include "runtime/render/camera.h"
#include "runtime/ui/joystick.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/touch_pad.h"
#include "runtime/ui/virtual_button.h"
#include "tests/fixtures/player_fixture.h"

namespace {

using fixtures::PlayerTest;

// Checks the authored templates in two ways. The wiring tests read the objects that load_template
// returns without spawning them, so they see the authored values before any behaviour has run. The
// behaviour tests spawn a copy of the player, step frames and then read where it stands, what it
// plays and what its rays meet. The fixture supplies the ground, the axis values, the frame
// stepping and the physics queries that those tests share.
TEST_F(PlayerTest, ThePlayerTemplateWiresItsBodyViewAndSounds) {
  rt::Object* p = rt::load_template("player");
  ASSERT_TRUE(p);
  ASSERT_TRUE(p->get_component<rt::CharacterController>());
  auto* f = p->get_component<game::FpsC>();
  ASSERT_TRUE(f);
  rt::Object* head = p->find_child("Head");
  ASSERT_TRUE(head);
  EXPECT_EQ(f->player.get(), head);
  EXPECT_EQ(head->tag(), "MainCamera");
  EXPECT_TRUE(head->get_component<rt::Camera>());
  ASSERT_TRUE(head->get_component<game::MouseLook>());
  // The two looks split the turn: the head takes only pitch and the body only yaw, so looking up
  // or down leaves the body upright.
  EXPECT_EQ(head->get_component<game::MouseLook>()->axes, game::RotationAxes::MouseY);
  // The gun's sensitivity writes go to the body's look, which turns the body.
  ASSERT_TRUE(p->get_component<game::MouseLook>());
  EXPECT_EQ(p->get_component<game::MouseLook>()->axes, game::RotationAxes::MouseX);
  auto* walk = head->get_component<rt::Animator>();
  ASSERT_TRUE(walk);
  EXPECT_TRUE(walk->find_state("walkanimations"));
  EXPECT_TRUE(p->find_child("Head/Guns"));
  EXPECT_TRUE(p->find_child("Head/Arms/LeftArm"));
  EXPECT_TRUE(p->find_child("Head/Arms/RightArm"));
  ASSERT_TRUE(f->walksound);
  ASSERT_TRUE(f->jumpSound);
  EXPECT_TRUE(f->walksound->is_descendant_of(*p));
  // The footsteps are switched through their object's active flag. Inactive at first, with loop
  // and play_on_awake set, they begin when the object comes on and repeat until it goes off.
  EXPECT_FALSE(f->walksound->active_self());
  auto* steps = f->walksound->get_component<rt::AudioSource>();
  ASSERT_TRUE(steps);
  EXPECT_TRUE(steps->loop && steps->play_on_awake);
  EXPECT_EQ(steps->clip.path(), "sounds/footsteps_snow.wav");
  auto* jump = f->jumpSound->get_component<rt::AudioSource>();
  ASSERT_TRUE(jump);
  EXPECT_EQ(jump->clip.path(), "sounds/jump.wav");
}

TEST_F(PlayerTest, ASpawnedPlayerWalksWhereItLooksWithItsStepsSounding) {
  ground();
  rt::Object* templ = rt::load_template("player");
  ASSERT_TRUE(templ);
  rt::Object* p = rt::spawn(*templ, rt::Vec3(0), rt::euler(0, 90, 0));
  auto* f = p->get_component<game::FpsC>();
  // These frames pass before any input, so the player is already standing on the ground when the
  // walk is measured.
  frames(5);
  ASSERT_TRUE(f->controller);
  EXPECT_TRUE(f->controller->is_grounded());
  axis("Vertical", 1);
  frames(50);
  const rt::Vec3 at = p->transform().position();
  // Walking at 6 units a second for 50 frames of 0.02 s covers 6 units. The yaw of 90 degrees
  // turns forward from +z to +x, so z stays near 0. One lost frame would be 0.12 units, more than
  // the tolerance.
  EXPECT_NEAR(at.x, 6 * 50 * 0.02f, 0.05f);
  EXPECT_NEAR(at.z, 0, 1e-3);
  EXPECT_NEAR(at.y, f->controller->skin_width, 0.01f);  // it rests a skin's width up
  EXPECT_TRUE(f->walksound->active_self());
  EXPECT_GE(f->walksound->get_component<rt::AudioSource>()->play_count(), 1);
  EXPECT_TRUE(f->player->get_component<rt::Animator>()->enabled());
  EXPECT_EQ(rt::main_camera(), p->find_child("Head")->get_component<rt::Camera>());
}

TEST_F(PlayerTest, ShotsFromThePlayersViewPassOutOfItsOwnBody) {
  rt::Object* g = ground();
  rt::Object* templ = rt::load_template("player");
  ASSERT_TRUE(templ);
  rt::Object* p = rt::spawn(*templ, rt::Vec3(0), rt::identity_rotation());
  frames(2);
  // Both rays start at the head, within the player's own body. The one down must report the ground
  // and the one forward nothing, so the body never stops a shot from its own view.
  const rt::Vec3 eye = p->find_child("Head")->transform().position();
  const auto down = physics->raycast(eye, rt::vec3::down);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->object, g);
  EXPECT_FALSE(physics->raycast(eye, rt::vec3::forward));
}

TEST_F(PlayerTest, TheTouchControlsPublishTheNamesThePlayerReads) {
  rt::Object* t = rt::load_template("touch_controls");
  ASSERT_TRUE(t);
  auto* stick = t->find_child("MoveJoystick")->get_component<rt::ui::Joystick>();
  ASSERT_TRUE(stick);
  // Stick, pad and button reach the player only through these strings; a renamed axis would leave
  // the control drawn but without effect.
  EXPECT_EQ(stick->horizontal_axis, "Horizontal");
  EXPECT_EQ(stick->vertical_axis, "Vertical");
  ASSERT_TRUE(stick->handle);
  auto* pad = t->find_child("LookPad")->get_component<rt::ui::TouchPad>();
  ASSERT_TRUE(pad);
  EXPECT_EQ(pad->horizontal_axis, "Mouse X");
  EXPECT_EQ(pad->vertical_axis, "Mouse Y");
  auto* jump = t->find_child("JumpButton")->get_component<rt::ui::VirtualButton>();
  ASSERT_TRUE(jump);
  EXPECT_EQ(jump->button_name, "Jump");
  for (const char* slot : {"FireButtonSlot", "CameraShotButtonSlot", "ZoomSliderSlot"}) {
    rt::Object* o = t->find_child(slot);
    ASSERT_TRUE(o) << slot;
    EXPECT_TRUE(o->get_component<rt::ui::RectTransform>()) << slot;
  }
}

TEST_F(PlayerTest, TheActionCameraWaitsInactiveWithItsFollow) {
  rt::Object* c = rt::load_template("action_camera");
  ASSERT_TRUE(c);
  // The flag is authored in the template, so the camera and its follow are both in place before
  // anything switches the object on.
  EXPECT_FALSE(c->active_self());
  EXPECT_TRUE(c->get_component<rt::Camera>());
  EXPECT_TRUE(c->get_component<game::SmoothFollow>());
}

}  // namespace
