#pragma once
// What the autoplay bot sees: the buttons on screen (found by the command they are bound to, as
// a player reads a label) and the game in the valley (the animals, where their bodies are and
// which of them run for the camp or an escape). Reading only: the bot acts through touches.

#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/core/fields.h"
#include "runtime/core/object.h"
#include "runtime/render/camera.h"
#include "runtime/ui/button.h"

namespace app {

// The shown button bound to `method` with `arg` that a tap on its centre would press; null when
// there is none, or when something lies over it (a lock, a notice).
rt::ui::Button* pressable_button(std::string_view method, const rt::MethodArg& arg);
// The same test for one element: shown, and a touch on its centre reaches the control on it.
bool is_pressable(const rt::Object& element);

// An animal of the mission as the hunter sees it.
struct Sighting {
  rt::Ref<rt::Object> animal;
  // The middle of its body (the collider on the animal itself), in the world.
  rt::Vec3 centre{0};
  // Half the body's smallest width: how far off the centre a shot may land.
  float radius = 0.2f;
  // Metres it has left before it strikes the camp or escapes; infinity for game that neither
  // charges nor runs.
  float metres_to_goal = std::numeric_limits<float>::infinity();
  // Points on the body a shot may aim at, the centre first.
  std::vector<rt::Vec3> aim_points;
  // One of the ground species: the game offers the bullet-camera shot for it when it is last.
  bool on_ground = false;
  // Its other parts that stop shots (the head), each as a sphere: centre and radius.
  std::vector<std::pair<rt::Vec3, float>> parts;
  // Its head, the part with the head-shot receiver (a kill there pays double), when it has one:
  // the part, the middle of its collider and the collider's smallest half width.
  rt::Ref<rt::Object> head;
  rt::Vec3 head_centre{0};
  float head_radius = 0;
};

// How far the straight way from `from` to `to` passes outside the sighting's other parts, in
// metres (negative: through one); infinity when it has none.
float clearance(const Sighting& s, rt::Vec3 from, rt::Vec3 to);
// True when the way from `from` to `point` meets the body even `margin` metres to either side
// of it: a shot there still lands when the animal moves a little.
bool lands_with_margin(const Sighting& s, rt::Vec3 from, rt::Vec3 point, float margin);
// The same for any part: the way meets `part` first, `margin` metres to either side too.
bool lands_on_with_margin(const rt::Object& part, rt::Vec3 from, rt::Vec3 point, float margin);

// Every target in the scene, in scene order: the active animals of the game's species and
// whatever else has a body that dies to shots (the poachers' drone). A full walk of the scene.
std::vector<rt::Ref<rt::Object>> find_game();
// How the target looks now; nothing once it is gone or dead.
std::optional<Sighting> sight(const rt::Ref<rt::Object>& target);
// True for an object a shot counts on: a target's body.
bool is_target(const rt::Object& o);
// True for an object a shot kills a target through: a target's body or its head.
bool is_target_or_head(const rt::Object& o);

// What the ray from `eye` to `point` meets first: the object hit, or null when nothing lies on
// the way. Shots take the same path, so this is what a shot at the point would hit.
rt::Object* first_in_line(rt::Vec3 eye, rt::Vec3 point);
// The first of the sighting's aim points that the eye sees on its body (not behind its head or
// another animal or a tree), or null. With `muzzle`, the point must be in its line too, with
// room to spare round the point and from the other parts: the bullet-camera shot flies from the
// muzzle towards where the game saw the animal a moment before.
const rt::Vec3* clear_aim_point(const Sighting& s, rt::Vec3 eye, const rt::Vec3* muzzle = nullptr);
// The middle of the sighting's head when a shot from the eye (and, with `muzzle`, from there too)
// lands on the head with room round the point, within `reach` metres of the eye; else null.
const rt::Vec3* clear_head_point(const Sighting& s, rt::Vec3 eye, float reach,
                                 const rt::Vec3* muzzle = nullptr);

// The camera the player looks through: the first enabled camera below `player`, or null while the
// player is switched off (the introduction, the bullet camera).
rt::Camera* player_camera(const rt::Object* player);

}  // namespace app
