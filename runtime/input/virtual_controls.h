#pragma once
// Named axes and buttons set by code rather than devices: the UI's touch controls, automation
// scripts and the autoplay bot. A value stays until it is set again.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace rt::input {

class VirtualControls {
 public:
  void set_axis(std::string_view name, float value);
  // The value last set, 0 if never.
  float axis(std::string_view name) const;

  // Holds or lets go of a named button; `frame` stamps the press or release for the edges below.
  void set_button(std::string_view name, bool held, uint64_t frame);
  bool button(std::string_view name) const;
  bool button_down(std::string_view name, uint64_t frame) const;
  bool button_up(std::string_view name, uint64_t frame) const;

  // Forgets every axis and button.
  void clear();

 private:
  struct ButtonState {
    bool held = false;
    uint64_t down_frame = 0;  // 0: never
    uint64_t up_frame = 0;
  };
  const ButtonState* find_button(std::string_view name) const;

  std::map<std::string, float, std::less<>> axes_;
  std::map<std::string, ButtonState, std::less<>> buttons_;
};

}  // namespace rt::input
