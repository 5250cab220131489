/*
 * Turns a killed animal into a KillNote, copying its tag and position so that the popup needs no
 * living object.
 */
#include "missions/hunt_feed.h"

namespace game {

std::string species_name(const std::string& tag) {
  struct Name {
    const char* tag;
    const char* name;
  };
  // Tags must match exactly, case included: "deer" is not found and reads "TARGET".
  static constexpr Name kNames[] = {{"Deer", "DEER"},   {"Beer", "BEAR"},   {"Lion", "LION"},
                                    {"Tiger", "TIGER"}, {"Sheep", "SHEEP"}, {"Crow", "CROW"}};
  for (const Name& n : kNames)
    if (tag == n.tag) return n.name;
  return "TARGET";
}

void HuntFeed::note_kill(const rt::Object& animal, bool head, int coins) {
  kills.push_back(
      {species_name(animal.tag()), animal.tag(), head, coins, animal.transform().position()});
}

}  // namespace game
