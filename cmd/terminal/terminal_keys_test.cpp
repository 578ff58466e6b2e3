/*
 * Checks table by table how reads from wget_wch become form keys, with no terminal opened. The
 * first table sends a single status and code through KeyInputOf and FormKeyOf. The second replays
 * a run of reads through KeyInputOf and one KeyDecoder, then closes a sequence still open as the
 * session does when no more input comes. Cases share no state, since each run builds its own
 * decoder.
 */
#include "cmd/terminal/terminal_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cmd/terminal/terminal_session.h"  // the wget_wch results the keys come as

namespace cmd {
namespace {

// One read and the key it must give. `status` decides how `code` is understood: 32 with OK is a
// blank and gives Space, while 32 with KEY_CODE_YES or ERR gives Other.
struct KeyCodeCase {
  const char* name;
  int status;
  wint_t code;
  FormKey key;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeyCodeCase. Without it a failure would show the struct's raw bytes instead of the case's name.
void PrintTo(const KeyCodeCase& c, std::ostream* os) { *os << c.name; }

class KeyCodes : public testing::TestWithParam<KeyCodeCase> {};

TEST_P(KeyCodes, MapToFormKeys) {
  const KeyCodeCase& c = GetParam();
  EXPECT_EQ(FormKeyOf(KeyInputOf(c.status, c.code)), c.key);
}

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
    [](const testing::TestParamInfo<KeyCodeCase>& instance) {
      // GoogleTest builds the test's name from this, so each name must be unique in the table and
      // made of letters, digits or underscores, without blanks or dashes.
      return instance.param.name;
    });

// wget_wch results in a row, then nothing more: the keys they make.
struct Read {
  int status;
  wint_t code;
};

// ESC, a, blank gives Other and Space: ESC opens a sequence and yields nothing, a completes it,
// and the blank is then read as a key of its own. An empty list gives no keys.
std::vector<FormKey> Decode(const std::vector<Read>& reads) {
  std::vector<FormKey> keys;
  // One decoder serves the whole run, so state left behind by a finished key would spoil the keys
  // after it.
  KeyDecoder decoder;
  for (const Read& read : reads)
    if (std::optional<FormKey> key =
            FeedKey(decoder, KeyInputOf(read.status, read.code)))
      keys.push_back(*key);
  // The end of the list plays the part of a read that timed out. The check matters because
  // EndOfKey always returns a key, which would add a false one after a sequence that is already
  // complete.
  if (InSequence(decoder)) keys.push_back(EndOfKey(decoder));
  return keys;
}

std::vector<Read> Bytes(const std::string& bytes) {
  std::vector<Read> reads;
  // Taken as unsigned, a byte above 127 keeps its value; a signed char would turn negative and
  // widen to a huge code.
  for (unsigned char byte : bytes) reads.push_back({OK, byte});
  return reads;
}

struct SequenceCase {
  const char* name;
  std::vector<Read> reads;
  std::vector<FormKey> keys;
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class Sequences : public testing::TestWithParam<SequenceCase> {};

TEST_P(Sequences, AreOneKeyEach) {
  // Whole lists are compared, so a missing, extra or misplaced key fails the case.
  EXPECT_EQ(Decode(GetParam().reads), GetParam().keys);
}

// Many cases end in a blank that must come out as Space, which shows where the sequence stopped:
// had it taken one byte too many, the blank would be swallowed. The AltLetter literal is split
// because a hex escape takes every hex digit after it, and a is one.
INSTANTIATE_TEST_SUITE_P(
    TerminalKeys, Sequences,
    testing::Values(
        SequenceCase{"LoneEscape", Bytes("\x1b"), {FormKey::Escape}},
        SequenceCase{"AltLetter",
                     Bytes("\x1b"
                           "a "),
                     {FormKey::Other, FormKey::Space}},
        SequenceCase{
            "AltSpace", Bytes("\x1b  "), {FormKey::Other, FormKey::Space}},
        SequenceCase{"AltEnter", Bytes("\x1b\r"), {FormKey::Other}},
        SequenceCase{
            "TildeKey", Bytes("\x1b[99~\t"), {FormKey::Other, FormKey::Tab}},
        SequenceCase{
            "ModifyOtherKeys", Bytes("\x1b[27;5;9~"), {FormKey::Other}},
        SequenceCase{
            "Ss3Key", Bytes("\x1bOz "), {FormKey::Other, FormKey::Space}},
        SequenceCase{"AltEscape", Bytes("\x1b\x1b"), {FormKey::Other}},
        SequenceCase{"AltAndASequence",
                     Bytes("\x1b\x1b[A "),
                     {FormKey::Other, FormKey::Space}},
        SequenceCase{"CutShortAfterCsi", Bytes("\x1b["), {FormKey::Other}},
        SequenceCase{
            "CutShortInParameters", Bytes("\x1b[1;5"), {FormKey::Other}},
        SequenceCase{"AltFunctionKey",
                     {{OK, 27}, {KEY_CODE_YES, KEY_UP}, {OK, L' '}},
                     {FormKey::Other, FormKey::Space}},
        SequenceCase{"KeysAfterAnEndedSequence",
                     {{OK, 27}, {OK, L'a'}, {OK, 27}},
                     {FormKey::Other, FormKey::Escape}},
        // An intermediate byte, then a byte that is no final one: the
        // sequence ends there, Tab and all.
        SequenceCase{"IntermediateThenTab",
                     Bytes("\x1b[ \t "),
                     {FormKey::Other, FormKey::Space}},
        SequenceCase{"IntermediateThenFinal",
                     Bytes("\x1b[ q "),
                     {FormKey::Other, FormKey::Space}},
        // An old mouse report: button 1 pressed (a blank) at column 1, row 1.
        SequenceCase{"MouseReport",
                     Bytes("\x1b[M !! "),
                     {FormKey::Other, FormKey::Space}},
        SequenceCase{"MouseReportAsNcursesMouseKey",
                     {{KEY_CODE_YES, KEY_MOUSE},
                      {OK, L' '},
                      {OK, L'!'},
                      {OK, L'!'},
                      {OK, L' '}},
                     {FormKey::Other, FormKey::Space}},
        // Its codes are counted, whatever they are.
        SequenceCase{"MouseReportOfKeyCodes",
                     {{OK, 27},
                      {OK, L'['},
                      {OK, L'M'},
                      {OK, L'\t'},
                      {OK, L'\r'},
                      {KEY_CODE_YES, KEY_BTAB},
                      {OK, L' '}},
                     {FormKey::Other, FormKey::Space}},
        SequenceCase{"MouseReportCutShort", Bytes("\x1b[M "), {FormKey::Other}},
        // With a parameter, M is the final byte of a sequence like any other.
        SequenceCase{"ParameterThenM",
                     Bytes("\x1b[2M "),
                     {FormKey::Other, FormKey::Space}}),
    [](const testing::TestParamInfo<SequenceCase>& instance) {
      return instance.param.name;
    });

}  // namespace
}  // namespace cmd
