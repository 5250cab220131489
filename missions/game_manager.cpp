/*
 * Drives a mission from its introduction to its cleared or failed panel and handles the mission's
 * buttons. on_start prepares the scene for the mission that the MainMenu statics select:
 * introduction camera and statement on, player off. take_objective, through myobjpanel, reverses
 * that arrangement and starts play. on_fixed_step polls the static counters and request flags,
 * lowers the flags it has served and starts the two closing routines. Buttons arrive as strings in
 * btn_click and go through one command table; the chosen mission crosses a scene load in the
 * MainMenu statics.
 */
#include "missions/game_manager.h"

#include "missions/main_menu.h"
#include "missions/saved_progress.h"
#include "missions/scenes.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"

namespace game {
namespace {

// The entry `i` of a per-mission list, or null when the scene left it out (the step then stops).
rt::Object* at(const std::vector<rt::Ref<rt::Object>>& list, int i) {
  // The range test comes first, so list[i] is read only for a valid index. An entry that exists
  // but is empty gives null too, so callers need a single test.
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i].get() : nullptr;
}

// An empty reference is skipped, so callers need not test each panel first.
void set_active(const rt::Ref<rt::Object>& o, bool on) {
  if (o) o->set_active(on);
}

// Frozen until the objective is accepted.
bool starts_frozen(int n) {
  // These are zero-based indices: 4 is the mission titled 5. The freeze is a time scale of 0,
  // which take_objective sets back to 1.
  return n == 4 || n == 5 || n == 6 || n == 10 || n == 12;
}

}  // namespace

// The command names are taken from the table btn_click dispatches through, so a new row there is
// registered without a second list to keep in step.
void GameManager::describe(rt::TypeBuilder<GameManager>& t) {
  t.field("Player", &GameManager::Player)
      .field("GamePly_btn", &GameManager::GamePly_btn)
      .field("objPanel", &GameManager::objPanel)
      .field("tigerscor", &GameManager::tigerscor)
      .field("deerscor", &GameManager::deerscor)
      .field("beerscor", &GameManager::beerscor)
      .field("crowscore", &GameManager::crowscore)
      .field("lionscor", &GameManager::lionscor)
      .field("shepscor", &GameManager::shepscor)
      .field("ClearLevel", &GameManager::ClearLevel)
      .field("Failedlvl", &GameManager::Failedlvl)
      .field("pauselvl", &GameManager::pauselvl)
      .field("settingmenu", &GameManager::settingmenu)
      .field("Alex", &GameManager::Alex)
      .field("beforeFailed", &GameManager::beforeFailed)
      .field("targetsky", &GameManager::targetsky)
      .field("lvls", &GameManager::lvls)
      .field("cams", &GameManager::cams)
      .field("lvlpos", &GameManager::lvlpos)
      .field("environment", &GameManager::environment)
      .field("mission_statment", &GameManager::mission_statment)
      .field("Guns", &GameManager::Guns)
      .field("totalenemy", &GameManager::totalenemy)
      .field("isclear", &GameManager::isclear)
      .field("lvlno_text", &GameManager::lvlno_text)
      .field("Enemycounter_txt", &GameManager::Enemycounter_txt)
      .field("anim", &GameManager::anim)
      .method("btn_click", &GameManager::btn_click)
      .commands(rt::command_names(commands()))
      .method("myobjpanel", &GameManager::myobjpanel);
}

int GameManager::mission_index() const {
  return MainMenu::isorinary ? MainMenu::lvlcount : MainMenu::EliteCount;
}

void GameManager::on_start() {
  if (MainMenu::isorinary) set_up_ordinary(MainMenu::lvlcount);
  if (MainMenu::iselite_m) set_up_elite(MainMenu::EliteCount);
}

// Resets the shared counters, then switches on the mission's pieces in order, stopping at the
// first one that is missing. iskilled is raised first so that the next update_counter writes the
// opening figure, such as "0/5". The content and statement are both looked up before either is
// switched on, so a gap in one list does not leave half an introduction on screen.
void GameManager::set_up_ordinary(int n) {
  iskilled = true;
  enemycounter = 0;
  bodyshot = 0;  // the reward screen shows this mission's figures
  headshot = 0;
  rt::Object* content = at(lvls, n);
  rt::Object* statement = at(mission_statment, n);
  if (!content || !statement)
    return report_missing("ordinary", content ? "mission_statment" : "lvls", n);
  content->set_active(true);
  statement->set_active(true);
  isstop = false;
  if (lvlno_text) lvlno_text->text = "Alaska chapeter " + std::to_string(n + 1);
  rt::set_time_scale(starts_frozen(n) ? 0 : 1);
  isclear = false;
  isfailed = false;
  if (n == 10 || n == 12) set_active(targetsky, true);
  if (!Player) return;
  // The player stays off while the introduction camera runs and while place_player moves it;
  // myobjpanel switches it on again.
  Player->set_active(false);
  rt::Object* cam = at(cams, n);
  if (!cam) return report_missing("ordinary", "cams", n);
  cam->set_active(true);
  place_player(n);
  if (n < 0 || n >= static_cast<int>(totalenemy.size()))
    return report_missing("ordinary", "totalenemy", n);
  enemcount = totalenemy[n];
  // Odd indices use entry 1 and even ones entry 0: for n = 7, 7 % 2 is 1, so entry 1. A missing
  // environment is passed over without a report.
  if (rt::Object* env = at(environment, n % 2 == 1 ? 1 : 0)) env->set_active(true);
}

