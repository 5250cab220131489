#pragma once
// The autoplay's figures: one line per mission played and a summary, printed to stdout in a
// stable form that tests and CI read (docs/command-line.md shows it).

#include <string>
#include <vector>

namespace app {

// One attempt at one mission, from its scene's start to its reward screen or its failure.
struct MissionReport {
  bool elite = false;
  int index = 0;  // from 0 within the track, as --mission counts
  bool cleared = false;
  int kills = 0;
  int head_kills = 0;
  int coins = 0;  // earned during the attempt: kills and the clear reward
  double game_s = 0;
  // Seconds a person at the screen spends: unscaled frame time from "Go hunting" to the reward or
  // the failure (slow motion while aiming and the bullet camera stretch it beyond game_s).
  double play_s = 0;
  double real_s = 0;
  int stars = 0;  // the reward screen's rating of a cleared attempt, 1 to 3; 0 when failed
};

// "autoplay: ordinary:0 cleared kills=3 head=0 coins=250 game_s=21.40 play_s=30.12 real_s=0.52
// stars=2"
std::string mission_line(const MissionReport& r);
// "autoplay: 24 of 24 missions cleared failed_attempts=0 kills=... head=... coins=...
// game_s=... play_s=... real_s=... stars=..." (the figures summed over every attempt, real_s the
// whole run's); `missions` is the number of missions the run set out to clear.
std::string summary_line(const std::vector<MissionReport>& reports, int missions, double real_s);
// The missions cleared at least once.
int missions_cleared(const std::vector<MissionReport>& reports);

}  // namespace app
