#include "animals/predator_warning.h"

#include <cctype>
#include <cmath>

#include "animals/attacking.h"
#include "missions/hunt_feed.h"
#include "runtime/core/engine.h"
#include "runtime/render/camera.h"
#include "runtime/ui/rect_transform.h"
#include "targets/contact_killers.h"

namespace game {
namespace {

constexpr float kLookEveryS = 0.25f;  // the attackers are looked over four times a second
constexpr float kCaughtRange = Attacking::kAttackDistance + 2;

std::string lower(std::string s) {
  for (char& c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// How far an attacker is from the spot it makes for (its stored distance is a fixed step old).
float distance_to_camp(const Attacking& a) {
  if (!a.path) return 1e9f;
  return rt::distance(a.path->transform().position(), a.transform().position());
}

// The attackers on active objects of the scene.
std::vector<Attacking*> attackers_in_play() {
  std::vector<Attacking*> out;
  for (Attacking* a : Attacking::existing())
    if (a->object().active_in_hierarchy()) out.push_back(a);
  return out;
}

}  // namespace

void PredatorWarning::describe(rt::TypeBuilder<PredatorWarning>& t) {
  t.field("banner", &PredatorWarning::banner)
      .field("arrow", &PredatorWarning::arrow)
      .field("failure_view", &PredatorWarning::failure_view)
      .field("reason", &PredatorWarning::reason)
      .field("warnDistance", &PredatorWarning::warnDistance)
      .field("edgeRadius", &PredatorWarning::edgeRadius);
}

void PredatorWarning::on_frame() {
  if ((until_look_s_ -= rt::unscaled_delta_time()) <= 0) {
    until_look_s_ = kLookEveryS;
    look_out();
  }
  // Once the mission has failed, the view turns to the predator itself: no banner or arrow.
  const bool failed = failure_view && failure_view->active_in_hierarchy();
  const Attacking* near = failed ? nullptr : threat_.get();
  if (banner) banner->set_active(near != nullptr);
  if (arrow) arrow->set_active(near != nullptr);
  if (near) point_arrow(near->object());
  if (!reason_written_ && failed) {
    reason_written_ = true;
    if (reason) reason->text = failure_reason();
  }
}

void PredatorWarning::look_out() {
  threat_ = {};
  float best = warnDistance;
  for (Attacking* a : attackers_in_play()) {
    const float d = distance_to_camp(*a);
    if (d > best) continue;
    best = d;
    threat_ = a;
  }
}

// At the screen's edge in the predator's direction; behind the hunter, the direction flips so the
// arrow still says which way to turn.
void PredatorWarning::point_arrow(const rt::Object& predator) {
  const rt::Camera* cam = rt::main_camera();
  auto* rect = arrow->get_component<rt::ui::RectTransform>();
  if (!cam || !rect) return;
  const rt::Vec3 v = cam->world_to_viewport_point(predator.transform().position());
  float x = v.x - 0.5f;
  float y = v.y - 0.5f;
  if (v.z < 0) {
    x = -x;
    y = -y;
  }
  const float len = std::sqrt(x * x + y * y);
  if (len < 1e-4f) {
    x = 0;
    y = 1;
  } else {
    x /= len;
    y /= len;
  }
  rect->anchored_position = {x * edgeRadius * 1.6f, y * edgeRadius};
  rect->rotation = std::atan2(-x, y) * 180.0f / 3.14159265f;  // the image points up
}

Attacking* PredatorWarning::culprit() {
  Attacking* nearest = nullptr;
  float best = kCaughtRange;
  for (Attacking* a : attackers_in_play()) {
    const float d = distance_to_camp(*a);
    if (d >= best) continue;
    best = d;
    nearest = a;
  }
  return nearest;
}

std::string PredatorWarning::failure_reason() {
  if (const Attacking* nearest = culprit())
    return "The " + lower(species_name(nearest->object().tag())) + " reached the camp";
  for (destroy* zone : rt::find_all_of_type<destroy>())
    if (zone->count >= zone->mycount) return "Too many animals got away";
  return "What you were guarding was destroyed";
}

}  // namespace game
