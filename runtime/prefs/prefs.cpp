#include "runtime/prefs/prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "runtime/core/log.h"
#include "runtime/core/regular_file.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// In a browser the saved file lives in memory until the page copies it to its storage (IndexedDB,
// tools/web/page/pre.js); elsewhere the renamed file is already on disk.
EM_JS(void, persist_saved_files, (), {
  if (Module.tundraPersist) Module.tundraPersist();
});
#else
static void persist_saved_files() {}
#endif

namespace rt {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, int, std::less<>>;

constexpr const char* kTag = "prefs";

Prefs* g_prefs = nullptr;

std::string errno_text(int error) {
  return std::strerror(error);
}

// The value as a 32-bit integer, or nothing when it is not an integer or out of range.
std::optional<int> to_int32(const nlohmann::json& value) {
  constexpr int64_t kMin = std::numeric_limits<int>::min();
  constexpr int64_t kMax = std::numeric_limits<int>::max();
  if (value.is_number_unsigned()) {
    uint64_t v = value.get<uint64_t>();
    if (v > static_cast<uint64_t>(kMax)) return std::nullopt;
    return static_cast<int>(v);
  }
  if (!value.is_number_integer()) return std::nullopt;
  int64_t v = value.get<int64_t>();
  if (v < kMin || v > kMax) return std::nullopt;
  return static_cast<int>(v);
}

// `key` as a JSON string, so a key with a line break in it cannot split the error line.
std::string quoted(const std::string& key) {
  return nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A parser callback that notes the first key the top-level object holds twice (JSON lets the last
// one win).
nlohmann::json::parser_callback_t note_repeated_key(std::optional<std::string>& repeated) {
  return [&repeated, seen = std::set<std::string>()](int depth, nlohmann::json::parse_event_t event,
                                                     nlohmann::json& parsed) mutable {
    if (event == nlohmann::json::parse_event_t::key && depth == 1 && !repeated &&
        !seen.insert(parsed.get<std::string>()).second)
      repeated = parsed.get<std::string>();
    return true;
  };
}

// Parses the file's text into `out`; returns why it is damaged, or an empty string when it is good.
// `repeated` gets the first key given twice.
std::string parse_values(const std::string& text, Values& out,
                         std::optional<std::string>& repeated) {
  nlohmann::json doc = nlohmann::json::parse(text, note_repeated_key(repeated), false);
  if (doc.is_discarded()) return "not valid JSON";
  if (!doc.is_object()) return "not a JSON object";
  for (const auto& [key, value] : doc.items()) {
    std::optional<int> v = to_int32(value);
    if (!v) return "the value of " + quoted(key) + " is not a 32-bit integer";
    out.emplace(key, *v);
  }
  return {};
}

std::string serialize(const Values& values) {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values)
    doc[key] = value;
  // Keys that are not valid UTF-8 are written with replacement characters instead of failing.
  return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string utc_stamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
  return text;
}

// A name beside `path` that no file has yet, so keeping a file aside never overwrites an older one.
std::string free_damaged_name(const std::string& path) {
  std::string base = path + ".damaged-" + utc_stamp();
  std::string name = base;
  std::error_code ec;
  for (int counter = 2; fs::exists(fs::symlink_status(name, ec)); ++counter)
    name = base + "-" + std::to_string(counter);
  return name;
}

// `path` with a symbolic link at it resolved to the file it names (which need not exist yet).
std::string resolve_link(const std::string& path) {
  std::error_code ec;
  if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
  const fs::path target = fs::weakly_canonical(path, ec);
  return ec ? path : target.string();
}

fs::path folder_of(const std::string& path) {
  fs::path folder = fs::path(path).parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

bool write_all(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Writes `bytes` to `tmp` and flushes them to disk; returns the failure, or an empty string.
std::string write_synced(const std::string& tmp, const std::string& bytes) {
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot create " + tmp + ": " + errno_text(errno);
  std::string error;
  if (!write_all(fd, bytes)) {
    error = "cannot write " + tmp + ": " + errno_text(errno);
  } else if (::fsync(fd) != 0) {
    error = "cannot flush " + tmp + ": " + errno_text(errno);
  }
  if (::close(fd) != 0 && error.empty()) error = "cannot close " + tmp + ": " + errno_text(errno);
  return error;
}

// Flushes the folder entry so the rename itself survives a power cut.
std::string sync_folder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return "cannot open folder " + folder.string() + ": " + errno_text(errno);
  std::string error;
  // Some file systems cannot fsync a folder (EINVAL); the rename is done all the same.
  if (::fsync(fd) != 0 && errno != EINVAL)
    error = "cannot flush folder " + folder.string() + ": " + errno_text(errno);
  ::close(fd);
  return error;
}

// Replaces the file at `path` with `bytes` atomically; returns the failure, or an empty string.
std::string replace_file(const std::string& path, const std::string& bytes) {
  fs::path folder = folder_of(path);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return "cannot create folder " + folder.string() + ": " + ec.message();
  std::string tmp = path + ".tmp";
  std::string error = write_synced(tmp, bytes);
  if (error.empty() && std::rename(tmp.c_str(), path.c_str()) != 0)
    error = "cannot rename " + tmp + " to " + path + ": " + errno_text(errno);
  if (!error.empty()) {
    ::unlink(tmp.c_str());
    return error;
  }
  return sync_folder(folder);
}

}  // namespace

Prefs::Prefs(std::string path) : path_(std::move(path)), file_(resolve_link(path_)) {
  load();
}

void Prefs::load() {
  const RegularFileRead file = read_regular_file(file_, kMaxBytes);
  switch (file.status) {
    case RegularFileRead::Status::kMissing:
      log_info(kTag, "no store at " + path_ + " yet; starting empty");
      return;
    case RegularFileRead::Status::kTooLarge:
      return refuse(file.error);
    case RegularFileRead::Status::kRefused:
      // Only a regular file that cannot be read is kept aside; anything else is not ours.
      if (!non_regular_kind(file_).empty()) return refuse(file.error);
      return keep_aside("it " + file.error);
    case RegularFileRead::Status::kOk:
      break;
  }
  std::optional<std::string> repeated;
  std::string damage = parse_values(file.bytes, values_, repeated);
  if (!damage.empty()) return keep_aside(damage);
  if (repeated)
    log_warning(kTag, "store " + path_ + " holds " + quoted(std::as_const(*repeated)) +
                          " more than once; the last value counts");
  log_info(kTag, "loaded " + std::to_string(values_.size()) + " values from " + path_);
}

void Prefs::refuse(std::string_view reason) {
  refused_ = "store " + path_ + " " + std::string(reason) + "; not using it (name a store file)";
  log_error(kTag, refused_);
}

void Prefs::keep_aside(std::string_view reason) {
  values_.clear();
  std::string aside = free_damaged_name(file_);
  std::string message = "store " + path_ + " is damaged: " + std::string(reason) + "; ";
  if (std::rename(file_.c_str(), aside.c_str()) == 0) {
    message += "kept it aside as " + aside + " and starting empty";
  } else {
    message += "could not keep it aside as " + aside + " (" + errno_text(errno) +
               "); starting empty, and the next save replaces it";
  }
  log_error(kTag, message);
}

int Prefs::get_int(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void Prefs::set_int(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    it->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
}

bool Prefs::has_key(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void Prefs::delete_key(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void Prefs::delete_all() {
  values_.clear();
}

bool Prefs::save() {
  if (!refused_.empty()) {
    ++failed_saves_;
    save_error_ = refused_;
    return false;
  }
  const std::string kind = non_regular_kind(file_);
  std::string error = kind.empty() ? replace_file(file_, serialize(values_))
                                   : file_ + " is " + kind + ", not a store file; left as it is";
  if (error.empty()) {
    failed_saves_ = 0;
    persist_saved_files();
    return true;
  }
  ++failed_saves_;
  save_error_ = error;
  log_error(kTag, "cannot save " + path_ + ": " + error);
  return false;
}

std::string default_prefs_path() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home && data_home[0] == '/') return std::string(data_home) + "/tundra/prefs.json";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/tundra/prefs.json";
  return "prefs.json";
}

void set_prefs(Prefs* store) {
  g_prefs = store;
}

Prefs& prefs() {
  assert(g_prefs && "no preference store installed: call rt::set_prefs() at start");
  return *g_prefs;
}

bool has_prefs() {
  return g_prefs != nullptr;
}

}  // namespace rt
