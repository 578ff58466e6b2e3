/*
 * Checks that a call without a path prints one message and exits with status 1, in a child process
 * because that exit would otherwise end the test program.
 */
#include "cmd/input.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace cmd {
namespace {

struct ArgumentCase {
  const char* name;
  int argc;
};

void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.name; }

class MissingArgument : public testing::TestWithParam<ArgumentCase> {};

TEST_P(MissingArgument, IsAFatalMessage) {
  int argc = GetParam().argc;
  char program[] = "vuegen";
  char* argv[] = {program, nullptr};
  // Stepping past the name makes the first entry the closing null pointer, as an argc of 0 calls
  // for.
  char** args = argc == 0 ? argv + 1 : argv;  // argc 0: not even a name
  test_support::ProcessResult result = test_support::RunInChild([&] {
    SavedSignals signals;
    SelectionInput(argc, args, signals);
  });
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "Please provide path to models.go\n");
}

INSTANTIATE_TEST_SUITE_P(
    SelectionInput, MissingArgument,
    testing::Values(ArgumentCase{"NoWordsAtAll", 0},
                    ArgumentCase{"OnlyTheProgramName", 1}),
    [](const testing::TestParamInfo<ArgumentCase>& instance) {
      return instance.param.name;
    });

}  // namespace
}  // namespace cmd
