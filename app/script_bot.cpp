/*
 * Lets the bot play one mission as a single script line. Parsing settles only whether the human
 * limits apply; the action builds a driver on the running script's context, plays one attempt and
 * turns the way it ended into a step outcome.
 */
#include "app/script_bot.h"

#include <cstdio>
#include <string>

#include "app/autoplay_driver.h"
#include "app/autoplay_mission.h"
#include "app/autoplay_report.h"
#include "missions/game_manager.h"
#include "runtime/core/engine.h"

namespace app {
namespace {

bool parse_play_mission(const std::vector<std::string>& args, ScriptAction& action,
                        std::string& error) {
  if (args.size() > 1 || (args.size() == 1 && args[0] != "human")) {
    error = "expected nothing or human after the command";
    return false;
  }
  HumanLimits limits;
  // The check above leaves "human" as the one word that can be here, so a non-empty list is enough
  // to switch the limits on.
  limits.on = !args.empty();
  action = [limits](ScriptContext& c) {
    BotDriver driver(c);
    // A scene asked for is built in the next frame (the first one at the start).
    if (!driver.frame()) return StepOutcome::game_ended();
    if (!rt::find_of_type<game::GameManager>())
      return StepOutcome::expect_failed("expected a mission, found scene " +
                                        std::to_string(rt::Engine::get().scene_index()));
    const MissionAttempt attempt = play_mission(driver, kAttemptLimit_s, limits);
    // A game that ends mid-mission prints no report, while a stuck attempt prints its report first
    // and then fails the line.
    if (attempt.end == MissionEnd::kGameEnded) return StepOutcome::game_ended();
    std::printf("%s\n", mission_line(attempt.report).c_str());
    // Flushed so the report is out before later lines run, even when stdout is a buffered pipe or
    // file.
    std::fflush(stdout);
    if (attempt.end == MissionEnd::kStuck)
      return StepOutcome::expect_failed("the mission neither cleared nor failed within " +
                                        std::to_string(static_cast<int>(kAttemptLimit_s)) + " s");
    return StepOutcome::next();
  };
  return true;
}

}  // namespace

const std::vector<ScriptCommand>& bot_script_commands() {
  static const std::vector<ScriptCommand> table = {
      {"play-mission", "play-mission [human]", parse_play_mission},
  };
  return table;
}

}  // namespace app
