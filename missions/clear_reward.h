#pragma once
// The reward screen on the level-clear panel: the mission's kill figures, the clear reward of 100
// coins, one of three panels at random, the notices of some missions, then its objects one by one.
// Its coin rows add up: the body kills' coins, the head shots' coins and the clear bonus make the
// coins earned, which count up to the new balance with the coin sound once their row shows.

#include <span>
#include <string>
#include <vector>

#include "runtime/audio/audio_source.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/commands.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/ui/text.h"

namespace game {

class ClearReward : public rt::Behaviour {
 public:
  using ObjectRef = rt::Ref<rt::Object>;
  using TextRef = rt::Ref<rt::ui::Text>;

  TextRef kill;                        // kill count
  TextRef bodyshot;                    // body-kill count
  TextRef headshot;                    // head-kill count
  TextRef totalcash;                   // coin balance after the reward
  TextRef earncash;                    // coins earned by the clear
  std::vector<ObjectRef> Myobjects;    // revealed one by one, 0.25 s apart
  std::vector<ObjectRef> ads;          // entries 0 to 2: one of them, at random, is shown
  ObjectRef unlock_new;                // optional: the elite track has opened
  ObjectRef Elite_end;                 // optional: the end of the elite track
  ObjectRef rate_panel;                // optional: a request to rate the game
  TextRef bodycash;                    // optional: the body kills' coins, "+100"
  TextRef headcash;                    // optional: the head shots' coins
  TextRef bonuscash;                   // optional: the clear bonus, "+100"
  rt::Ref<rt::AudioSource> coinsound;  // optional: plays as the coins count up
  float countup_s = 1.0f;              // real seconds the coin figures take to count up

  static void describe(rt::TypeBuilder<ClearReward>& t);

  // Runs when the level-clear panel is first switched on: pays the reward once per mission.
  void on_start() override;
  void on_frame() override;
  rt::Routine Active_again();
  // The screen's buttons: one command string each.
  void btn_click(const std::string& s);

 private:
  // btn_click's table: each command string and the member below that handles it.
  static std::span<const rt::Command<ClearReward>> commands();
  void open_promo1();
  void open_promo2();
  void take_ad_reward();
  // "play": the ordinary track's next mission, through the menu's mission list.
  void next_ordinary();
  void close_unlock_notice();
  // "Elite": the end of the elite track, back to the menu.
  void end_elite();
  void rate();
  void close_rate_panel();
  void replay();

  void show_notices();
  void write_coin_rows();
  void count_coins();

  int earned_ = 0;        // what the mission paid, as the rows add it up
  int total_ = 0;         // the balance after it, as stored
  float counted_s_ = -1;  // real seconds counted so far; -1 before the earned row shows
};

// Returns to the menu 4 s after its object first becomes active.
class gotonext : public rt::Behaviour {
 public:
  void on_start() override;
  rt::Routine nexlvl();
};

}  // namespace game
