#include "runtime/core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rt {
namespace {

std::string kind_of(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

RegularFileRead refused(std::string why,
                        RegularFileRead::Status status = RegularFileRead::Status::kRefused) {
  RegularFileRead read;
  read.status = status;
  read.error = std::move(why);
  return read;
}

std::string too_large(size_t max_bytes) {
  return "is larger than " + std::to_string(max_bytes) + " bytes";
}

// Reads the whole of `fd` into `bytes`, refusing past `max_bytes` (a file may grow after the
// size was checked).
std::string read_bounded(int fd, size_t max_bytes, std::string& bytes) {
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return {};
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::string("cannot be read: ") + std::strerror(errno);
    }
    if (bytes.size() + static_cast<size_t>(n) > max_bytes) return too_large(max_bytes);
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

// Reads the open file `fd` if it is a regular file within `max_bytes`.
RegularFileRead read_open_file(int fd, size_t max_bytes) {
  struct stat info {};
  if (::fstat(fd, &info) != 0)
    return refused(std::string("cannot be examined: ") + std::strerror(errno));
  if (!S_ISREG(info.st_mode))
    return refused("is " + kind_of(info.st_mode) + ", not a regular file");
  RegularFileRead read;
  std::string error = static_cast<unsigned long long>(info.st_size) > max_bytes
                          ? too_large(max_bytes)
                          : read_bounded(fd, max_bytes, read.bytes);
  if (error == too_large(max_bytes)) return refused(error, RegularFileRead::Status::kTooLarge);
  if (!error.empty()) return refused(error);
  return read;
}

}  // namespace

std::string non_regular_kind(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  return kind_of(info.st_mode);
}

RegularFileRead read_regular_file(const std::string& path, size_t max_bytes) {
  // Look before opening: opening some devices does something by itself.
  const std::string kind = non_regular_kind(path);
  if (!kind.empty()) return refused("is " + kind + ", not a regular file");
  // O_NONBLOCK: a FIFO put there after the look still cannot make the open wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {RegularFileRead::Status::kMissing, {}, {}};
    return refused(std::string("cannot be opened: ") + std::strerror(errno));
  }
  RegularFileRead read = read_open_file(fd, max_bytes);
  ::close(fd);
  return read;
}

}  // namespace rt
