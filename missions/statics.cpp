/*
 * Exposes the shared state of the mission controller and the menu by name: the dumps gather
 * current values into JSON keyed by member name, and the tag lookup leads to a species flag.
 */
#include "missions/game_manager.h"
#include "missions/main_menu.h"

namespace game {

rt::Json GameManager::dump_statics() {
  return {{"isfailed", isfailed},
          {"tigr", tigr},
          {"deer", deer},
          {"lion", lion},
          {"shep", shep},
          {"beer", beer},
          {"crow", crow},
          {"isstop", isstop},
          {"iskilled", iskilled},
          {"enemcount", enemcount},
          {"bodyshot", bodyshot},
          {"headshot", headshot},
          {"enemycounter", enemycounter}};
}

// Returns the flag's own address, so a write through it changes the shared state. Tags match
// exactly, including case; another tag gives null, which callers must check.
bool* GameManager::species_flag(std::string_view tag) {
  if (tag == "Deer") return &deer;
  if (tag == "Sheep") return &shep;
  if (tag == "Tiger") return &tigr;
  if (tag == "Lion") return &lion;
  if (tag == "Beer") return &beer;
  if (tag == "Crow") return &crow;
  return nullptr;
}

rt::Json MainMenu::dump_statics() {
  return {{"GunCount", GunCount},  {"lvlcount", lvlcount},       {"EliteCount", EliteCount},
          {"isnext", isnext},      {"iselite_nxt", iselite_nxt}, {"iselite_m", iselite_m},
          {"isorinary", isorinary}};
}

}  // namespace game
