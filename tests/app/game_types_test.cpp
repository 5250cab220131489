// The game's component classes as content sees them.

#include <gtest/gtest.h>

#include <string>

#include "app/game_types.h"
#include "runtime/core/fields.h"

namespace {

// A method that takes a string is a screen's command method: it declares the commands it handles,
// so --check-content can refuse a button that sends any other (a new screen without its table
// would take every typo silently).
TEST(GameTypes, EveryCommandMethodDeclaresItsCommands) {
  register_game_types();
  int command_methods = 0;
  for (const rt::TypeInfo* type : rt::TypeRegistry::get().all()) {
    for (const rt::MethodInfo& m : type->methods) {
      if (m.arg != rt::MethodInfo::Arg::kString) continue;
      ++command_methods;
      EXPECT_FALSE(m.commands.empty()) << type->name << "." << m.name;
    }
  }
  EXPECT_GT(command_methods, 0);
}

}  // namespace
