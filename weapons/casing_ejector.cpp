/*
 * Keeps a pool of casings for a gun. Each shot picks one, poses it at the port with a slightly
 * varied roll, direction, speed and spin, and hands it to Casing, which moves it from then on and
 * turns it inactive when its time is up, making it free for reuse.
 */
#include "weapons/casing_ejector.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/engine.h"

namespace game {

void CasingEjector::describe(rt::TypeBuilder<CasingEjector>& t) {
  t.field("casing", &CasingEjector::casing)
      .field("most", &CasingEjector::most)
      .field("speed", &CasingEjector::speed)
      .field("spin_dps", &CasingEjector::spin_dps);
}

void CasingEjector::on_start() {
  ground_ = rt::find_of_type<rt::TerrainCollider>();
}

void CasingEjector::on_destroy() {
  for (const rt::Ref<rt::Object>& c : casings_)
    if (c) rt::destroy(c.get());
  casings_.clear();
}

void CasingEjector::eject() {
  Casing* c = next_casing();
  if (!c) return;
  const rt::Transform& port = transform();
  // Lying in the gun as a round does: along the bore, which is the port's parent's forward.
  const rt::Object* model = object().parent();
  const rt::Quat along_bore = model ? model->transform().rotation() : port.rotation();
  c->transform().set_position(port.position());
  c->transform().set_rotation(along_bore * rt::euler(0, 0, 360 * vary(1)));
  const rt::Vec3 out = rt::normalized(port.forward() + port.right() * (0.3f * vary(2) - 0.15f) +
                                      port.up() * (0.3f * vary(3) - 0.15f));
  // Square to both the flight and the bore, so the casing turns end over end; thrown along the
  // bore this is near zero, and the port's up stands in.
  const rt::Vec3 tumble = rt::cross(out, along_bore * rt::vec3::forward);
  c->throw_from_port(out * speed * (0.85f + 0.3f * vary(4)),
                     rt::length(tumble) > 1e-3f ? tumble : port.up(),
                     spin_dps * (0.7f + 0.6f * vary(5)), ground_.get());
  // Counted last, so the vary calls above share one count and differ by salt alone.
  ++thrown_;
}

int CasingEjector::out() const {
  return static_cast<int>(std::count_if(casings_.begin(), casings_.end(),
                                        [](const auto& c) { return c && c->active_self(); }));
}

Casing* CasingEjector::next_casing() {
  if (!casing || most <= 0) return nullptr;
  // Empty references go first, as the search below dereferences each entry.
  std::erase_if(casings_, [](const rt::Ref<rt::Object>& c) { return !c; });
  auto idle = std::find_if(casings_.begin(), casings_.end(),
                           [](const rt::Ref<rt::Object>& c) { return !c->active_self(); });
  rt::Object* o = nullptr;
  if (idle != casings_.end()) {
    o = idle->get();
    // Removed here and pushed at the back below, which keeps the list in throw order.
    casings_.erase(idle);
  } else if (static_cast<int>(casings_.size()) >= most) {
    o = casings_.front().get();  // every one is out: the oldest goes again
    casings_.erase(casings_.begin());
  } else {
    o = rt::spawn(*casing);
  }
  if (!o) return nullptr;
  casings_.push_back(o);
  o->set_active(true);
  return o->get_component<Casing>();
}

float CasingEjector::vary(int salt) const {
  const float s = std::sin(static_cast<float>(thrown_) * 12.9898f + salt * 78.233f) * 43758.547f;
  // floor rounds down, so negatives stay in range too: -2.3 gives 0.7.
  return s - std::floor(s);
}

}  // namespace game
