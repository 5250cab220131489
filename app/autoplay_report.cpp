/*
 * Turns autoplay reports into the lines that get printed. Both line builders go through format,
 * and the summary takes its cleared count from missions_cleared while adding up the other figures
 * itself.
 */
#include "app/autoplay_report.h"

#include <cstdio>
#include <set>
#include <utility>

namespace app {
namespace {

std::string format(const char* pattern, auto... values) {
  // Holds 255 characters and the terminator; snprintf cuts anything longer. The values must match
  // the pattern's specifiers in number and type.
  char line[256];
  std::snprintf(line, sizeof line, pattern, values...);
  return line;
}

}  // namespace

std::string mission_line(const MissionReport& r) {
  return format(
      "autoplay: %s:%d %s kills=%d head=%d coins=%d game_s=%.2f play_s=%.2f real_s=%.2f stars=%d",
      r.elite ? "elite" : "ordinary", r.index, r.cleared ? "cleared" : "failed", r.kills,
      r.head_kills, r.coins, r.game_s, r.play_s, r.real_s, r.stars);
}

int missions_cleared(const std::vector<MissionReport>& reports) {
  // Keyed by track and index, so ordinary:0 and elite:0 stay apart. A mission failed twice and
  // then cleared twice counts once here, while summary_line counts two failed attempts.
  std::set<std::pair<bool, int>> cleared;
  for (const MissionReport& r : reports)
    if (r.cleared) cleared.insert({r.elite, r.index});
  return static_cast<int>(cleared.size());
}

std::string summary_line(const std::vector<MissionReport>& reports, int missions, double real_s) {
  int failed = 0, kills = 0, head = 0, coins = 0, stars = 0;
  double game_s = 0, play_s = 0;
  for (const MissionReport& r : reports) {
    failed += r.cleared ? 0 : 1;
    kills += r.kills;
    head += r.head_kills;
    coins += r.coins;
    game_s += r.game_s;
    play_s += r.play_s;
    stars += r.stars;
  }
  return format(
      "autoplay: %d of %d missions cleared failed_attempts=%d kills=%d head=%d coins=%d "
      "game_s=%.2f play_s=%.2f real_s=%.2f stars=%d",
      missions_cleared(reports), missions, failed, kills, head, coins, game_s, play_s, real_s,
      stars);
}

}  // namespace app
