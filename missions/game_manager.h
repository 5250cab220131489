#pragma once
// The mission controller of the two mission scenes, and the request flags and counters through
// which shots, kills and animals report to it.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/animation/animation.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/commands.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/ui/text.h"

namespace game {

class GameManager : public rt::Behaviour {
 public:
  using ObjectRef = rt::Ref<rt::Object>;

  ObjectRef Player;       // the player: switched off during the introduction
  ObjectRef GamePly_btn;  // the in-mission controls overlay
  ObjectRef objPanel;     // the mission objective panel
  ObjectRef tigerscor;    // species score panels
  ObjectRef deerscor;
  ObjectRef beerscor;
  ObjectRef crowscore;
  ObjectRef lionscor;
  ObjectRef shepscor;
  ObjectRef ClearLevel;                // level-clear panel (hosts the reward screen)
  ObjectRef Failedlvl;                 // mission-failed panel
  ObjectRef pauselvl;                  // pause panel
  ObjectRef settingmenu;               // settings panel
  ObjectRef Alex;                      // the guide shown during the introduction
  ObjectRef beforeFailed;              // shown at the moment of failure, before the failed panel
  ObjectRef targetsky;                 // the alternative sky of some missions
  std::vector<ObjectRef> lvls;         // per mission: its content
  std::vector<ObjectRef> cams;         // per mission: its introduction camera
  std::vector<ObjectRef> lvlpos;       // per mission: the player's start point
  std::vector<ObjectRef> environment;  // 0 for even mission indices, 1 for odd ones
  std::vector<ObjectRef> mission_statment;  // per mission: the statement panel
  std::vector<ObjectRef> Guns;              // per gun index: the gun the player carries
  std::vector<int> totalenemy;              // per mission: targets that must be killed
  bool isclear = false;                     // the clear sequence has been started
  rt::Ref<rt::ui::Text> lvlno_text;         // mission title
  rt::Ref<rt::ui::Text> Enemycounter_txt;   // kill counter
  rt::Ref<rt::Animation> anim;              // plays "Take 001" when the objective is accepted

  static void describe(rt::TypeBuilder<GameManager>& t);

  void on_start() override;
  void on_fixed_step() override;
  // The mission's buttons: one command string each.
  void btn_click(const std::string& s);
  // Ends the introduction and hands control to the player.
  void myobjpanel();
  rt::Routine ClearlvlActive();
  rt::Routine failedlvl();

  // Request flag: the mission has failed; start the fail sequence.
  static inline bool isfailed = false;
  // Request flags: show the species score panels.
  static inline bool tigr = false;
  static inline bool deer = false;
  static inline bool lion = false;
  static inline bool shep = false;
  static inline bool beer = false;
  static inline bool crow = false;
  // The mission's animals stop moving (the bullet-camera shot has been fired).
  static inline bool isstop = false;
  // Request flag: rewrite the kill counter text.
  static inline bool iskilled = false;
  // Targets still to be killed in the running mission.
  static inline int enemcount = 0;
  // Kills through a body receiver and through a head receiver.
  static inline int bodyshot = 0;
  static inline int headshot = 0;
  // Targets killed in the running mission, as the kill counter shows them.
  static inline int enemycounter = 0;

  static rt::Json dump_statics();
  // The score-panel request flag of a species tag ("Deer" asks for deerscor, "Beer" for
  // beerscor...); null for a tag that is no species.
  static bool* species_flag(std::string_view tag);

 private:
  // btn_click's table: each command string and the member below that handles it.
  static std::span<const rt::Command<GameManager>> commands();
  void pause();
  void resume();
  void restart_elite();
  void restart_ordinary();
  void go_home();
  void quit_game();
  void open_settings();
  void close_settings();
  void next_ordinary();
  void next_elite();
  void watch_video();
  void take_objective();

  void set_up_ordinary(int n);
  void set_up_elite(int e);
  void place_player(int index);
  void report_missing(const char* track, const char* list, int n) const;
  void update_counter();
  void show_species_panels();
  // The running mission's index: lvlcount on the ordinary track, else EliteCount.
  int mission_index() const;
};

}  // namespace game
