// Any bytes as the preference store's file. A store that loads must save and read back the same
// values; one that does not must keep the file aside, log one error line and start empty.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/core/log.h"
#include "runtime/prefs/prefs.h"
#include "tests/fuzz/fuzz_report.h"

namespace {

namespace fs = std::filesystem;

// A folder of this process, in memory where /dev/shm exists (a save flushes to disk), emptied after
// every input so kept-aside files do not pile up.
struct Folder {
  fs::path root;
  std::string store;
  std::string copy;
};

fs::path make_root() {
  const fs::path shm = "/dev/shm";
  std::error_code ec;
  const fs::path base = fs::is_directory(shm, ec) ? shm : fs::temp_directory_path();
  std::string pattern = (base / "tundra-fuzz-prefs-XXXXXX").string();
  if (!mkdtemp(pattern.data())) fuzz::fail("fuzz_prefs", "cannot make a temporary folder");
  return pattern;
}

const Folder& folder() {
  static const Folder f = [] {
    Folder made;
    made.root = make_root();
    made.store = (made.root / "prefs.json").string();
    made.copy = (made.root / "copy.json").string();
    return made;
  }();
  return f;
}

void remove_folder() {
  std::error_code ec;
  fs::remove_all(folder().root, ec);
}

[[noreturn]] void fail(const char* what) {
  fuzz::fail("fuzz_prefs", what);
}

void write_file(const std::string& path, const uint8_t* data, size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) fail("cannot write the input file");
  for (size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) fail("cannot write the input file");
    done += static_cast<size_t>(n);
  }
  ::close(fd);
}

void empty_folder() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder().root, ec))
    fs::remove(entry.path(), ec);
}

int error_lines(const rt::LogCapture& capture) {
  int errors = 0;
  for (const std::string& line : capture.lines()) {
    if (line.find("[prefs] error:") == std::string::npos) continue;
    if (line.find_first_of("\n\r") != std::string::npos) fail("an error line is not one line");
    ++errors;
  }
  return errors;
}

std::string read_file(const fs::path& path) {
  std::string bytes;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail("cannot read a file of the folder");
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
    bytes.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  return bytes;
}

// A damaged store is gone from its place and kept, byte for byte, under one other name.
void check_kept_aside(const uint8_t* data, size_t size) {
  if (fs::exists(folder().store)) fail("a damaged store was not moved aside");
  int kept = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder().root, ec)) {
    ++kept;
    if (read_file(entry.path()) != std::string(reinterpret_cast<const char*>(data), size))
      fail("the kept-aside file differs from the damaged store");
  }
  if (kept != 1) fail("a damaged store was not kept aside under exactly one name");
}

// What the loaded store holds survives a save into a fresh file and a second load.
void check_round_trip(const rt::Prefs& loaded) {
  {
    rt::Prefs copy(folder().copy);
    for (const auto& [key, value] : loaded.values())
      copy.set_int(key, value);
    if (!copy.save()) fail("saving the copy failed");
  }
  rt::LogCapture capture;
  const rt::Prefs reread(folder().copy);
  if (error_lines(capture) != 0) fail("the saved copy does not load");
  if (reread.values() != loaded.values()) fail("the saved copy holds other values");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::start_quietly();
  folder();
  std::atexit(remove_folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  write_file(folder().store, data, size);
  {
    rt::LogCapture capture;
    const rt::Prefs store(folder().store);
    const int errors = error_lines(capture);
    if (errors > 1) fail("one load logged more than one error line");
    if (errors == 1) {
      if (!store.values().empty()) fail("a damaged store did not start empty");
      check_kept_aside(data, size);
    } else {
      check_round_trip(store);
    }
  }
  empty_folder();
  return 0;
}
