// The overlay's shared fire buttons reach the gun that is switched on, and no other.

#include <gtest/gtest.h>

#include "tests/fixtures/weapon_fixture.h"
#include "weapons/weapon_buttons.h"

namespace {

class SharedButtons : public fixtures::WeaponTest {};

TEST_F(SharedButtons, PressesGoToTheGunThatIsOn) {
  build_gun();
  rt::Object* spare_object = make("SpareGun", head);
  spare_object->set_active(false);
  auto* spare = spare_object->add_component<game::Weapon>();
  auto* buttons = make("Buttons")->add_component<game::WeaponButtons>();
  buttons->guns = {spare, weapon};
  start_gun();
  frames(5);
  const int before = weapon->bulletcounter;
  buttons->Fire();
  EXPECT_NE(weapon->bulletcounter, before);
  EXPECT_EQ(spare->bulletcounter, 0);
  buttons->Fire2();
  EXPECT_TRUE(game::GameManager::isstop);  // the bullet-camera shot of the gun that is on
  gun->set_active(false);
  const int after = weapon->bulletcounter;
  buttons->Fire();  // no gun on: nothing fires
  EXPECT_EQ(weapon->bulletcounter, after);
}

}  // namespace
