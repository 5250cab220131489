#pragma once
// A screen's button commands as one table: each command string with the member that handles it, in
// the order the screen tests them. The same table drives the dispatch and tells the content loader
// which strings the screen's buttons may send (TypeBuilder::commands), so a button whose command
// its target does not handle is refused with the content instead of doing nothing when pressed.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

template <class T>
struct Command {
  std::string_view name;
  void (T::*handle)();
};

// Runs the handler of every entry named `command`, in table order (a command may be listed more
// than once). False when no entry has that name.
template <class T>
bool dispatch_command(T& self, std::span<const Command<T>> table, std::string_view command) {
  bool found = false;
  for (const Command<T>& c : table) {
    if (c.name != command) continue;
    (self.*c.handle)();
    found = true;
  }
  return found;
}

// The table's command strings, each once, in table order.
template <class T>
std::vector<std::string> command_names(std::span<const Command<T>> table) {
  std::vector<std::string> names;
  for (const Command<T>& c : table) {
    bool seen = false;
    for (const std::string& n : names)
      seen = seen || n == c.name;
    if (!seen) names.emplace_back(c.name);
  }
  return names;
}

}  // namespace rt
