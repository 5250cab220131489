#pragma once
// What the layout looks for among an object's components (rect transforms, canvases, graphics,
// touch pads), known per class once its first component has been seen: a dynamic_cast of every
// component each time the UI is laid out was most of the cost of a map with a thousand icons.

#include <cstdint>

#include "runtime/core/object.h"

namespace rt::ui {

class Canvas;
class Graphic;
class RectTransform;
class TouchPad;

enum ComponentKind : uint8_t {
  kRectTransformKind = 1,
  kCanvasKind = 2,
  kGraphicKind = 4,
  kTouchPadKind = 8,
};

// The kinds the component's class is (a bit for each of the classes above it derives from).
uint8_t kinds_of(const Behaviour& component);

template <class T>
constexpr uint8_t kind_bit() {
  if constexpr (std::is_same_v<T, RectTransform>) return kRectTransformKind;
  if constexpr (std::is_same_v<T, Canvas>) return kCanvasKind;
  if constexpr (std::is_same_v<T, Graphic>) return kGraphicKind;
  if constexpr (std::is_same_v<T, TouchPad>) return kTouchPadKind;
  return 0;
}

// The object's first component of kind T, as get_component<T>() finds it.
template <class T>
T* ui_component(const Object& object) {
  static_assert(kind_bit<T>() != 0);
  for (const auto& c : object.components())
    if (kinds_of(*c) & kind_bit<T>()) return static_cast<T*>(c.get());
  return nullptr;
}

}  // namespace rt::ui
