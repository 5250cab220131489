/*
 * Keeps a short memory of the animals the hunter has noticed and works the binoculars button by
 * touch. Each call to known() renews the memory from this frame's sightings, drops what has
 * expired and returns only the sightings still remembered; whether any are left also runs the
 * clock behind glassed_for(). want_glasses() spreads one tap over successive calls, so it must be
 * called again while it returns true, or the finger stays down.
 */
#include "app/autoplay_lookout.h"

#include <algorithm>
#include <cmath>

#include "animals/attacking.h"
#include "animals/predator_warning.h"
#include "player/binoculars.h"
#include "runtime/core/engine.h"
#include "runtime/render/camera.h"
#include "runtime/ui/virtual_button.h"
#include "targets/receivers.h"

namespace app {
namespace {

// How far a person picks game out on a phone's screen at the unzoomed view (a deer is then some
// six pixels tall on a 720-pixel screen); the zoom slider brings it nearer.
constexpr float kEyeMetres = 110;
constexpr float kUnzoomedFov = 60;
// Game this near is noticed wherever the hunter looks (heard, or caught at the edge of the eye).
constexpr float kNoticeMetres = 40;
// A tap on the Glass button, then time for the binoculars to come up or down before the next.
constexpr double kGlassTapGap_s = 0.5;

rt::ui::VirtualButton* glass_button(const rt::Object* controls) {
  if (!controls || !controls->active_in_hierarchy()) return nullptr;
  std::vector<rt::ui::VirtualButton*> all;
  controls->get_components_in_children(all);
  for (rt::ui::VirtualButton* b : all)
    if (b->is_active_and_enabled() && b->button_name == "Binoculars") return b;
  return nullptr;
}

}  // namespace

Lookout::Lookout(const rt::Object* player, const rt::Object* controls)
    : player_(const_cast<rt::Object*>(player)), controls_(const_cast<rt::Object*>(controls)) {}

game::Binoculars* Lookout::binoculars() const {
  return player_ ? player_->get_component<game::Binoculars>() : nullptr;
}

bool Lookout::glassing() const {
  const game::Binoculars* glasses = binoculars();
  return glasses && glasses->is_up();
}

bool Lookout::in_plain_sight(const Sighting& s, const rt::Transform& view) const {
  const rt::Camera* camera = view.object().get_component<rt::Camera>();
  const float fov = camera ? camera->field_of_view : kUnzoomedFov;
  const float aspect = camera ? camera->aspect() : 16.0f / 9;
  const rt::Vec3 to = s.centre - view.position();
  const float metres = rt::length(to);
  // The range grows as the view narrows: 110 m at 60 degrees, 330 m at 20. The floor of 1 keeps a
  // zero field of view out of the division.
  if (metres > kEyeMetres * kUnzoomedFov / std::max(fov, 1.0f)) return false;
  const float half_width = std::atan(std::tan(fov * 0.5f * rt::kDeg2Rad) * aspect) * rt::kRad2Deg;
  // Rounding can carry the dot product of two unit vectors just past 1, where acos gives NaN,
  // hence the clamp.
  const float off = std::acos(std::clamp(dot(rt::normalized(to), view.forward()), -1.0f, 1.0f));
  if (off * rt::kRad2Deg > half_width) return false;
  // Whatever the line meets first must belong to this animal; cover, another animal or no hit at
  // all counts as unseen.
  rt::Object* first = first_in_line(view.position(), s.centre);
  return first && &game::animal_or_self(*first) == s.animal.get();
}

// Keeps one entry per animal, and a renewal can only push its expiry later.
void Lookout::remember(const rt::Object& animal, double until) {
  auto it = std::find_if(known_.begin(), known_.end(),
                         [&](const Known& k) { return k.animal.get() == &animal; });
  if (it == known_.end())
    known_.push_back({const_cast<rt::Object*>(&animal), until});
  else
    it->until = std::max(it->until, until);
}

std::vector<Sighting> Lookout::known(std::vector<Sighting> all, const rt::Transform& view,
                                     double clock_s) {
  const game::Binoculars* glasses = binoculars();
  const game::PredatorWarning* lookout = rt::find_of_type<game::PredatorWarning>();
  const game::Attacking* threat = lookout ? lookout->threat() : nullptr;
  for (const Sighting& s : all) {
    if (!s.animal) continue;
    // A finite distance to a goal is enough, however far off or hidden the animal is.
    const bool pointed_out =
        (threat && &threat->object() == s.animal.get()) || std::isfinite(s.metres_to_goal);
    const bool near = distance(s.centre, view.position()) < kNoticeMetres;
    if (pointed_out || near || (glasses && glasses->is_marked(*s.animal)) ||
        in_plain_sight(s, view))
      remember(*s.animal, clock_s + kMemory_s);
  }
  // Expiry comes before the filter below, so a stale entry cannot let its animal through: one last
  // noticed at 100 s is dropped once the clock passes 108 s.
  std::erase_if(known_, [&](const Known& k) { return !k.animal || k.until < clock_s; });
  std::erase_if(all, [&](const Sighting& s) {
    return std::none_of(known_.begin(), known_.end(),
                        [&](const Known& k) { return k.animal == s.animal; });
  });
  // The clock starts on the first empty frame and is left alone on later ones, so it measures the
  // whole spell without game.
  if (!all.empty())
    glass_since_ = -1;
  else if (glass_since_ < 0)
    glass_since_ = clock_s;
  return all;
}

bool Lookout::want_glasses(bool up, double clock_s) {
  // Lifting comes before the state check, so the finger is released even if the binoculars already
  // stand as wanted.
  if (glass_.is_down()) {
    glass_.lift();
    tapped_ = clock_s;
    return true;
  }
  if (glassing() == up) return false;
  // The button toggles, so a second tap before the binoculars respond could undo the first. After
  // a lift at 10.0 s, no press comes before 10.5 s.
  if (tapped_ >= 0 && clock_s - tapped_ < kGlassTapGap_s) return true;
  const rt::ui::VirtualButton* button = glass_button(controls_.get());
  rt::Vec2 window;
  std::string why;
  if (!button || !element_window_point(button->object(), window, why)) return false;
  glass_.press(window);
  return true;
}

}  // namespace app
