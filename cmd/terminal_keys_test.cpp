/*
 * Checks FormKeyOf row by row: each case gives a status and a code, and one parameterized body
 * compares the resulting form key. The rows cover the keys the form knows and a sample of those
 * that must fall through to Other.
 */
#include "cmd/terminal_keys.h"

#include <gtest/gtest.h>

namespace cmd {
namespace {

struct KeyCodeCase {
  const char* name;
  int status;
  wint_t code;
  FormKey key;
};

// googletest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the struct's bytes.
void PrintTo(const KeyCodeCase& c, std::ostream* os) { *os << c.name; }

class KeyCodes : public testing::TestWithParam<KeyCodeCase> {};

TEST_P(KeyCodes, MapToFormKeys) {
  const KeyCodeCase& c = GetParam();
  EXPECT_EQ(FormKeyOf(c.status, c.code), c.key);
}

// Escape and Ctrl-C are written as 27 and 3, so a changed constant in the code under test shows up
// here. The Error row pairs ERR with a space to show that the status decides before the code does.
INSTANTIATE_TEST_SUITE_P(
    TerminalKeys, KeyCodes,
    testing::Values(
        KeyCodeCase{"Space", OK, L' ', FormKey::Space},
        KeyCodeCase{"CarriageReturn", OK, L'\r', FormKey::Enter},
        KeyCodeCase{"LineFeed", OK, L'\n', FormKey::Enter},
        KeyCodeCase{"KeypadEnter", KEY_CODE_YES, KEY_ENTER, FormKey::Enter},
        KeyCodeCase{"Tab", OK, L'\t', FormKey::Tab},
        KeyCodeCase{"BackTab", KEY_CODE_YES, KEY_BTAB, FormKey::BackTab},
        KeyCodeCase{"Escape", OK, 27, FormKey::Escape},
        KeyCodeCase{"CtrlC", OK, 3, FormKey::Quit},
        KeyCodeCase{"Letter", OK, L'x', FormKey::Other},
        KeyCodeCase{"WideCharacter", OK, L'用', FormKey::Other},
        KeyCodeCase{"CtrlD", OK, 4, FormKey::Other},
        KeyCodeCase{"Up", KEY_CODE_YES, KEY_UP, FormKey::Other},
        KeyCodeCase{"Down", KEY_CODE_YES, KEY_DOWN, FormKey::Other},
        KeyCodeCase{"Left", KEY_CODE_YES, KEY_LEFT, FormKey::Other},
        KeyCodeCase{"Mouse", KEY_CODE_YES, KEY_MOUSE, FormKey::Other},
        // A function key's code is no character: 32 is not Space.
        KeyCodeCase{"FunctionCodeOfSpace", KEY_CODE_YES, L' ', FormKey::Other},
        KeyCodeCase{"Error", ERR, L' ', FormKey::Other}),
    [](const testing::TestParamInfo<KeyCodeCase>& info) {
      return info.param.name;
    });

}  // namespace
}  // namespace cmd
