#pragma once
// Registers the UI's component classes with the type registry (idempotent).

namespace rt::ui {

// Canvas, RectTransform, Image, Text, Button, Slider, Joystick, TouchPad, VirtualButton.
void register_ui_types();

}  // namespace rt::ui
