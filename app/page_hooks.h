#pragma once
// What the page around the web build (and the browser smoke test) may ask the running game, as
// JSON text: the state dump, and where a UI element lies, so that a real touch can be put on it.

#include <string>
#include <string_view>

namespace app {

// The state dump of the live game (scene, time, statics, preferences, objects), compact.
std::string state_json();
// {"shown": true, "x": X, "y": Y} with the window point of the element's centre (pixels from
// the top-left), or {"shown": false, "why": "..."} when the element at PATH is not shown or another
// element covers its centre, so a touch there would not reach it.
std::string element_point_json(std::string_view path);

}  // namespace app
