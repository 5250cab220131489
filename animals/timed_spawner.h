#pragma once
// `spawner`: releases a fixed number of animals one after another, Delaytime seconds apart, from
// two spawn points, and tells the player that they are coming. It stops releasing once the
// bullet-camera shot has been fired.

#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/ui/text.h"

namespace game {

class spawner : public rt::Behaviour {
 public:
  // Entries of `animals` and of `pos` the draws choose from.
  static constexpr int kAnimalChoices = 4;
  static constexpr int kPointChoices = 2;

  // Seconds left until the next spawn.
  float timer = 0;
  // Seconds before the first spawn and between spawns.
  float Delaytime = 0;
  // Animal templates; entries 0 to 3 are drawn from.
  std::vector<rt::Ref<rt::Object>> animals;
  // Spawn points; entries 0 and 1 are drawn from.
  std::vector<rt::Ref<rt::Object>> pos;
  // Spawns still to come.
  int count = 0;
  // How many animals to spawn in all.
  int number = 0;
  // Shows "Get Ready animals are spawning".
  rt::Ref<rt::ui::Text> getready;

  static void describe(rt::TypeBuilder<spawner>& t);

  void on_start() override;
  void on_fixed_step() override;

 private:
  // One draw of template and spawn point; false when a draw falls outside its list.
  bool release();
};

}  // namespace game
