// An animal's calls: now and then at its own pace, more often and higher once alarmed, and
// quiet while the bullet camera's shot holds the valley still.

#include <gtest/gtest.h>

#include "animals/animal_calls.h"
#include "missions/game_manager.h"
#include "runtime/audio/audio_source.h"
#include "targets/receivers.h"
#include "tests/animals/animal_fixture.h"
#include "weapons/weapon.h"

namespace {

class AnimalCallsTest : public animals_test::AnimalTest {
 protected:
  // Each call overwrites body and voice, so they belong to the animal made last.
  game::AnimalCalls* animal(rt::Vec3 at) {
    rt::Object* o = make("Deer");
    o->transform().set_position(at);
    body = o->add_component<game::Health>();
    voice = o->add_component<rt::AudioSource>();
    return o->add_component<game::AnimalCalls>();
  }
  // Runs `seconds` of 0.05 s frames.
  void run(float seconds) { frames(static_cast<int>(seconds / 0.05f), 0.05); }

  game::Health* body = nullptr;
  rt::AudioSource* voice = nullptr;
};

TEST_F(AnimalCallsTest, CallsAtItsCalmPaceThenFasterAndHigherWhenAlarmed) {
  game::AnimalCalls* calls = animal({5, 0, 30});
  run(60);
  const int calm = voice->play_count();
  // Integer division: 60 / 16 is 3 and 60 / 7 + 1 is 9, so a calm minute must hold 3 to 9 calls.
  EXPECT_GE(calm, 60 / 16);
  EXPECT_LE(calm, 60 / 7 + 1);
  EXPECT_FLOAT_EQ(voice->pitch, 1);
  game::Weapon::idel_toWalk = true;  // the hunter has fired
  EXPECT_TRUE(calls->alarmed());
  run(60);
  // Only the calls since the alarm count, and 60 / 6 asks for at least 10, one more than the calm
  // minute may hold.
  EXPECT_GE(voice->play_count() - calm, 60 / 6);
  EXPECT_FLOAT_EQ(voice->pitch, calls->alarmedPitch);
}

TEST_F(AnimalCallsTest, AHurtAnimalIsAlarmedAndTheCameraShotHushesAll) {
  game::AnimalCalls* calls = animal({-3, 0, 12});
  frames(1);
  EXPECT_FALSE(calls->alarmed());
  body->ReduceHealth(40);
  EXPECT_TRUE(calls->alarmed());
  game::GameManager::isstop = true;
  // Taken after the stop is set, so the earlier calls are left out and the next 30 seconds must
  // add none.
  const int before = voice->play_count();
  run(30);
  EXPECT_EQ(voice->play_count(), before);
}

TEST_F(AnimalCallsTest, AHerdDoesNotCallAsOne) {
  std::vector<rt::AudioSource*> voices;
  for (int i = 0; i < 4; ++i) {
    animal({static_cast<float>(i) * 3, 0, 20});
    // Saved at once, because the next animal() call points voice at another source.
    voices.push_back(voice);
  }
  run(3);
  int calling = 0;
  for (rt::AudioSource* v : voices)
    calling += v->play_count() > 0 ? 1 : 0;
  // At least one of the four must still be silent after three seconds.
  EXPECT_LT(calling, 4);
}

}  // namespace
