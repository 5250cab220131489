/*
 * Times the hunt, rates it once and shows the stars. Each fixed step first feeds the clock through
 * track, then looks at the level-clear panel; when that becomes visible, show gathers the record,
 * applies the mission's two rules, stores the best result and paints it. Kills and head shots come
 * from GameManager's statics, and the mission index from MainMenu's, so both must still describe
 * this mission when the panel opens.
 */
#include "missions/hunt_stars.h"

#include <algorithm>

#include "missions/escape_zone.h"
#include "missions/game_manager.h"
#include "missions/main_menu.h"
#include "missions/saved_progress.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/prefs/prefs.h"

namespace game {
namespace {

const rt::Color kLit{1, 0.8f, 0.3f, 1};
const rt::Color kUnlit{0.22f, 0.27f, 0.34f, 1};
const rt::Color kReasonLit{1, 1, 1, 1};
const rt::Color kReasonUnlit{0.55f, 0.61f, 0.69f, 1};

}  // namespace

void HuntStars::describe(rt::TypeBuilder<HuntStars>& t) {
  t.field("secondRule", &HuntStars::secondRule)
      .field("secondValue", &HuntStars::secondValue)
      .field("thirdRule", &HuntStars::thirdRule)
      .field("thirdValue", &HuntStars::thirdValue)
      .field("panel", &HuntStars::panel)
      .field("starImages", &HuntStars::starImages)
      .field("reasonTexts", &HuntStars::reasonTexts)
      .field("bestText", &HuntStars::bestText);
}

int HuntStars::mission_index() const {
  return MainMenu::isorinary ? MainMenu::lvlcount : MainMenu::EliteCount;
}

void HuntStars::on_fixed_step() {
  // Once shown, the clock and rating are final, so the result is stored and painted a single time.
  if (shown_) return;
  if (const GameManager* gm = object().get_component<GameManager>()) track(*gm);
  if (panel && panel->active_in_hierarchy()) show();
}

// The clock starts when the player first takes control and stops with the last target.
void HuntStars::track(const GameManager& gm) {
  if (!playing_ && gm.Player && gm.Player->active_in_hierarchy()) {
    playing_ = true;
    // Zones are collected once, as play starts. The cast crosses from the EscapeZone interface to
    // the Behaviour that a Ref can hold; show casts back and skips any reference that is null.
    for (EscapeZone* zone : rt::find_all_of_type<EscapeZone>())
      zones_.emplace_back(dynamic_cast<rt::Behaviour*>(zone));
  }
  if (playing_ && GameManager::enemcount > 0) seconds_ += rt::fixed_delta_time();
}

// Names and values are paired by mission index, so both lists must reach it; a name without a
// value gives no rule.
std::optional<stars::Rule> HuntStars::rule(const std::vector<std::string>& names,
                                           const std::vector<int>& values) const {
  const int i = mission_index();
  if (i < 0 || i >= static_cast<int>(names.size()) || i >= static_cast<int>(values.size()))
    return std::nullopt;
  const auto challenge = stars::parse_challenge(names[i]);
  if (!challenge) return std::nullopt;
  return stars::Rule{*challenge, values[i]};
}

void HuntStars::show() {
  shown_ = true;
  stars::HuntRecord record;
  record.head_kills = GameManager::headshot;
  record.seconds = seconds_;
  for (const auto& zone : zones_)
    if (const auto* escape = dynamic_cast<const EscapeZone*>(zone.get()))
      record.escaped += escape->escaped();
  const auto second = rule(secondRule, secondValue);
  const auto third = rule(thirdRule, thirdValue);
  if (!second || !third)
    rt::debug_log_error(object().path() + ": HuntStars has no star rules for mission " +
                        std::to_string(mission_index() + 1));
  stars::Rating rating =
      stars::rate(second.value_or(stars::Rule{}), third.value_or(stars::Rule{}), record);
  // A missing rule was rated with a default Rule, so its star and reason are wiped here. The stars
  // are then recounted: three earned with no second rule become 2.
  if (!second) rating.earned[1] = false, rating.reasons[1].clear();
  if (!third) rating.earned[2] = false, rating.reasons[2].clear();
  rating.stars = static_cast<int>(std::count(rating.earned.begin(), rating.earned.end(), true));
  last_rating = rating;
  last_record = record;
  const std::string key = progress::indexed(
      MainMenu::isorinary ? progress::kOrdinaryStars : progress::kEliteStars, mission_index());
  // The stored best never falls: with 3 stored and 2 earned now, 3 is kept, while the images still
  // show this hunt's two.
  const int best = std::max(rt::prefs().get_int(key), rating.stars);
  progress::store_and_save(key, best);
  paint(rating, best);
}

void HuntStars::paint(const stars::Rating& rating, int best) {
  for (size_t k = 0; k < rating.earned.size(); ++k) {
    // Either list may be shorter than the rating or hold empty entries; those stars or lines are
    // skipped.
    if (k < starImages.size() && starImages[k])
      starImages[k]->color = rating.earned[k] ? kLit : kUnlit;
    if (k < reasonTexts.size() && reasonTexts[k]) {
      reasonTexts[k]->text = rating.reasons[k];
      reasonTexts[k]->color = rating.earned[k] ? kReasonLit : kReasonUnlit;
    }
  }
  if (bestText) bestText->text = "Best: " + std::to_string(best) + " of 3";
}

}  // namespace game
