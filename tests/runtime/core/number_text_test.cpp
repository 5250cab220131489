// Decimal numbers read from the command line and scripts, on every C++ library alike.

#include <gtest/gtest.h>

#include "runtime/core/number_text.h"

namespace {

// Feeds each text in a table to rt::parse_decimal and checks both the returned flag and the number
// it writes. Only the whole text counts: a leading blank or plus sign, trailing characters and an
// overflowing exponent are all refused.
struct Case {
  const char* text;
  bool ok;
  double value;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << '"' << c.text << '"';
}

class ParseDecimal : public testing::TestWithParam<Case> {};

TEST_P(ParseDecimal, ReadsTheWholeTextOrNothing) {
  const Case& c = GetParam();
  // Starts at a number no case holds, so a refused parse that wrote anything, even 0, would show.
  double out = -7;
  EXPECT_EQ(rt::parse_decimal(c.text, out), c.ok) << '"' << c.text << '"';
  EXPECT_DOUBLE_EQ(out, c.ok ? c.value : -7) << "left untouched when refused";
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ParseDecimal,
    testing::Values(Case{"0.02", true, 0.02}, Case{"-3", true, -3}, Case{"1e-3", true, 1e-3},
                    Case{"2.5E2", true, 250}, Case{".5", true, 0.5}, Case{"7.", true, 7},
                    Case{"", false, 0}, Case{"+1", false, 0}, Case{" 1", false, 0},
                    Case{"1 ", false, 0}, Case{"1x", false, 0}, Case{"0x10", false, 0},
                    Case{"inf", false, 0}, Case{"nan", false, 0}, Case{"1e999", false, 0},
                    Case{"-", false, 0}, Case{"1e", false, 0}, Case{"1..2", false, 0}));

}  // namespace
