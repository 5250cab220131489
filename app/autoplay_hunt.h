#pragma once
// The hunter: each frame of a mission it picks the animal to take, turns the view onto its head
// (near, and in clear sight) or its body through the look pad, zooms for far game, holds the fire
// button while a shot would land, and takes the bullet-camera shot when the game offers it.
// Predators heading for the camp and walkers heading for an escape come first. With a person's
// limits it hunts only the game it knows of (Lookout) and glasses the valley for more.

#include <optional>

#include "app/autoplay_aim.h"
#include "app/autoplay_eyes.h"
#include "app/autoplay_lookout.h"
#include "runtime/core/object.h"

namespace app {

// A person's limits, for --human: time to react to a new target, how fast the thumb turns the
// view, and the sway of the hand on the aim. The sway never settles to nothing: it is in degrees
// at the unzoomed view (the zoom narrows it with the view, as a thumb's error is a share of what
// the screen shows), largest standing and just after a quick turn, smaller crouched and once the
// hunter has held still on the target for a while.
struct HumanLimits {
  bool on = false;
  double reaction_s = 0.8;
  float turn_deg_per_s = 90;
  float sway_deg = 0.5f;       // standing, just come onto the target
  float steady_share = 0.45f;  // what is left of it after holding still for `settle_s`
  float crouch_share = 0.65f;  // crouched
  double settle_s = 2.5;
  float snap_deg = 0.8f;  // more, just after a turn of 30 degrees or more onto the target
  double snap_settle_s = 1.2;
  double line_up_s = 0.5;         // the sights rest on the target this long before a shot,
  double line_up_per_100m = 0.5;  // and this much longer per 100 m of range
  double tap_gap_s = 0.6;         // a person taps the fire button, at most once in this long
  double burst_s = 0.4;           // and holds an automatic gun's trigger this long for a burst
  double redraw_s = 0.4;          // the sway drifts to a new point this often
  double slip_grace_s = 0.25;     // a slip off the target this short keeps the line-up going
};

// How long the sights have rested on the target for a shot's line-up. A moment's slip off it (the
// sway carries them past the edge of a small animal, the thumb overshoots) of up to `grace_s`
// keeps the time gathered; a longer one starts it again.
struct LineUp {
  double since = -1;       // frame clock when the sights came to rest; -1: not resting
  double slipped_at = -1;  // frame clock when they slipped off; -1: on the target
  void update(bool resting, double clock_s, double grace_s);
  double held_s(double clock_s) const { return since < 0 ? 0 : clock_s - since; }
};

// How far a person's sway reaches, degrees at the unzoomed view: `held_s` still on the target,
// `crouched`, after a turn of `snap_deg` onto it that ended `since_on_s` ago (negative: the view
// is still on its way).
float sway_reach(const HumanLimits& limits, double held_s, bool crouched, float snap_deg,
                 double since_on_s);

class Hunter {
 public:
  // `player`: the object the player looks from; `controls`: the controls overlay.
  Hunter(const rt::Object* player, const rt::Object* controls, HumanLimits limits = {});

  // This frame's touches; call before every frame while the mission runs. `clock_s` is the bot's
  // frame clock.
  void act(double clock_s);
  // Lifts every finger.
  void let_go();

  // Seconds of frame clock the player has been switched off (the bullet camera flies, or the
  // mission is over); 0 while the player looks through its own camera.
  double seconds_off(double clock_s) const { return off_since_ < 0 ? 0 : clock_s - off_since_; }

