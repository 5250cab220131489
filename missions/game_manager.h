#pragma once
// The mission controller of the two mission scenes, and the request flags and counters through
// which shots, kills and animals report to it.

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"

namespace game {

class GameManager : public rt::Behaviour {
 public:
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
};

}  // namespace game
