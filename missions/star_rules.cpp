/*
 * Turns a mission's two challenge rules and its hunt record into a star rating. Words from content
 * become challenges through the parser; the rating then tests each rule and words its line
 * separately, so a line is filled in even for a star not earned.
 */
#include "missions/star_rules.h"

namespace game::stars {

std::optional<Challenge> parse_challenge(std::string_view name) {
  if (name == "noescape") return Challenge::kNoEscape;
  if (name == "within") return Challenge::kWithin;
  if (name == "heads") return Challenge::kHeadShots;
  return std::nullopt;
}

std::string describe(const Rule& rule) {
  switch (rule.challenge) {
    case Challenge::kNoEscape:
      return "No animal escaped";
    case Challenge::kWithin:
      return "Cleared within " + std::to_string(rule.value) + " s";
    case Challenge::kHeadShots:
      return rule.value == 1 ? "A head shot" : std::to_string(rule.value) + " head shots";
  }
  return {};
}

bool met(const Rule& rule, const HuntRecord& record) {
  switch (rule.challenge) {
    case Challenge::kNoEscape:
      return record.escaped == 0;
    case Challenge::kWithin:
      // The limit itself counts: with a value of 90, 90.0 seconds passes and 90.5 fails.
      return record.seconds <= rule.value;
    case Challenge::kHeadShots:
      return record.head_kills >= rule.value;
  }
  return false;
}

Rating rate(const Rule& second, const Rule& third, const HuntRecord& record) {
  Rating r;
  r.earned = {true, met(second, record), met(third, record)};
  r.reasons = {"Mission cleared", describe(second), describe(third)};
  // Missing the second rule but meeting the third gives 1 + 0 + 1 = 2 stars.
  r.stars = 1 + (r.earned[1] ? 1 : 0) + (r.earned[2] ? 1 : 0);
  return r;
}

}  // namespace game::stars
