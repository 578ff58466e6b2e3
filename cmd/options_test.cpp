#include "cmd/options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "test_support.h"

namespace cmd {
namespace {

struct OptionCase {
  const char* name;
  std::vector<std::string> args;  // after the program's name
  int status;
  std::string out;  // "{help}" and "{version}" stand for the texts
  std::string err;
};

// Through the real binary, in a folder with no file of these names: an
// option answers on standard output; anything else is the models file path.
TEST(Options, OnlyALoneExactOptionActsAsOne) {
  const std::string noFile = ": no such file or directory\n";
  const OptionCase cases[] = {
      {"help", {"--help"}, 0, "{help}", ""},
      {"short help", {"-h"}, 0, "{help}", ""},
      {"version", {"--version"}, 0, "{version}", ""},
      {"help with a further word",
       {"--help", "x"},
       1,
       "",
       "Failed to open a file: open --help" + noFile},
      {"version with a further word",
       {"--version", "--help"},
       1,
       "",
       "Failed to open a file: open --version" + noFile},
      {"another case",
       {"--Help"},
       1,
       "",
       "Failed to open a file: open --Help" + noFile},
      {"a single dash",
       {"-help"},
       1,
       "",
       "Failed to open a file: open -help" + noFile},
      {"with a value",
       {"--version=1"},
       1,
       "",
       "Failed to open a file: open --version=1" + noFile},
      {"double dash", {"--"}, 1, "", "Failed to open a file: open --" + noFile},
  };
  test_support::TempDir dir;
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> argv = {test_support::VuegenBinary()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    test_support::ProcessResult result =
        test_support::RunProgram(argv, dir.path());
    std::string out = c.out == "{help}"      ? HelpText()
                      : c.out == "{version}" ? VersionText()
                                             : c.out;
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, out);
    EXPECT_EQ(result.err, c.err);
  }
}

// An answer that cannot be written is a failure, not a silent success.
TEST(Options, AnAnswerThatCannotBeWrittenIsAFailure) {
  test_support::TempDir dir;
  for (const char* option : {"--help", "-h", "--version"}) {
    SCOPED_TRACE(option);
    test_support::ProcessResult result = test_support::RunProgram(
        {"/bin/sh", "-c", "exec \"$0\" \"$1\" > /dev/full",
         test_support::VuegenBinary(), option},
        dir.path());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "Failed to write to standard output\n");
  }
}

TEST(Options, VersionIsTheProgramNameAndADottedNumber) {
  const std::string text = VersionText();
  const std::string prefix = "vuegen ";
  ASSERT_TRUE(text.starts_with(prefix) && text.ends_with("\n")) << text;
  // MAJOR.MINOR.PATCH: three non-empty runs of digits.
  std::string number =
      text.substr(prefix.size(), text.size() - prefix.size() - 1);
  int parts = 0;
  for (size_t start = 0; start <= number.size(); ++parts) {
    size_t end = std::min(number.find('.', start), number.size());
    EXPECT_GT(end, start) << text;
    for (size_t i = start; i < end; ++i)
      EXPECT_TRUE(number[i] >= '0' && number[i] <= '9') << text;
    start = end + 1;
  }
  EXPECT_EQ(parts, 3) << text;
}

// What a user looks for in the help: how to call it, every key of the form
// and every exit status.
TEST(Options, HelpNamesTheUsageEveryKeyAndEveryStatus) {
  const std::string help = HelpText();
  for (const char* word :
       {"Usage: vuegen MODELS_FILE", "Space", "Enter", "Tab", "Shift-Tab",
        "Escape", "Ctrl-C", "Confirm", "\n  0  ", "\n  1  ", "\n  2  "})
    EXPECT_NE(help.find(word), std::string::npos) << word;
  for (size_t start = 0, end; start < help.size(); start = end + 1) {
    end = help.find('\n', start);
    EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
  }
}

}  // namespace
}  // namespace cmd
