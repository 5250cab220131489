#pragma once
// Reading a file that a player or a script author names: only a regular file (a symbolic link to
// one is followed) and only up to a size limit, so a FIFO, a device or a directory at that path is
// refused instead of hanging or reading without end.

#include <cstddef>
#include <string>

namespace rt {

// What reading a named file came to.
struct RegularFileRead {
  enum class Status { kOk, kMissing, kTooLarge, kRefused };
  Status status = Status::kOk;
  std::string bytes;
  // For kRefused: why, without the path ("is a directory", "is larger than 1048576 bytes").
  std::string error;
};

// What stands at `path` when it is not a regular file: "a directory", "a FIFO", "a character
// device"...; empty for a regular file or nothing at all. A symbolic link is followed.
std::string non_regular_kind(const std::string& path);

// Reads the regular file at `path`, at most `max_bytes` of it. kMissing when nothing is there;
// kTooLarge past `max_bytes`; kRefused when it is something else or cannot be read.
RegularFileRead read_regular_file(const std::string& path, size_t max_bytes);

}  // namespace rt
