/*
 * Enters the UI's component classes in the shared type registry, each under its class name as a
 * string.
 */
#include "runtime/ui/ui_types.h"

#include "runtime/ui/button.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/image.h"
#include "runtime/ui/joystick.h"
#include "runtime/ui/layout_marks.h"
#include "runtime/ui/layout_screen.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/slider.h"
#include "runtime/ui/text.h"
#include "runtime/ui/touch_pad.h"
#include "runtime/ui/virtual_button.h"

namespace rt::ui {

void register_ui_types() {
  TypeRegistry& r = TypeRegistry::get();
  // The string is written out apart from the class, so renaming a class leaves its registered name
  // as it was; a new component needs its own line here.
  r.add<Canvas>("Canvas");
  r.add<RectTransform>("RectTransform");
  r.add<Image>("Image");
  r.add<Text>("Text");
  r.add<Button>("Button");
  r.add<Slider>("Slider");
  r.add<Joystick>("Joystick");
  r.add<TouchPad>("TouchPad");
  r.add<VirtualButton>("VirtualButton");
  r.add<Backdrop>("Backdrop");
  r.add<PrimaryControl>("PrimaryControl");
  r.add<LayoutScreen>("LayoutScreen");
}

}  // namespace rt::ui