// Follows the same steps as set_up_ordinary, with the same lists indexed by the elite count. It
// writes no title, picks no environment and leaves the time scale as it finds it; the alternative
// sky belongs to indices 8 and 10 here, not 10 and 12.
void GameManager::set_up_elite(int e) {
  iskilled = true;
  enemycounter = 0;
  bodyshot = 0;
  headshot = 0;
  rt::Object* content = at(lvls, e);
  rt::Object* statement = at(mission_statment, e);
  if (!content || !statement)
    return report_missing("elite", content ? "mission_statment" : "lvls", e);
  content->set_active(true);
  statement->set_active(true);
  if (e == 8 || e == 10) set_active(targetsky, true);
  isstop = false;
  isclear = false;
  isfailed = false;
  if (!Player) return;
  Player->set_active(false);
  rt::Object* cam = at(cams, e);
  if (!cam) return report_missing("elite", "cams", e);
  cam->set_active(true);
  place_player(e);
  if (e < 0 || e >= static_cast<int>(totalenemy.size()))
    return report_missing("elite", "totalenemy", e);
  enemcount = totalenemy[e];
}

// The one line of a set-up that stops: a per-mission list has no entry for mission `n`.
void GameManager::report_missing(const char* track, const char* list, int n) const {
  // The number logged is the zero-based index, one less than the number in the ordinary title.
  rt::log_error("missions", object().path() + ": " + track + " mission " + std::to_string(n) +
                                " has no entry in " + list + "; its set-up stops there");
}

// Player must be set: both set-ups return before this call when it is empty. Without a start point
// the player keeps its current place.
void GameManager::place_player(int index) {
  rt::Object* start = at(lvlpos, index);
  if (!start) return;
  rt::Transform& t = Player->transform();
  t.set_position(start->transform().position());
  t.set_rotation(start->transform().rotation());
}

void GameManager::on_fixed_step() {
  update_counter();
  show_species_panels();
  // enemcount stays at or below zero once the last target is gone, so isclear is what keeps the
  // routine from starting again on every later step.
  if (enemcount <= 0 && !isclear) {
    start_routine(ClearlvlActive(), "ClearlvlActive");
    isclear = true;
  }
  // Unlike isclear, this is a request: it is lowered once served, and raising it again would start
  // the sequence again.
  if (isfailed) {
    start_routine(failedlvl(), "failedlvl");
    isfailed = false;
  }
}

// Rewrites the text only after a request, so the string is not rebuilt every step. With
// enemycounter 2 and a total of 5 it reads "2/5". When the index lies outside totalenemy the flag
// also stays raised, and the next step tries again.
void GameManager::update_counter() {
  if (!iskilled) return;
  int total_index = -1;
  if (MainMenu::isorinary) {
    total_index = MainMenu::lvlcount;
  } else if (MainMenu::iselite_m) {
    total_index = MainMenu::EliteCount;
  } else {
    return;  // no track chosen: the flag stays raised
  }
  if (total_index < 0 || total_index >= static_cast<int>(totalenemy.size())) return;
  if (Enemycounter_txt)
    Enemycounter_txt->text =
        std::to_string(enemycounter) + "/" + std::to_string(totalenemy[total_index]);
  // Lowered even when there is no text to write, since the request has been answered as far as
  // this scene allows.
  iskilled = false;
}

void GameManager::show_species_panels() {
  struct Panel {
    bool& flag;
    const rt::Ref<rt::Object>& panel;
  };
  // Each row binds the static flag by reference, so clearing p.flag below lowers the real flag
  // although the row itself is const.
  const Panel panels[] = {{tigr, tigerscor}, {lion, lionscor}, {shep, shepscor},
                          {deer, deerscor},  {beer, beerscor}, {crow, crowscore}};
  for (const Panel& p : panels) {
    if (!p.flag) continue;
    set_active(p.panel, true);
    p.flag = false;
  }
}

// The content stays on for the two-second wait. The index is read after it, so MainMenu's counters
// must still name this mission by then.
rt::Routine GameManager::ClearlvlActive() {
  co_await rt::wait(2.0);
  if (rt::Object* content = at(lvls, mission_index())) content->set_active(false);
  set_active(ClearLevel, true);
}

