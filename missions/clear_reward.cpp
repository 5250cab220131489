#include "missions/clear_reward.h"

#include <algorithm>

#include "missions/game_manager.h"
#include "missions/main_menu.h"
#include "missions/saved_progress.h"
#include "missions/scene_refs.h"
#include "missions/scenes.h"
#include "missions/store_pages.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"
#include "runtime/prefs/prefs.h"

namespace game {
namespace {

constexpr int kClearReward = 100;
constexpr int kBodyKillCoins = 50;  // what the receivers pay for each kill
constexpr int kHeadKillCoins = 100;
constexpr int kAdReward = 500;

void set_text(const rt::Ref<rt::ui::Text>& t, std::string value) {
  if (t) t->text = std::move(value);
}

// The mission is stored as cleared the moment its panel shows (the reward's save makes it
// durable), so no way of leaving the panel loses it: the elite "Menu" stores no mark of its own,
// and a player may close the game on this screen.
// The lodge's bonus coins are ready again after each cleared mission (they do not add up).
void mark_cleared() {
  rt::prefs().set_int(progress::kLodgeBonus, 1);
  if (MainMenu::isorinary) {
    rt::prefs().set_int(progress::indexed(progress::kOrdinaryCleared, MainMenu::lvlcount), 1);
  } else if (MainMenu::iselite_m) {
    rt::prefs().set_int(progress::indexed(progress::kEliteCleared, MainMenu::EliteCount), 1);
  }
}

}  // namespace

void ClearReward::describe(rt::TypeBuilder<ClearReward>& t) {
  t.field("kill", &ClearReward::kill)
      .field("bodyshot", &ClearReward::bodyshot)
      .field("headshot", &ClearReward::headshot)
      .field("totalcash", &ClearReward::totalcash)
      .field("earncash", &ClearReward::earncash)
      .field("Myobjects", &ClearReward::Myobjects)
      .field("ads", &ClearReward::ads)
      .field("unlock_new", &ClearReward::unlock_new)
      .field("Elite_end", &ClearReward::Elite_end)
      .field("rate_panel", &ClearReward::rate_panel)
      .field("bodycash", &ClearReward::bodycash)
      .field("headcash", &ClearReward::headcash)
      .field("bonuscash", &ClearReward::bonuscash)
      .field("coinsound", &ClearReward::coinsound)
      .field("countup_s", &ClearReward::countup_s)
      .method("btn_click", &ClearReward::btn_click)
      .commands(rt::command_names(commands()));
}

void ClearReward::on_start() {
  rt::set_time_scale(1);
  set_text(kill, std::to_string(GameManager::enemycounter));
  set_text(bodyshot, std::to_string(GameManager::bodyshot));
  set_text(headshot, std::to_string(GameManager::headshot));
  mark_cleared();
  progress::add_coins(kClearReward);
  write_coin_rows();
  set_active(at(ads, rt::random_int(0, 3)), true);
  show_notices();
  start_routine(Active_again(), "Active_again");
}

// The kills were paid as they fell; the rows say so, and their sum is what the balance gained.
void ClearReward::write_coin_rows() {
  const int body = GameManager::bodyshot * kBodyKillCoins;
  const int head = GameManager::headshot * kHeadKillCoins;
  earned_ = body + head + kClearReward;
  total_ = progress::coins();
  set_text(bodycash, "+" + std::to_string(body));
  set_text(headcash, "+" + std::to_string(head));
  set_text(bonuscash, "+" + std::to_string(kClearReward));
  set_text(earncash, std::to_string(earned_));
  set_text(totalcash, std::to_string(total_));
  counted_s_ = -1;
}

void ClearReward::on_frame() {
  if (counted_s_ >= countup_s) return;
  if (counted_s_ < 0) {
    if (!earncash || !earncash->object().active_in_hierarchy()) return;
    counted_s_ = 0;
    if (coinsound) coinsound->play();
  }
  counted_s_ += rt::unscaled_delta_time();
  count_coins();
}

// Earned from 0 and the balance from where it stood before the mission, both at their final
// figures once the count is done.
void ClearReward::count_coins() {
  const float u = countup_s > 0 ? std::min(1.0f, counted_s_ / countup_s) : 1.0f;
  const int shown = static_cast<int>(earned_ * u);
  const int before = std::max(0, total_ - earned_);
  set_text(earncash, std::to_string(shown));
  set_text(totalcash, std::to_string(u >= 1 ? total_ : before + shown));
}

// By the counters alone, whichever track was played; a scene without a notice leaves it empty.
void ClearReward::show_notices() {
  // The play button has not advanced lvlcount yet, and it counts from zero, so 2 means the third
  // ordinary mission was just cleared.
  if (MainMenu::lvlcount == 2) set_active(unlock_new, true);
  if (MainMenu::EliteCount == 10) set_active(Elite_end, true);
  if (MainMenu::EliteCount == 3) set_active(rate_panel, true);
}

rt::Routine ClearReward::Active_again() {
  for (size_t i = 0; i < Myobjects.size(); ++i) {
    // The wait comes before each object, so the first appears after 0.25 s and the fourth after 1
    // s.
    co_await rt::wait(0.25);
    set_active(Myobjects[i], true);
  }
}

// The screen's commands, in the order it tests them.
std::span<const rt::Command<ClearReward>> ClearReward::commands() {
  static constexpr rt::Command<ClearReward> kCommands[] = {
      {"promo2", &ClearReward::open_promo2},
      {"promo1", &ClearReward::open_promo1},
      {"AD", &ClearReward::take_ad_reward},
      {"play", &ClearReward::next_ordinary},
      {"cancel", &ClearReward::close_unlock_notice},
      {"Elite", &ClearReward::end_elite},
      {"rate", &ClearReward::rate},
      {"ratecancel", &ClearReward::close_rate_panel},
      {"replay", &ClearReward::replay},
  };
  return kCommands;
}

void ClearReward::btn_click(const std::string& s) {
  if (!rt::dispatch_command(*this, commands(), s))
    rt::log_warning("missions", object().path() + ": ClearReward has no command \"" + s + "\"");
}

void ClearReward::open_promo1() {
  open_store_page(kPromo1Page);
}

void ClearReward::open_promo2() {
  open_store_page(kPromo2Page);
}

void ClearReward::take_ad_reward() {
  progress::add_coins(kAdReward);  // adds, so it never takes coins away
}

void ClearReward::next_ordinary() {
  progress::store_and_save(progress::indexed(progress::kOrdinaryCleared, MainMenu::lvlcount), 1);
  MainMenu::isnext = true;
  MainMenu::lvlcount += 1;
  set_active(unlock_new, false);
  rt::load_scene(scenes::kMenu);
}

void ClearReward::close_unlock_notice() {
  set_active(unlock_new, false);
}

void ClearReward::end_elite() {
  MainMenu::isnext = true;
  set_active(Elite_end, false);
  rt::load_scene(scenes::kMenu);
}

void ClearReward::rate() {
  open_store_page(kOwnPage);
  set_active(rate_panel, false);
}

void ClearReward::close_rate_panel() {
  set_active(rate_panel, false);
}

// The same mission again: this scene, whose controller reads the same mission from the menu's
// statics. Nothing is stored: the clear was marked and paid when the panel showed.
void ClearReward::replay() {
  rt::set_time_scale(1);
  rt::load_scene(rt::scene_index());
}

void gotonext::on_start() {
  start_routine(nexlvl(), "nexlvl");
}

rt::Routine gotonext::nexlvl() {
  co_await rt::wait(4.0);
  rt::load_scene(scenes::kMenu);
}

}  // namespace game
