#include "runtime/core/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace rt {
namespace {

// The characters of a decimal number in any of its forms; anything else (blanks, 'x', "inf")
// is refused before strtod, which would accept them.
bool is_decimal_character(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+';
}

}  // namespace

bool parse_decimal(std::string_view text, double& out) {
  if (text.empty() || text.front() == '+') return false;
  for (char c : text)
    if (!is_decimal_character(c)) return false;
  const std::string copy(text);  // strtod wants a terminated string
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  if (errno == ERANGE || end != copy.c_str() + copy.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace rt
