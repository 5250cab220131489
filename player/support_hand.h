#pragma once
// The player's free hand on the gun it holds. Guns differ in where a second hand goes (a pistol's
// grip, a rifle's fore-end, a launcher's tube), so each gun marks the place with an object of its
// own, and this behaviour on the arm lays the hand on the marker of the gun that is shown, after
// the walk animation has moved the arm. Without a marked gun in view (none held, or its model put
// away while zoomed in) the arm goes back to the pose it was built with and its sleeve and glove
// are put away too, so no hand hangs in the view without a gun.

#include <string>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"

namespace game {

class SupportHand : public rt::Behaviour {
 public:
  rt::Ref<rt::Object> guns;          // the holder of the guns the player carries
  rt::Ref<rt::Object> hand;          // the hand at the end of this arm, below it
  std::string grip = "SupportGrip";  // the name of the marker in each gun

  static void describe(rt::TypeBuilder<SupportHand>& t);

  // Remembers the arm's built pose, to return to when no gun is held.
  void on_start() override;
  // The marker's place is the hand's place and its forward the forearm's direction.
  void on_late_frame() override;

 private:
  // The marker of the shown gun: the first active object named `grip` below `guns`.
  rt::Object* shown_grip() const;
  void hold(const rt::Transform& marker);
  void let_go();
  // Shows or puts away the arm's drawn parts (its children).
  void show(bool shown);

  rt::Ref<rt::Object> held_;  // the marker held last frame, so the search runs only on a change
  bool shown_ = true;         // the arm's parts are shown (as built)
  rt::Vec3 rest_position_{0};
  rt::Quat rest_rotation_{1, 0, 0, 0};
};

}  // namespace game
