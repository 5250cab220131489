#pragma once
// One screen of a scene as the layout check sees it: what to call and what to show or hide,
// starting from the scene as it stood after loading, to bring that screen up. It does nothing in
// play; scene generators write one for every screen a player can reach.

#include <string>
#include <vector>

#include "runtime/core/behaviour.h"
#include "runtime/core/fields.h"
#include "runtime/core/object.h"

namespace rt::ui {

class LayoutScreen : public Behaviour {
 public:
  std::string title;                 // how the check's lines name the screen ("gun screen")
  std::vector<MethodBinding> calls;  // the game's own commands, in order (buttons' bindings)
  std::vector<Ref<Object>> show;     // then activated
  std::vector<Ref<Object>> hide;     // then deactivated

  static void describe(TypeBuilder<LayoutScreen>& t) {
    t.field("title", &LayoutScreen::title)
        .field("calls", &LayoutScreen::calls)
        .field("show", &LayoutScreen::show)
        .field("hide", &LayoutScreen::hide);
  }
};

}  // namespace rt::ui
