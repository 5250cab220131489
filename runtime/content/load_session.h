#pragma once
// The state one load from disk shares across the files it reads: a scene file pulls in template
// files, which pull in others.

#include <string>
#include <vector>

#include "runtime/content/content_file.h"

namespace rt {

class TemplateStore;

// One load: where templates go, which template files are being read (to catch cycles), and the
// first error, which is the one line reported (later failures are its consequences).
struct LoadSession {
  explicit LoadSession(TemplateStore& templates) : store(templates) {}

  // Records `line` (as one line) unless an error is already recorded. Always false, for
  // `return fail(...)`.
  bool fail(const std::string& line) {
    if (error.empty()) error = one_line(line);
    return false;
  }
  bool failed() const { return !error.empty(); }

  TemplateStore& store;
  std::vector<std::string> loading;  // template names being read, outermost first
  std::string error;
};

}  // namespace rt