rt::Routine GameManager::failedlvl() {
  set_active(beforeFailed, true);
  co_await rt::wait(2.0);
  set_active(Failedlvl, true);
  if (rt::Object* content = at(lvls, mission_index())) content->set_active(false);
}

// Undoes the introduction for the track in play, using the same index that switched the camera and
// statement on. It does not touch the time scale; take_objective restores that before calling
// here.
void GameManager::myobjpanel() {
  set_active(Player, true);
  set_active(GamePly_btn, true);
  set_active(objPanel, false);
  if (MainMenu::iselite_m) {
    if (rt::Object* s = at(mission_statment, MainMenu::EliteCount)) s->set_active(false);
    if (rt::Object* c = at(cams, MainMenu::EliteCount)) c->set_active(false);
  } else {
    if (rt::Object* c = at(cams, MainMenu::lvlcount)) c->set_active(false);
    if (rt::Object* s = at(mission_statment, MainMenu::lvlcount)) s->set_active(false);
  }
}

// The mission's commands, in the order the screen tests them ("Restart2" and "start" share one).
std::span<const rt::Command<GameManager>> GameManager::commands() {
  // The table must be static, because the returned span only points at it and would dangle after
  // the return if it were local.
  static constexpr rt::Command<GameManager> kCommands[] = {
      {"pause", &GameManager::pause},
      {"resume", &GameManager::resume},
      {"Restart", &GameManager::restart_elite},
      {"Restart2", &GameManager::restart_ordinary},
      {"start", &GameManager::restart_ordinary},
      {"home", &GameManager::go_home},
      {"quit", &GameManager::quit_game},
      {"setting", &GameManager::open_settings},
      {"tap", &GameManager::close_settings},
      {"next", &GameManager::next_ordinary},
      {"next2", &GameManager::next_elite},
      {"watchvideo", &GameManager::watch_video},
      {"objective", &GameManager::take_objective},
  };
  return kCommands;
}

void GameManager::btn_click(const std::string& s) {
  if (!rt::dispatch_command(*this, commands(), s))
    rt::log_warning("missions", object().path() + ": GameManager has no command \"" + s + "\"");
}

void GameManager::pause() {
  set_active(pauselvl, true);
  rt::set_time_scale(0);
}

void GameManager::resume() {
  set_active(pauselvl, false);
  rt::set_time_scale(1);
}

// set_up_elite never sets the time scale, so the reset here is what lifts a scale of 0 left by
// pause().
void GameManager::restart_elite() {
  rt::load_scene(scenes::kEliteMissions);
  rt::set_time_scale(1);
}

void GameManager::restart_ordinary() {
  rt::load_scene(scenes::kOrdinaryMissions);
  rt::set_time_scale(1);
}

void GameManager::go_home() {
  rt::load_scene(scenes::kLaunch);
  rt::set_time_scale(1);
}

void GameManager::quit_game() {
  rt::quit();
}

void GameManager::open_settings() {
  set_active(settingmenu, true);
}

void GameManager::close_settings() {
  set_active(settingmenu, false);
}

// After the ordinary track's last mission the menu opens.
void GameManager::next_ordinary() {
  // The cleared mark must be stored before lvlcount moves on, or it would go to the next mission.
  // From index 4, mission 4 is marked and 5 is loaded; from the last index the raised count equals
  // kOrdinaryMissionCount, which selects the menu.
  progress::store_and_save(progress::indexed(progress::kOrdinaryCleared, MainMenu::lvlcount), 1);
  MainMenu::isnext = true;
  MainMenu::lvlcount += 1;
  rt::load_scene(MainMenu::lvlcount < scenes::kOrdinaryMissionCount ? scenes::kOrdinaryMissions
                                                                    : scenes::kMenu);
}

void GameManager::next_elite() {
  // As in next_ordinary, the mark is stored under the old index first. iselite_m is raised because
  // on_start runs the elite set-up only when it is set.
  progress::store_and_save(progress::indexed(progress::kEliteCleared, MainMenu::EliteCount), 1);
  MainMenu::isnext = false;
  MainMenu::EliteCount += 1;
  MainMenu::iselite_nxt = true;
  MainMenu::iselite_m = true;
  rt::load_scene(scenes::kEliteMissions);
}

void GameManager::watch_video() {
  progress::add_coins(1000);  // adds, so it never takes coins away
}

void GameManager::take_objective() {
  set_active(Alex, false);
  if (anim) {
    anim->cross_fade("Take 001", 0.003f);
    anim->set_speed("Take 001", 1.4f);
  }
  // GunCount is the index chosen on the gun screen; an index with no entry leaves the guns as they
  // are.
  if (rt::Object* gun = at(Guns, MainMenu::GunCount)) gun->set_active(true);
  set_active(GamePly_btn, true);
  rt::set_time_scale(1);
  myobjpanel();
}

}  // namespace game
