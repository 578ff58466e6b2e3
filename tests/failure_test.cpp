/*
 * Checks what a failing process prints and returns, and how errno values become text. Calls that
 * end the process run in a child, and the parent then compares the child's exit status and stderr.
 * The translated-locale case also uses a child, so its setlocale call never reaches the test
 * process.
 */
#include "utils/failure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "test_support.h"

namespace {

TEST(Failure, FatalPrintsTheMessageAndOneLineBreakWithStatusOne) {
  for (const char* message :
       {"Run this program in frontend/ directory", "ends\n"}) {
    auto result = test_support::RunInChild([&] { utils::Fatal(message); });
    EXPECT_EQ(result.status, 1);
    std::string expected = message;
    if (expected.back() != '\n') expected += '\n';
    EXPECT_EQ(result.err, expected);
  }
}

TEST(Failure, AbortPrintsPanicLineThenTraceWithStatusTwo) {
  auto result =
      test_support::RunInChild([] { utils::Abort("open /x: is a directory"); });
  EXPECT_EQ(result.status, 2);
  // Searching backwards from position 0 can match only at the start, so this is a prefix check
  // that leaves the trace after it free.
  EXPECT_EQ(result.err.rfind("panic: open /x: is a directory\n", 0), 0u)
      << result.err;
  EXPECT_NE(result.err.find("call trace:"), std::string::npos);
}

TEST(Failure, SystemErrorTextIsLowerCaseEnglishWhateverTheLocale) {
  setenv("LANG", "de_DE.UTF-8", 1);
  const std::pair<int, const char*> cases[] = {
      {ENOENT, "open /a/b: no such file or directory"},
      {EEXIST, "open /a/b: file exists"},
      {EACCES, "open /a/b: permission denied"},
      {EISDIR, "open /a/b: is a directory"},
      {EFBIG, "open /a/b: file too large"},
  };
  for (const auto& [errnum, text] : cases)
    EXPECT_EQ(utils::SystemErrorText("open", "/a/b", errnum), text);
}

// glibc translates its texts under any locale but C when LANGUAGE names a
// language, C.UTF-8 included; the description stays English, and the
// locale the terminal's characters are read in is the same afterwards.
TEST(Failure, SystemErrorTextIsEnglishInATranslatedLocale) {
  auto result = test_support::RunInChild([] {
    setenv("LANGUAGE", "de", 1);
    if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) std::_Exit(77);
    // If strerror still answers in English, no translation is active and the check below would
    // prove nothing.
    if (std::strcmp(std::strerror(ENOENT), "No such file or directory") == 0)
      std::_Exit(78);
    std::string text = utils::SystemErrorText("open", "/a/b", ENOENT);
    // MB_CUR_MAX is 1 in the C locale but larger under UTF-8, so 1 here means the call did not
    // restore the character locale.
    if (MB_CUR_MAX == 1) utils::Fatal("the character locale is lost");
    // Fatal carries the text to the parent over stderr, adding the line break expected below.
    utils::Fatal(text);
  });
  if (result.status == 77) GTEST_SKIP() << "no C.UTF-8 locale";
  if (result.status == 78) GTEST_SKIP() << "no German texts of the C library";
  EXPECT_EQ(result.err, "open /a/b: no such file or directory\n");
}

}  // namespace
