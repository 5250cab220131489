#pragma once
// Small behaviours that scene content uses to switch objects off or on after a delay, or to detach
// an object from its parent.

#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"

namespace game {

// Switches its own object off 2.5 s after every enable.
class AutoFalse : public rt::Behaviour {
 public:
  void on_enable() override;
  rt::Routine autofalsee();
};

// Switches its own object off `timer` seconds after every enable.
class autoflse : public rt::Behaviour {
 public:
  // The delay in seconds, read when the wait begins.
  float timer = 0;

  static void describe(rt::TypeBuilder<autoflse>& t) { t.field("timer", &autoflse::timer); }
  void on_enable() override;
  rt::Routine autofalsee();
};

// Switches the objects of a list on one after another, `my_val` seconds apart, once.
class active : public rt::Behaviour {
 public:
  // Objects to switch on, in list order.
  std::vector<rt::Ref<rt::Object>> Myobjects;
  // Seconds before each of them; read again before each wait.
  float my_val = 0;

  static void describe(rt::TypeBuilder<active>& t) {
    t.field("Myobjects", &active::Myobjects).field("my_val", &active::my_val);
  }
  void on_start() override;
  rt::Routine Active_again();
};

// Makes its object a top-level object, keeping its world pose, the moment it is created.
class parentNull : public rt::Behaviour {
 public:
  void on_create() override;
};

}  // namespace game
