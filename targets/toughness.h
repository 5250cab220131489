#pragma once
// How many hit points a mission's animals have, by species: a later hunt's lion or bear takes
// several pistol bullets where the first missions' take two. A mission's content holds one
// Toughness when its animals are tougher; each body receiver of a species it names starts with
// that many hit points (spawned animals too). The head is left alone, so a head shot still kills
// at once.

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

  static void describe(rt::TypeBuilder<Toughness>& t);
  void on_enable() override;
  void on_disable() override;

  // The hit points the running mission gives an animal of `tag`, if it names the species.
  static std::optional<int> hit_points_of(std::string_view tag);

 private:
  static inline rt::Ref<Toughness> current_;
};

}  // namespace game
