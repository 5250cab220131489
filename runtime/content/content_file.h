#pragma once
// Reading one JSON file of the content folder, with errors that name the file and line.

#include <string>
#include <string_view>

#include "runtime/core/fields.h"

namespace rt {

// How error lines name a content file: "content/" and its path relative to the content root.
std::string content_label(const std::string& relative);

// `line` with its control characters written as JSON escapes ("\n", "\u0001"), so text taken from
// a file (keys, names, references) cannot break an error line in two.
std::string one_line(std::string_view line);

enum class ReadResult { kOk, kMissing, kBroken };

// Parses `text` as the content of file `relative` into `doc`. False with `error` set to one line
// naming the file and the line of the syntax error.
bool parse_content_json(const std::string& relative, std::string_view text, Json& doc,
                        std::string& error);

// Parses content file `relative` into `doc`. kMissing when there is no such file; kBroken with
// `error` set to one line naming the file (and the line for syntax errors).
ReadResult read_content_json(const std::string& relative, Json& doc, std::string& error);

}  // namespace rt
