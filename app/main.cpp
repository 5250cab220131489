// tundra: parses the command line, then runs the game, validates content or prints the usage.

#include <cstdio>
#include <string>
#include <vector>

#include "app/exit_codes.h"
#include "app/game_session.h"
#include "app/layout_check.h"
#include "app/options.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  app::Options options;
  std::string error;
  if (!app::parse_options(args, options, error)) {
    app::report_bad_input(error);
    return app::kExitBadInput;
  }
  if (options.help) {
    std::fputs(app::usage_text().c_str(), stdout);
    return app::kExitOk;
  }
  if (options.check_content) return app::check_all_content();
  if (options.check_layout) return app::check_all_layouts();
  return app::run_game(options);
}
