#pragma once
// An on-screen button held by a finger: it holds a named button ("Jump") while pressed, and calls
// its bound method in every frame step while pressed (the fire buttons). A game controller's
// button bound to it holds it as a finger would.

#include <string>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/ui/pointer_handler.h"

namespace rt::ui {

class VirtualButton : public Behaviour, public PointerHandler {
 public:
  std::string button_name;  // held while pressed; empty: none
  MethodBinding on_held;    // called every frame while pressed
  std::string pad_button;   // the pad button that holds it too ("RightTrigger"); empty: none

  bool is_held() const { return presses_ > 0 || pad_held_; }
  // The UI says whether the bound pad button holds it now (and a tap could reach it).
  void set_pad_held(bool held);

  bool on_pointer_down(const PointerEvent& event) override;
  void on_pointer_up(const PointerEvent& event, bool over) override;
  void on_frame() override;
  void on_disable() override;

  static void describe(TypeBuilder<VirtualButton>& t);

 private:
  void publish(bool held);
  int presses_ = 0;        // fingers holding it
  bool pad_held_ = false;  // held by the pad button
};

}  // namespace rt::ui
