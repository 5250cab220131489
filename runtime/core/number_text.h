#pragma once
// Numbers read from text the player or a script wrote (command-line values, script lines).

#include <string_view>

namespace rt {

// Reads the whole of `text` as a finite decimal number ("0.02", "-3", "1e-3"): no blanks, no
// leading '+', no hexadecimal, infinity or NaN, and nothing out of range. False and `out`
// untouched otherwise. Works where the C++ library lacks floating-point std::from_chars; the
// game never changes the C locale, so the decimal point is '.'.
bool parse_decimal(std::string_view text, double& out);

}  // namespace rt
