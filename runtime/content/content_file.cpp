#include "runtime/content/content_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/core/asset.h"

namespace rt {
namespace {

// nlohmann's message without its "[json.exception...] parse error at line L, column C: " prefix.
std::string syntax_reason(const std::string& what) {
  const size_t colon = what.find(": ");
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

int line_of(const std::string& text, size_t byte) {
  const size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + end, '\n'));
}

}  // namespace

std::string content_label(const std::string& relative) {
  return "content/" + relative;
}

ReadResult read_content_json(const std::string& relative, Json& doc, std::string& error) {
  const std::string full = content_path(relative);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(full, ec)) {
    if (!std::filesystem::exists(full, ec)) return ReadResult::kMissing;
    error = content_label(relative) + ": is not a file";
    return ReadResult::kBroken;
  }
  std::ifstream in(full, std::ios::binary);
  if (!in.is_open()) {
    error = content_label(relative) + ": cannot be read (" + std::strerror(errno) + ")";
    return ReadResult::kBroken;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  // Content is read at load time only; the parser's exception stops here.
  try {
    doc = Json::parse(text);
  } catch (const Json::parse_error& e) {
    error = content_label(relative) + ": line " + std::to_string(line_of(text, e.byte)) + ": " +
            syntax_reason(e.what());
    return ReadResult::kBroken;
  }
  return ReadResult::kOk;
}

}  // namespace rt
