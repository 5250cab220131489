// Wind: a shot that flies past 150 m is carried across by the wind, so a gun aimed dead on a far
// animal misses it and one held off into the wind hits; nearer shots and head or tail winds fly
// straight. The HUD's readout shows the wind as the hunter faces, and nothing without wind.

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/physics/colliders.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "targets/receivers.h"
#include "tests/fixtures/weapon_fixture.h"
#include "weapons/wind.h"
#include "weapons/wind_readout.h"

namespace {

using game::Wind;

class WindTest : public fixtures::WeaponTest {
 protected:
  Wind* blow(float speed, float toward) {
    Wind* w = make("Wind")->add_component<Wind>();
    w->speed = speed;
    w->toward = toward;
    return w;
  }
  // A deer-sized target of 100 hit points, 2 m across, `metres` down the line of sight.
  game::Health* deer_at(float metres) {
    rt::Object* o = target("Deer", "Deer", metres);
    auto* h = o->add_component<game::Health>();
    h->HP = 100;
    return h;
  }
};

TEST_F(WindTest, AFarShotIsCarriedAcrossAndANearOneIsNot) {
  struct Case {
    const char* what;
    float metres, speed, toward;
    bool hits;
  };
  // A 2 m target: 8 m/s across carries a shot 0.004 x 8 x 50 = 1.6 m aside at 200 m.
  const Case cases[] = {
      {"still air at 200 m", 200, 0, 0, true},
      {"across at 200 m", 200, 8, 90, false},
      {"across the other way at 200 m", 200, 8, 270, false},
      {"a lighter wind at 200 m (0.8 m)", 200, 4, 90, true},
      {"across at 140 m", 140, 8, 90, true},
      {"a head wind at 200 m", 200, 8, 180, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build_gun();
    start_gun();
    if (c.speed > 0) blow(c.speed, c.toward);
    game::Health* deer = deer_at(c.metres);
    fire_after(2);
    EXPECT_EQ(deer->HP, c.hits ? 100 - weapon->Damage : 100);
    TearDown();
    SetUp();
  }
}

TEST_F(WindTest, HeldOffIntoTheWindTheShotLands) {
  build_gun();
  start_gun();
  const Wind* wind = blow(8, 90);
  game::Health* deer = deer_at(220);
  const rt::Vec3 eye = head->transform().position();
  const rt::Vec3 on_deer(0, eye.y, 220);
  const rt::Vec3 held = on_deer - wind->drift(on_deer - eye, 220);
  EXPECT_NEAR(held.x, -0.004f * 8 * 70, 1e-3f);
  player->transform().set_rotation(rt::look_rotation(held - eye));
  fire_after(2);
  EXPECT_EQ(deer->HP, 100 - weapon->Damage);
  const auto flight = game::windblown_ray(eye, held - eye);
  ASSERT_TRUE(flight);
  EXPECT_NEAR(flight->point.x, 0, 0.05f);
  EXPECT_NEAR(flight->distance, 219, 0.1f) << "measured along the flight to the near face";
}

TEST_F(WindTest, TheReadoutShowsTheWindAsTheHunterFaces) {
  rt::Object* hud = make("Wind");
  auto* readout = hud->add_component<game::WindReadout>();
  readout->card = make("Card", hud);
  readout->label = make("Label", readout->card.get())->add_component<rt::ui::Text>();
  readout->arrow = make("Arrow", readout->card.get())->add_component<rt::ui::RectTransform>();
  readout->view = make("Hunter");
  frames(1);
  EXPECT_FALSE(readout->card->active_self()) << "no wind, no readout";
  Wind* wind = blow(6.4f, 90);
  frames(1);
  EXPECT_TRUE(readout->card->active_self());
  EXPECT_EQ(readout->label->text, "WIND 6 m/s");
  EXPECT_NEAR(readout->arrow->rotation, -90, 1e-3f) << "blowing to the right of a hunter facing +z";
  readout->view->transform().set_rotation(rt::euler(0, 90, 0));
  frames(1);
  EXPECT_NEAR(readout->arrow->rotation, 0, 1e-3f) << "the hunter faces the way it blows";
  wind->object().set_active(false);
  frames(1);
  EXPECT_FALSE(readout->card->active_self());
}

}  // namespace
