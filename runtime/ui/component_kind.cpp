#include "runtime/ui/component_kind.h"

#include <array>
#include <cstdint>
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

struct Known {
  const std::type_info* type = nullptr;
  uint8_t kinds = 0;
};

}  // namespace

uint8_t kinds_of(const Behaviour& component) {
  // Keyed by the type_info's address: a class seen under two addresses just gets two entries.
  // The few classes a layout meets stay in a small table in front of the map.
  static std::unordered_map<const std::type_info*, uint8_t> all;
  static std::array<Known, 64> recent;
  const std::type_info* type = &typeid(component);
  Known& slot = recent[(reinterpret_cast<uintptr_t>(type) >> 4) % recent.size()];
  if (slot.type == type) return slot.kinds;
  auto it = all.find(type);
  if (it == all.end()) it = all.emplace(type, classify(component)).first;
  slot = Known{type, it->second};
  return it->second;
}

}  // namespace rt::ui
