/*
 * Answers lookups of hit points by species tag from the Toughness enabled last. Enabling one puts
 * it in the static current_, which both lookups read; they return nullopt when there is none, when
 * it is inactive or when the tag has no figure.
 */
#include "targets/toughness.h"

#include <string>

namespace game {

void Toughness::describe(rt::TypeBuilder<Toughness>& t) {
  t.field("tags", &Toughness::tags)
      .field("hitPoints", &Toughness::hitPoints)
      .field("headHitPoints", &Toughness::headHitPoints)
      .check([](const Toughness& t) -> std::string {
        // Each species' hit points stand at its tag's place: a list longer than the other would
        // leave a species at the hit points it came with, or a figure that belongs to nobody.
        if (t.tags.size() != t.hitPoints.size())
          return "tags and hitPoints differ in length (" + std::to_string(t.tags.size()) +
                 " tags, " + std::to_string(t.hitPoints.size()) +
                 " hit points): each tag needs its hit points at the same place";
        if (!t.headHitPoints.empty() && t.headHitPoints.size() != t.tags.size())
          return "tags and headHitPoints differ in length (" + std::to_string(t.tags.size()) +
                 " tags, " + std::to_string(t.headHitPoints.size()) +
                 " head hit points): give each tag its head's hit points (0: as it is), or none";
        return {};
      });
}

void Toughness::on_enable() {
  current_ = this;
}

void Toughness::on_disable() {
  // A second Toughness may have been enabled since and taken current_; clearing without this
  // comparison would drop its figures.
  if (current_ == this) current_.reset();
}

std::optional<int> Toughness::hit_points_of(std::string_view tag) {
  const Toughness* t = current_.get();
  if (!t || !t->is_active_and_enabled()) return std::nullopt;
  // The second bound keeps the index inside hitPoints if the lists differ in length. A tag listed
  // twice gives its first figure.
  for (size_t i = 0; i < t->tags.size() && i < t->hitPoints.size(); ++i)
    if (t->tags[i] == tag) return t->hitPoints[i];
  return std::nullopt;
}

std::optional<int> Toughness::head_hit_points_of(std::string_view tag) {
  const Toughness* t = current_.get();
  if (!t || !t->is_active_and_enabled()) return std::nullopt;
  // A 0 does not end the search: tags Lion, Lion with head points 0, 1500 give 1500.
  for (size_t i = 0; i < t->tags.size() && i < t->headHitPoints.size(); ++i)
    if (t->tags[i] == tag && t->headHitPoints[i] > 0) return t->headHitPoints[i];
  return std::nullopt;
}

}  // namespace game
