#include "runtime/content/content_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "runtime/core/asset.h"

namespace rt {
namespace {

// nlohmann's message without its "[json.exception...] " tag and "parse error at line L, column C:
// ".
std::string syntax_reason(std::string_view what) {
  if (const size_t tag = what.find("] "); what.starts_with('[') && tag != std::string_view::npos)
    what.remove_prefix(tag + 2);
  if (const size_t colon = what.find(": ");
      what.starts_with("parse error") && colon != std::string_view::npos)
    what.remove_prefix(colon + 2);
  return std::string(what);
}

int line_of(std::string_view text, size_t byte) {
  const size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + end, '\n'));
}

// A parse that only notes where the parser gave up: the place of errors whose exception has none
// (a number too large for a double).
class ErrorFinder final : public nlohmann::json_sax<Json> {
 public:
  // The values are ignored; returning true keeps the parser going until it meets the error.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception&) override {
    byte = position;
    return false;
  }

  size_t byte = 0;
};

// Syntax errors carry their own position. For other exceptions the text is parsed a second time,
// and 0 comes back if that pass meets no error.
size_t error_byte(std::string_view text, const Json::exception& e) {
  if (const auto* syntax = dynamic_cast<const Json::parse_error*>(&e)) return syntax->byte;
  ErrorFinder finder;
  Json::sax_parse(text, &finder);
  return finder.byte;
}

// The JSON escape of control character `c`.
std::string escape_of(unsigned char c) {
  switch (c) {
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default: {
      char text[8];
      std::snprintf(text, sizeof text, "\\u%04x", c);
      return text;
    }
  }
}

}  // namespace

std::string one_line(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (const char c : line) {
    // Where char is signed, the bytes of UTF-8 letters are negative and would pass for control
    // characters without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      out += escape_of(byte);
    } else {
      out += c;
    }
  }
  return out;
}

std::string content_label(const std::string& relative) {
  return "content/" + relative;
}

bool parse_content_json(const std::string& relative, std::string_view text, Json& doc,
                        std::string& error) {
  // Content is read at load time only; the parser's exception stops here.
  try {
    // A failed parse throws before the assignment, so `doc` keeps its old value.
    doc = Json::parse(text);
  } catch (const Json::exception& e) {
    const int line = line_of(text, error_byte(text, e));
    // The whole line is escaped, because the parser's message may quote text from the file.
    error = one_line(content_label(relative) + ": line " + std::to_string(line) + ": " +
                     syntax_reason(e.what()));
    return false;
  }
  return true;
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
  // One read of the whole file: copying the stream buffer character by character took a third
  // of a second for the menu scene in the browser.
  std::string text(std::filesystem::file_size(full, ec), '\0');
  if (ec || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
    error = content_label(relative) + ": cannot be read in full";
    return ReadResult::kBroken;
  }
  return parse_content_json(relative, text, doc, error) ? ReadResult::kOk : ReadResult::kBroken;
}

}  // namespace rt
