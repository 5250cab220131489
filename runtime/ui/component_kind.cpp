#include "runtime/ui/component_kind.h"

#include <typeinfo>
#include <unordered_map>

#include "runtime/ui/canvas.h"
#include "runtime/ui/graphic.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/touch_pad.h"

namespace rt::ui {
namespace {

uint8_t classify(const Behaviour& c) {
  uint8_t kinds = 0;
  if (dynamic_cast<const RectTransform*>(&c)) kinds |= kRectTransformKind;
  if (dynamic_cast<const Canvas*>(&c)) kinds |= kCanvasKind;
  if (dynamic_cast<const Graphic*>(&c)) kinds |= kGraphicKind;
  if (dynamic_cast<const TouchPad*>(&c)) kinds |= kTouchPadKind;
  return kinds;
}

}  // namespace

uint8_t kinds_of(const Behaviour& component) {
  // Keyed by the type_info's address: a class seen under two addresses just gets two entries.
  static std::unordered_map<const std::type_info*, uint8_t> known;
  const std::type_info* type = &typeid(component);
  auto it = known.find(type);
  if (it == known.end()) it = known.emplace(type, classify(component)).first;
  return it->second;
}

}  // namespace rt::ui
