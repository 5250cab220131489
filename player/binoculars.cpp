#include "player/binoculars.h"

#include <algorithm>
#include <cmath>

#include "minimap/map_marker.h"
#include "player/mouse_look.h"
#include "runtime/core/engine.h"
#include "runtime/input/input.h"
#include "runtime/physics/physics_world.h"
#include "runtime/render/camera.h"
#include "runtime/render/draw_list.h"
#include "runtime/ui/rect_transform.h"

namespace game {
namespace {

constexpr const char* kGameTags[] = {"Deer", "Sheep", "Lion", "Tiger", "Beer", "Crow"};
constexpr float kAimHeight_m = 1;  // the glasses look at an animal this far above its feet
constexpr float kMapGrowth = 1.6f;
const rt::Color kSpottedColour{1, 0.55f, 0.1f, 1};

bool is_game(const rt::Object* o) {
  for (; o; o = o->parent())
    for (const char* tag : kGameTags)
      if (o->compare_tag(tag)) return true;
  return false;
}

}  // namespace

void Binoculars::describe(rt::TypeBuilder<Binoculars>& t) {
  t.field("view", &Binoculars::view)
      .field("ring", &Binoculars::ring)
      .field("reach", &Binoculars::reach)
      .field("halfAngle", &Binoculars::halfAngle)
      .field("markSeconds", &Binoculars::markSeconds)
      .field("ringPixels", &Binoculars::ringPixels)
      .field("zoomFov", &Binoculars::zoomFov)
      .field("mask", &Binoculars::mask)
      .field("hide", &Binoculars::hide)
      .field("button", &Binoculars::button)
      .method("glass", &Binoculars::glass_now)
      .method("toggle", &Binoculars::toggle);
}

void Binoculars::on_frame() {
  if (rt::input::button_down("Binoculars")) toggle();
  if (up_) glass();
  forget_expired();
}

rt::Camera* Binoculars::camera() const {
  if (view)
    if (rt::Camera* own = view->get_component<rt::Camera>()) return own;
  return rt::main_camera();
}

void Binoculars::toggle() {
  if (up_)
    lower();
  else
    raise();
}

// Up goes the glass: the gun and the sights go away (no shot is fired through binoculars), the
// aim's slow motion ends with the aim, and the view narrows behind the mask.
void Binoculars::raise() {
  if (up_ || !view || rt::time_scale() == 0) return;  // not while the game is paused
  up_ = true;
  if (rt::Camera* cam = camera()) fov_before_ = cam->field_of_view;
  // The gun that lifted the view in its recoil is put away before it lets the view down.
  if (auto* look = view->get_component<MouseLook>()) look->set_kick(0);
  hidden_were_active_.clear();
  for (const rt::Ref<rt::Object>& o : hide) {
    hidden_were_active_.push_back(o && o->active_self());
    if (o) o->set_active(false);
  }
  if (mask) mask->set_active(true);
  if (rt::time_scale() < 1) rt::set_time_scale(1);
  look_.show(button, true);
  glass();
}

void Binoculars::lower() {
  if (!up_) return;
  up_ = false;
  if (rt::Camera* cam = camera()) cam->field_of_view = fov_before_;
  if (mask) mask->set_active(false);
  // Last put away, first back: a sight that puts controls away itself as it comes back (the
  // scope) finds them as they were when it went.
  for (size_t i = std::min(hide.size(), hidden_were_active_.size()); i-- > 0;)
    if (hide[i]) hide[i]->set_active(hidden_were_active_[i]);
  look_.show(button, false);
}

// Up, the glasses see what the narrowed view shows: half its width either side. Down, a glance
// through them takes in `halfAngle`.
float Binoculars::field_half_angle() const {
  const rt::Camera* cam = up_ ? camera() : nullptr;
  if (!cam) return halfAngle;
  const float half_height = std::tan(zoomFov * 0.5f * rt::kDeg2Rad);
  return std::atan(half_height * cam->aspect()) * rt::kRad2Deg;
}

bool Binoculars::in_sight(const rt::Object& animal) const {
  const rt::Transform& eyes = view->transform();
  const rt::Vec3 at = animal.transform().position() + rt::Vec3(0, kAimHeight_m, 0);
  const rt::Vec3 to = at - eyes.position();
  const float d = rt::length(to);
  if (d > reach || d < 0.01f) return false;
  if (rt::dot(rt::normalized(to), eyes.forward()) < std::cos(field_half_angle() * rt::kDeg2Rad))
    return false;
  const auto hit = rt::raycast(eyes.position(), to, d);
  return !hit || hit->distance >= d - 1.0f || is_game(hit->object);
}

int Binoculars::glass() {
  if (!view) return 0;
  const double until = rt::time() + markSeconds;
  int found = 0;
  for (const char* tag : kGameTags) {
    for (rt::Object* animal : rt::find_all_with_tag(tag)) {
      if (!in_sight(*animal)) continue;
      auto it = std::find_if(spotted_.begin(), spotted_.end(),
                             [&](const Spotted& s) { return s.animal == animal; });
      if (it == spotted_.end())
        spotted_.push_back({animal, until});
      else
        it->until = until;
      ++found;
    }
  }
  return found;
}

int Binoculars::marked() const {
  return static_cast<int>(spotted_.size());
}

bool Binoculars::is_marked(const rt::Object& animal) const {
  return std::any_of(spotted_.begin(), spotted_.end(),
                     [&](const Spotted& s) { return s.animal.get() == &animal; });
}

void Binoculars::forget_expired() {
  const double now = rt::time();
  std::erase_if(spotted_, [&](const Spotted& s) {
    if (s.animal && s.until > now) return false;
    if (s.animal) mark_on_map(*s.animal, false);
    return true;
  });
}

// The map's own step paints its icons white each frame, and the gun's zoom sets the view's field
// each frame; this runs after both.
void Binoculars::on_late_frame() {
  if (up_)
    if (rt::Camera* cam = camera()) cam->field_of_view = zoomFov;
  for (const Spotted& s : spotted_)
    if (s.animal) mark_on_map(*s.animal, true);
}

void Binoculars::mark_on_map(rt::Object& animal, bool on) const {
  const MapMarker* marker = animal.get_component<MapMarker>();
  rt::ui::Image* icon = marker ? marker->MarkerImage() : nullptr;
  if (!icon) return;
  if (on) icon->color = kSpottedColour;
  const float size = marker->markerSize * (on ? kMapGrowth : 1.0f);
  if (auto* rect = icon->object().get_component<rt::ui::RectTransform>())
    rect->size_delta = rt::Vec2(size, size);
}

// The player is switched off (the bullet camera, the mission's end): the glasses come down.
void Binoculars::on_disable() {
  lower();
  for (const Spotted& s : spotted_)
    if (s.animal) mark_on_map(*s.animal, false);
  spotted_.clear();
}

void Binoculars::on_gui() {
  const rt::Camera* camera = rt::main_camera();
  if (!camera || !ring) return;
  const rt::Vec2 screen = rt::input::screen_size();
  const float w = ringPixels * screen.x / 1280;
  for (const Spotted& s : spotted_) {
    if (!s.animal) continue;
    const rt::Vec3 at = s.animal->transform().position() + rt::Vec3(0, kAimHeight_m, 0);
    if (rt::dot(at - camera->transform().position(), camera->transform().forward()) <= 0) continue;
    const rt::Vec3 p = camera->world_to_screen_point(at);
    if (p.x < 0 || p.x >= screen.x || p.y < 0 || p.y >= screen.y) continue;
    rt::gui_draw_texture(rt::Rect{p.x - w / 2, screen.y - p.y - w / 2, w, w}, ring.get());
  }
}

}  // namespace game
