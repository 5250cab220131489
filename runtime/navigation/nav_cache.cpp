/*
 * Each baked mesh goes to its own file, named by its key and holding a fixed header followed by
 * the serialized bytes. store() builds the header from those bytes, and load() checks it against
 * the file before deserializing, so a bad file counts as a miss. Both give up at once when the
 * folder is empty.
 */
#include "runtime/navigation/nav_cache.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "runtime/navigation/nav_hash.h"

namespace rt {
namespace {

constexpr uint64_t kFileMagic = 0x31564E4152444E54ull;  // "TNDRANV1"

// What precedes the mesh bytes in a cache file.
struct FileHeader {
  uint64_t magic = kFileMagic;
  uint64_t key = 0;
  uint64_t size = 0;
  uint64_t checksum = 0;
};

bool absolute_env(const char* name, std::string& out) {
  const char* value = std::getenv(name);
  if (!value || value[0] != '/') return false;
  out = value;
  return true;
}

}  // namespace

std::string NavCache::default_dir() {
  std::string base;
  if (absolute_env("XDG_CACHE_HOME", base)) return base + "/tundra";
  if (absolute_env("HOME", base)) return base + "/.cache/tundra";
  return {};
}

std::string NavCache::path_for(uint64_t key) const {
  char name[40];
  std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
  return dir_ + "/" + name;
}

std::unique_ptr<NavMesh> NavCache::load(uint64_t key) const {
  if (dir_.empty()) return nullptr;
  std::ifstream in(path_for(key), std::ios::binary);
  if (!in) return nullptr;
  FileHeader header;
  // The size is capped at 4 GiB before it is used to allocate, since a damaged header could ask
  // for any amount.
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header) || header.magic != kFileMagic ||
      header.key != key || header.size > (uint64_t(1) << 32))
    return nullptr;
  std::vector<uint8_t> bytes(header.size);
  // A file with even one byte beyond the promised size is refused, just like one that is too
  // short.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(header.size)) ||
      in.peek() != std::ifstream::traits_type::eof())
    return nullptr;
  if (hash_bytes(bytes.data(), bytes.size()) != header.checksum) return nullptr;
  return NavMesh::deserialize(bytes.data(), bytes.size());
}

bool NavCache::store(uint64_t key, const NavMesh& mesh) const {
  if (dir_.empty()) return false;
  std::error_code ec;
  // An error here is not checked: without the folder the open below fails, and flush() reports it.
  std::filesystem::create_directories(dir_, ec);
  const std::vector<uint8_t> bytes = mesh.serialize();
  FileHeader header;
  header.key = key;
  header.size = bytes.size();
  header.checksum = hash_bytes(bytes.data(), bytes.size());
  const std::string path = path_for(key);
  // The process id keeps two processes that store the same key from writing into one temporary
  // file.
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      out.close();
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  // The inner scope has closed the stream by now, so the final name only ever gets a fully written
  // file.
  std::filesystem::rename(temp, path, ec);
  if (!ec) return true;
  std::filesystem::remove(temp, ec);
  return false;
}

}  // namespace rt
