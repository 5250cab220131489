#pragma once
// The preference store: the game's saved progress as named 32-bit integers in one JSON file.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace rt {

// Named 32-bit integers that outlive the process, kept in a JSON object file (one key per line).
// Keys are case-sensitive UTF-8 text. A save is atomic: a kill at any instant leaves either the
// old file or the new one on disk, never a mix.
class Prefs {
 public:
  // Opens the store at `path` and reads it if it exists. A file that cannot be read or is not a
  // JSON object of 32-bit integers is kept aside as "<path>.damaged-<UTC yyyymmdd-hhmmss>" (a
  // "-2", "-3"... suffix when that name is taken), one error line names both paths, and the store
  // starts empty. A missing file is an empty store and no error. Only a regular file is read or
  // replaced (a symbolic link to one is followed and the link kept): anything else at `path` (a
  // directory, a FIFO, a device) or a file past kMaxBytes is refused with one error line and left
  // as it is; refused() then says why, and the store never saves.
  explicit Prefs(std::string path);

  // The largest store file read: thousands of times what the game's progress takes.
  static constexpr size_t kMaxBytes = 1 << 20;

  // The stored value, or 0 for a key never written (the game reads absent progress as zero).
  int get_int(std::string_view key) const;
  // Changes the value in memory only; save() makes it durable.
  void set_int(std::string_view key, int value);
  // Whether the key was written (a stored 0 counts).
  bool has_key(std::string_view key) const;
  void delete_key(std::string_view key);
  void delete_all();

  // Makes every write so far durable: writes "<path>.tmp", fsyncs it, renames it over the file and
  // fsyncs the folder (created when missing). On failure logs one line, returns false and keeps the
  // values in memory for a later try.
  bool save();
  // How many saves in a row have failed (0 after a save that worked), and why the last one did.
  int failed_saves() const { return failed_saves_; }
  const std::string& save_error() const { return save_error_; }

  // Where the store lives (shown in logs and the state dump).
  const std::string& path() const { return path_; }
  // Empty when the store opened; otherwise the error line that refused what stands at the path.
  const std::string& refused() const { return refused_; }
  // Every value in key order, for the state dump.
  const std::map<std::string, int, std::less<>>& values() const { return values_; }

 private:
  void load();
  void keep_aside(std::string_view reason);
  void refuse(std::string_view reason);

  std::string path_;
  // The file itself: `path_` with a symbolic link resolved, so saves replace the file, not the
  // link.
  std::string file_;
  std::string refused_;
  int failed_saves_ = 0;
  std::string save_error_;
  std::map<std::string, int, std::less<>> values_;
};

// The default location: $XDG_DATA_HOME/tundra/prefs.json, else $HOME/.local/share/tundra/prefs.json
// (a relative or empty $XDG_DATA_HOME is ignored; with no $HOME either, "prefs.json" in the current
// folder).
std::string default_prefs_path();

// Installs the store the game reads and writes (the application sets it at start; tests set their
// own). Null uninstalls it. The caller keeps ownership.
void set_prefs(Prefs* store);
// The installed store; asserts that one is installed.
Prefs& prefs();
// Whether a store is installed (for code that can run without one, such as tools).
bool has_prefs();

}  // namespace rt
