#include "targets/toughness.h"

#include <string>

namespace game {

void Toughness::describe(rt::TypeBuilder<Toughness>& t) {
  t.field("tags", &Toughness::tags)
      .field("hitPoints", &Toughness::hitPoints)
      .check([](const Toughness& t) -> std::string {
        // Each species' hit points stand at its tag's place: a list longer than the other would
        // leave a species at the hit points it came with, or a figure that belongs to nobody.
        if (t.tags.size() == t.hitPoints.size()) return {};
        return "tags and hitPoints differ in length (" + std::to_string(t.tags.size()) + " tags, " +
               std::to_string(t.hitPoints.size()) +
               " hit points): each tag needs its "
               "hit points at the same place";
      });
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
