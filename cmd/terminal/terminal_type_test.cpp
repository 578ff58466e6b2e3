/*
 * Checks that WithoutPadding cuts delay markers such as $<2> out of a terminal capability and
 * keeps every other byte. The rows hold markers with a fraction or the suffixes * and /, and near
 * misses that must come through unchanged.
 */
#include "cmd/terminal/terminal_type.h"

#include <gtest/gtest.h>

#include <string>

namespace cmd {
namespace {

struct PaddingCase {
  const char* name;
  std::string capability;
  std::string written;
};

void PrintTo(const PaddingCase& c, std::ostream* os) { *os << c.name; }

class Padding : public testing::TestWithParam<PaddingCase> {};

// Written by write(), not tputs: padding would reach the terminal as text.
TEST_P(Padding, IsTakenOutAndNothingElse) {
  EXPECT_EQ(WithoutPadding(GetParam().capability), GetParam().written);
}

// In "$<x$<5>y" the first "$<" opens no delay, yet the search must go on inside it: only $<5>
// goes, leaving "$<xy".
INSTANTIATE_TEST_SUITE_P(
    TerminalType, Padding,
    testing::Values(PaddingCase{"None", "\x1b[?1049l", "\x1b[?1049l"},
                    PaddingCase{"Milliseconds", "\x1b[m$<2>", "\x1b[m"},
                    PaddingCase{"Fraction", "$<1.5>\x1b[H", "\x1b[H"},
                    PaddingCase{"PerLineAndMandatory",
                                "a$<5*/>b$<3/*>c$<4*>d$<6/>e", "abcde"},
                    PaddingCase{"NotADelay", "a$<x>b", "a$<x>b"},
                    PaddingCase{"EmptyDelay", "a$<>b", "a$<>b"},
                    PaddingCase{"Unclosed", "a$<5", "a$<5"},
                    PaddingCase{"DelayAfterANonDelay", "$<x$<5>y", "$<xy"},
                    PaddingCase{"DollarAlone", "$5", "$5"}),
    [](const testing::TestParamInfo<PaddingCase>& instance) {
      // The name becomes part of the test's name, so it must be unique here and hold only letters,
      // digits or underscores.
      return instance.param.name;
    });

}  // namespace
}  // namespace cmd
