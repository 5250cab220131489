#include "player/binoculars.h"

#include <algorithm>
#include <cmath>

#include "minimap/map_marker.h"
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
      .method("glass", &Binoculars::glass_now);
}

void Binoculars::on_frame() {
  if (rt::input::button_down("Binoculars")) glass();
  forget_expired();
}

bool Binoculars::in_sight(const rt::Object& animal) const {
  const rt::Transform& eyes = view->transform();
  const rt::Vec3 at = animal.transform().position() + rt::Vec3(0, kAimHeight_m, 0);
  const rt::Vec3 to = at - eyes.position();
  const float d = rt::length(to);
  if (d > reach || d < 0.01f) return false;
  if (rt::dot(rt::normalized(to), eyes.forward()) < std::cos(halfAngle * rt::kDeg2Rad))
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

void Binoculars::forget_expired() {
  const double now = rt::time();
  std::erase_if(spotted_, [&](const Spotted& s) {
    if (s.animal && s.until > now) return false;
    if (s.animal) mark_on_map(*s.animal, false);
    return true;
  });
}

// The map's own step paints its icons white each frame; this runs after it.
void Binoculars::on_late_frame() {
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

void Binoculars::on_disable() {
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
