#pragma once
// Steers a launched missile: straight for its first seconds, then toward the target the weapon
// locked or, if allowed, one it finds itself by tag; it speeds up to a top speed, sets off its
// Explosive near the target and marks a target it found itself on screen.

#include <string>
#include <vector>

#include "runtime/core/asset.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/render/image.h"
#include "runtime/render/rect.h"

namespace game {

class MissileGuidance : public rt::Behaviour {
 public:
  rt::Ref<rt::Object> target;             // steered toward; the weapon's lock or the own search
  rt::Ref<rt::Object> owner;              // the firing weapon; the lock-on marker counts from it
  std::vector<std::string> enemyTags;     // the own search's tags, in order of preference
  float activateTime = 2;                 // seconds after the first frame before guidance begins
  float maxAngle = 10;                    // turn-rate factor per second
  float speed = 2500;                     // velocity is speed x fixed-step length per second
  float maxSpeed = 5500;                  // acceleration stops here
  float speedFactor = 750;                // speed gained per second below maxSpeed
  float safeDistance = 5;                 // detonates nearer than this to the target
  rt::AssetRef<rt::Image> lockedTexture;  // the lock-on marker
  bool lockTarget = false;                // searches by itself when it has no target
  float lockDistance = 0;                 // distance over which the marker grows
  bool selfLocated = false;               // the own search found the target
  float startTime = 0;                    // game time at the first frame

  static void describe(rt::TypeBuilder<MissileGuidance>& t);

  void on_start() override;
  void on_frame() override;
  void on_fixed_step() override;
  void on_gui() override;

  // The marker's rectangle over the target (pixels from the top-left), or false when no marker
  // is drawn this frame.
  bool marker_rect(rt::Rect& out) const;

 private:
  // One guidance step: steer toward the target, or search for one.
  void Guide();
  void search();
  void fly();
  void detonate_near_target();
  void accelerate();
};

}  // namespace game
