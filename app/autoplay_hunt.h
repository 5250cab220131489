#pragma once
// The hunter: each frame of a mission it picks the animal to take, turns the view onto its head
// (near, and in clear sight) or its body through the look pad, zooms for far game, holds the fire
// button while a shot would land, and takes the bullet-camera shot when the game offers it.
// Predators heading for the camp and walkers heading for an escape come first.

#include <optional>

#include "app/autoplay_aim.h"
#include "app/autoplay_eyes.h"
#include "runtime/core/object.h"

namespace app {

class Hunter {
 public:
  // `player`: the object the player looks from; `controls`: the controls overlay.
  Hunter(const rt::Object* player, const rt::Object* controls);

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
  // Turns the view onto `target` (held off into the wind) and holds the trigger while a shot
  // would land on a body.
  void aim(const rt::Transform& view, rt::Vec3 target, bool may_fire);
  // Where to aim: the body point, led by how the animal has been moving.
  rt::Vec3 lead(const Sighting& s, rt::Vec3 point);
  void zoom_for(float metres, float off_deg);
  int gain_set() const;
  void fire(bool on);
  void walk(bool on);

  rt::Ref<rt::Object> player_;
  rt::Ref<rt::Object> controls_;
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
};

}  // namespace app
