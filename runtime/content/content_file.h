#pragma once
// Reading one JSON file of the content folder, with errors that name the file and line.

#include <string>

#include "runtime/core/fields.h"

namespace rt {

// How error lines name a content file: "content/" and its path relative to the content root.
std::string content_label(const std::string& relative);

enum class ReadResult { kOk, kMissing, kBroken };

// Parses content file `relative` into `doc`. kMissing when there is no such file; kBroken with
// `error` set to one line naming the file (and the line for syntax errors).
ReadResult read_content_json(const std::string& relative, Json& doc, std::string& error);

}  // namespace rt
