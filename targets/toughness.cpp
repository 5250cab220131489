#include "targets/toughness.h"

namespace game {

void Toughness::describe(rt::TypeBuilder<Toughness>& t) {
  t.field("tags", &Toughness::tags).field("hitPoints", &Toughness::hitPoints);
}

void Toughness::on_enable() {
  current_ = this;
}

void Toughness::on_disable() {
  if (current_ == this) current_.reset();
}

std::optional<int> Toughness::hit_points_of(std::string_view tag) {
  const Toughness* t = current_.get();
  if (!t || !t->is_active_and_enabled()) return std::nullopt;
  for (size_t i = 0; i < t->tags.size() && i < t->hitPoints.size(); ++i)
    if (t->tags[i] == tag) return t->hitPoints[i];
  return std::nullopt;
}

}  // namespace game
