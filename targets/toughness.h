#pragma once
// How many hit points a mission's animals have, by species: a later hunt's lion or bear takes
// several pistol bullets where the first missions' take two. A mission's content holds one
// Toughness when its animals are tougher; each body receiver of a species it names starts with
// that many hit points (spawned animals too). The head is left alone, so a head shot still kills
// at once, unless the mission gives the species' heads hit points too: a head of 1500 takes two
// head shots of 1000, the bullet camera's included (a camera shot that leaves the animal standing
// gives the hunt back).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"

namespace game {

class Toughness : public rt::Behaviour {
 public:
  std::vector<std::string> tags;  // the species' tags ("Lion", "Beer", ...)
  std::vector<int> hitPoints;     // the body's hit points of the species at the same place
  // The head's hit points of the species at the same place (0: as its template has it), or none
  // at all: every head as its template has it.
  std::vector<int> headHitPoints;

  static void describe(rt::TypeBuilder<Toughness>& t);
  void on_enable() override;
  void on_disable() override;

  // The hit points the running mission gives an animal of `tag`, if it names the species.
  static std::optional<int> hit_points_of(std::string_view tag);
  // The hit points it gives the head of an animal of `tag`, if it names the species' head.
  static std::optional<int> head_hit_points_of(std::string_view tag);

 private:
  static inline rt::Ref<Toughness> current_;
};

}  // namespace game
