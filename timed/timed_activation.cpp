#include "timed/timed_activation.h"

namespace game {

void AutoFalse::on_enable() {
  start_routine(autofalsee(), "autofalsee");
}

rt::Routine AutoFalse::autofalsee() {
  co_await rt::wait(2.5);
  object().set_active(false);
}

void autoflse::on_enable() {
  start_routine(autofalsee(), "autofalsee");
}

rt::Routine autoflse::autofalsee() {
  co_await rt::wait(timer);
  object().set_active(false);
}

void active::on_start() {
  start_routine(Active_again(), "Active_again");
}

rt::Routine active::Active_again() {
  const std::vector<rt::Ref<rt::Object>> objects = Myobjects;  // the list as it stood at the start
  for (const rt::Ref<rt::Object>& entry : objects) {
    co_await rt::wait(my_val);
    if (!entry) co_return;  // a missing entry ends the sequence
    entry->set_active(true);
  }
}

void parentNull::on_create() {
  object().set_parent(nullptr, true);
}

}  // namespace game