 private:
  struct Choice {
    const Sighting* sighting = nullptr;
    const rt::Vec3* aim = nullptr;  // null: hidden from here
  };
  Choice choose(const std::vector<Sighting>& game, rt::Vec3 eye, rt::Vec3 forward,
                const rt::Vec3* muzzle);
  // Where to aim at `s` from the eye: its head where a head shot lands, else a body point in
  // sight; null when neither is. With `muzzle`, for the bullet-camera shot.
  const rt::Vec3* aim_point(const Sighting& s, rt::Vec3 eye, const rt::Vec3* muzzle) const;
  // Whether the camera bullet, flying from `barrel` to `point` on `struck`, lands there.
  static bool camera_shot_lands(const Sighting& s, const rt::Object& struck, rt::Vec3 barrel,
                                rt::Vec3 point);
  // The targets in the valley now.
  std::vector<Sighting> look_around();
  // Where the gun in the player's hands fires from, if one is on.
  std::optional<rt::Vec3> muzzle() const;
  // Taps the bullet-camera button when the game shows it and the shot would land.
  bool take_camera_shot(const rt::Transform& view);
  // Picks the target, closes in on it when needed and aims at it.
  void hunt(const rt::Transform& view, double clock_s);
  // With a person's limits: glasses for game while none is known, the sweep setting off the way
  // of the nearest of `all` and panning on round past it (the valley's lie tells a person where
  // to start), walks on towards it when a long glass finds nothing (cover, or too far), and
  // lowers the binoculars once some is known. True while it has this frame's touches in hand.
  // With a person's limits: a hunter who has stood on one spot for long with game chosen and
  // taken no shot (no line of fire past a crest or a trunk, or a bank it cannot climb in the way)
  // steps aside and on for a while, the sights kept on `target`. True while it steps.
  bool step_aside(const rt::Transform& view, rt::Vec3 target, double clock_s);
  bool search(const rt::Transform& view, const std::vector<Sighting>& all, bool nothing_known,
              double clock_s);
  void sweep(const rt::Transform& view, rt::Vec3 towards);
  void walk_towards(const rt::Transform& view, rt::Vec3 place);
  // Turns the view onto `target` (held off into the wind) and holds the trigger while a shot
  // would land on a body.
  void aim(const rt::Transform& view, rt::Vec3 target, bool may_fire, double clock_s);
  // The sway of a person's aim now, added to the view's wanted angles (zero without limits).
  ViewAngles sway(const rt::Transform& view, double clock_s);
  // How far the sway reaches now, degrees at the unzoomed view.
  float sway_size(double clock_s) const;
  // With a person's limits: one tap of the trigger, or a burst of an automatic gun, once ready.
  void pull_trigger(bool ready, double clock_s);
  // Keeps an automatic gun's trigger down for its burst while the sights are on game.
  void hold_burst(const rt::Transform& view);
  // Crouches to take a far shot, and stands up to walk (a tap of the Crouch button).
  void crouch(bool down, double clock_s);
  bool crouching() const;
  bool automatic_gun() const;
  // A herd's animal still grazing: nothing has startled the herd yet.
  bool grazing_herd(const Sighting& s) const;
  // How far the gun in the hunter's hands reaches, metres (infinity: as far as it can see).
  float gun_reach() const;
  // A person has had time to see the target in the sights.
  bool reacted(double clock_s) const;
  // Where to aim: the body point, led by how the animal has been moving.
  rt::Vec3 lead(const Sighting& s, rt::Vec3 point);
  void zoom_for(float metres, float off_deg);
  int gain_set() const;
  void fire(bool on);
  // Pushes the stick `way` (x right, y forward, at most 1 long), or lets it go.
  void walk(bool on, rt::Vec2 way = {0, 1});

  rt::Ref<rt::Object> player_;
  rt::Ref<rt::Object> controls_;
  Lookout lookout_;
  double walk_on_until_ = -1;
  rt::Vec3 walk_to_{0};  // where the hunter walks on to after a glass that found nothing
  LookControl look_;
  ZoomControl zoom_;
  Finger trigger_;
  Finger shot_;
  Finger stick_;
  std::vector<rt::Ref<rt::Object>> known_;
  int rescan_in_ = 0;
  rt::Ref<rt::Object> target_;
  rt::Vec3 last_centre_{0};
  double last_time_ = -1;
  rt::Vec3 velocity_{0};
  double hidden_since_ = -1;
  double off_since_ = -1;
  HumanLimits limits_;
  double target_since_ = 0;  // frame clock when the hunter turned to this target
  double last_clock_ = 0;
  double last_tap_ = -1;
  double sway_drawn_ = -1;
  ViewAngles sway_from_{0, 0};  // the sway drifts from this point to the next over redraw_s
  ViewAngles sway_to_{0, 0};
  double still_since_ = 0;    // frame clock since the hunter last walked
  float snap_turn_ = 0;       // degrees the view turned onto this target
  double on_target_at_ = -1;  // frame clock when the view came onto it
  LineUp line_up_;            // how long the sights have rested where the hunter means
  rt::Vec3 stood_at_{0};      // where the hunter has stood since stood_since_ (-1: not counted)
  double stood_since_ = -1;
  double step_until_ = -1;   // stepping aside until then
  float step_way_ = 1;       // 1 forward right, -1 forward left: each step goes the other way
  double burst_until_ = -1;  // the trigger is held until then
  int sweep_way_ = 0;        // the way the binoculars pan: 1 clockwise, -1 the other, 0 not set off
  Finger crouch_;
  double crouch_tapped_ = -1;
};

}  // namespace app
