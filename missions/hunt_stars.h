#pragma once
// The stars of the running mission: a clock from the objective to the last target, the animals
// that reached an escape zone, and, once the level-clear panel is shown, the rating with its
// reasons on the reward screen and the best rating kept in the preference store.

#include <optional>
#include <string>
#include <vector>

#include "missions/star_rules.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/ui/image.h"
#include "runtime/ui/text.h"

namespace game {

class GameManager;

// Sits on the mission controller's object; it reads the mission's figures and changes none.
class HuntStars : public rt::Behaviour {
 public:
  using ObjectRef = rt::Ref<rt::Object>;

  // Per mission: the challenges of the second and third star ("noescape", "within", "heads").
  std::vector<std::string> secondRule;
  std::vector<int> secondValue;
  std::vector<std::string> thirdRule;
  std::vector<int> thirdValue;
  ObjectRef panel;                                 // the level-clear panel
  std::vector<rt::Ref<rt::ui::Image>> starImages;  // three stars, lit when earned
  std::vector<rt::Ref<rt::ui::Text>> reasonTexts;  // the line beside each star
  rt::Ref<rt::ui::Text> bestText;                  // the best rating of this mission so far

  // The latest rating shown, for the bot's report.
  static inline stars::Rating last_rating;
  static inline stars::HuntRecord last_record;

  static void describe(rt::TypeBuilder<HuntStars>& t);
  void on_fixed_step() override;

 private:
  void track(const GameManager& gm);
  void show();
  void paint(const stars::Rating& rating, int best);
  // The running mission's entry of a rule list; none when the scene left it out or misspelt it.
  std::optional<stars::Rule> rule(const std::vector<std::string>& names,
                                  const std::vector<int>& values) const;
  int mission_index() const;

  std::vector<rt::Ref<rt::Behaviour>> zones_;  // the escape zones (EscapeZone) of the mission
  bool playing_ = false;                       // the objective has been accepted
  bool shown_ = false;
  double seconds_ = 0;
};

}  // namespace game
