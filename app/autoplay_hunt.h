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
// view, and how far the aim wobbles off the point it means (in degrees at the unzoomed view; the
// scope narrows it, and it settles while the hunter holds on the target).
struct HumanLimits {
  bool on = false;
  double reaction_s = 0.8;
  float turn_deg_per_s = 90;
  float wobble_deg = 1.0f;
  double settle_s = 2.0;   // the wobble dies away over this long on one target
  double tap_gap_s = 0.6;  // a person taps the fire button, at most once in this long
  double redraw_s = 0.35;  // the wobble's way changes this often
};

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
  // With a person's limits: glasses for game while none is known, the sweep turning the way of
  // the nearest of `all` (the bot does not scan blind: it pays a sweep's time, not a person's
  // wrong guesses), walks on towards it when a long glass finds nothing (cover, or too far), and
  // lowers the binoculars once some is known. True while it has this frame's touches in hand.
  bool search(const rt::Transform& view, const std::vector<Sighting>& all, bool nothing_known,
              double clock_s);
  void sweep(const rt::Transform& view, rt::Vec3 towards);
  void walk_towards(const rt::Transform& view, rt::Vec3 place);
  // Turns the view onto `target` (held off into the wind) and holds the trigger while a shot
  // would land on a body.
  void aim(const rt::Transform& view, rt::Vec3 target, bool may_fire, double clock_s);
  // The wobble of a person's aim now, added to the view's wanted angles (zero without limits).
  ViewAngles wobble(const rt::Transform& view, double clock_s);
  // A person has had time to see the target in the sights.
  bool reacted(double clock_s) const;
  // Where to aim: the body point, led by how the animal has been moving.
  rt::Vec3 lead(const Sighting& s, rt::Vec3 point);
  void zoom_for(float metres, float off_deg);
  int gain_set() const;
  void fire(bool on);
  void walk(bool on);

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
  double wobble_drawn_ = -1;
  ViewAngles wobble_way_{0, 0};
};

}  // namespace app
