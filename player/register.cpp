/*
 * Enters the player's behaviour classes in the shared type registry, each under a string that
 * equals its class name.
 */
#include "player/register.h"

#include "player/binoculars.h"
#include "player/camera_holder.h"
#include "player/crouch.h"
#include "player/fps_c.h"
#include "player/left_handed_controls.h"
#include "player/make_way_while_shown.h"
#include "player/mouse_look.h"
#include "player/shot_director.h"
#include "player/smooth_follow.h"
#include "player/support_hand.h"
#include "player/touch_rotation.h"
#include "runtime/core/fields.h"

namespace game {

void register_player_types() {
  auto& r = rt::TypeRegistry::get();
  // The name is a separate string, so renaming a class in code leaves its registered name as it
  // was until the string is changed too.
  r.add<FpsC>("FpsC");
  r.add<MouseLook>("MouseLook");
  r.add<TouchRotation>("TouchRotation");
  r.add<SmoothFollow>("SmoothFollow");
  r.add<ShotDirector>("ShotDirector");
  r.add<CameraHolder>("CameraHolder");
  r.add<LeftHandedControls>("LeftHandedControls");
  r.add<SupportHand>("SupportHand");
  r.add<Crouch>("Crouch");
  r.add<Binoculars>("Binoculars");
  r.add<MakeWayWhileShown>("MakeWayWhileShown");
}

}  // namespace game
