#pragma once
// The star rating of a cleared mission: the first star for the clear itself, the second and third
// for the mission's own two challenges (no animal escaped, a time, head shots), each with the line
// the reward screen shows for it.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game::stars {

// A challenge a mission sets for its second or third star.
enum class Challenge {
  kNoEscape,   // no animal reached an escape zone
  kWithin,     // cleared within `value` seconds of game time after the objective
  kHeadShots,  // at least `value` kills through a head receiver
};

struct Rule {
  Challenge challenge = Challenge::kWithin;
  int value = 0;
};

// How the mission went, as the reward screen sees it.
struct HuntRecord {
  int escaped = 0;     // animals that reached an escape zone
  int head_kills = 0;  // kills through a head receiver
  double seconds = 0;  // game time from the objective to the last target
};

struct Rating {
  int stars = 1;                       // 1 to 3
  std::array<bool, 3> earned{};        // per star
  std::array<std::string, 3> reasons;  // the line shown beside each star
};

// The challenge named in content ("noescape", "within", "heads"), or none for another word.
std::optional<Challenge> parse_challenge(std::string_view name);
// The line that names a challenge: "No animal escaped", "Cleared within 90 s", "2 head shots".
std::string describe(const Rule& rule);
bool met(const Rule& rule, const HuntRecord& record);
// Every cleared mission earns the first star; the second and third follow their rules alone,
// so the third can be earned without the second.
Rating rate(const Rule& second, const Rule& third, const HuntRecord& record);

}  // namespace game::stars
