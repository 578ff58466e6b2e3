/*
 * Checks the lexer's functions against tables of hand-written lines and, for the multi-line scan,
 * against random text as well. The state tests copy a starting `GoLexer`, let the function move
 * it, and compare the state it ends in, so a wrong mode or depth shows up even where the offset is
 * right. The text tests compare the returned pieces byte for byte, blanks included. `PrintTo`
 * makes a failed state comparison readable.
 */
#include "utils/go_lexer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace utils {

// Found by GoogleTest through the lexer's namespace.
void PrintTo(const GoLexer& lexer, std::ostream* out);

void PrintTo(const GoLexer& lexer, std::ostream* out) {
  // Indexed by the mode's numeric value, so the order must follow the enumerators of
  // `GoLexer::Mode`.
  const char* modes[] = {"code", "block comment", "raw string"};
  *out << modes[static_cast<int>(lexer.mode)] << " at depth " << lexer.depth;
}

namespace {

using Mode = GoLexer::Mode;
constexpr Mode kCode = Mode::kCode;
constexpr Mode kComment = Mode::kBlockComment;
constexpr Mode kRaw = Mode::kRawString;

TEST(LexLine, CountsBracesOnlyInCode) {
  struct Case {
    GoLexer before;
    std::string_view line;
    GoLexer after;
  };
  // The lines are C++ literals, so one level of escaping belongs to C++: `'\\''` is the rune
  // `'\''` to the lexer. There the backslash takes the quote after it along, the next quote ends
  // the rune, and the brace that follows counts, giving depth 1.
  const Case cases[] = {
      {{kCode, 0}, "", {kCode, 0}},
      {{kCode, 0}, "type A struct {", {kCode, 1}},
      {{kCode, 2}, "{ { } }", {kCode, 2}},
      {{kCode, 0}, "}}}", {kCode, 0}},  // never below 0
      {{kCode, 0}, "} {", {kCode, 1}},
      {{kCode, 1}, "Settings string // JSON, starts with {", {kCode, 1}},
      {{kCode, 1}, "L string `ui:\"label=:-}\"`", {kCode, 1}},
      {{kCode, 0}, "x := \"{\"", {kCode, 0}},
      {{kCode, 0}, "x := '{'", {kCode, 0}},
      {{kCode, 0}, "x := '\\'' {", {kCode, 1}},
      {{kCode, 1}, "s := \"a\\\"{\" }", {kCode, 0}},
      {{kCode, 0}, "s := \"a\\\\\" {", {kCode, 1}},
      {{kCode, 0}, "\"`\" '`' {", {kCode, 1}},
      {{kCode, 0}, "'\"' \"//\" {", {kCode, 1}},
      {{kCode, 0}, "\"unclosed {", {kCode, 0}},  // a string ends with its line
      {{kCode, 0}, "'unclosed {", {kCode, 0}},
      {{kCode, 0}, "\"a\\", {kCode, 0}},
      {{kCode, 0}, "a / b * c {", {kCode, 1}},
      {{kCode, 0}, "*/ {", {kCode, 1}},
      {{kCode, 0}, "x /* { */ {", {kCode, 1}},
      {{kCode, 0}, "/* {", {kComment, 0}},
      {{kCode, 0}, "/*/ {", {kComment, 0}},
      {{kCode, 0}, "/**/ {", {kCode, 1}},
      {{kCode, 0}, "// /* {", {kCode, 0}},
      {{kComment, 1}, "} */ }", {kCode, 0}},
      {{kComment, 1}, "no end { // `", {kComment, 1}},
      {{kComment, 0}, "` */ `{", {kRaw, 0}},
      {{kComment, 0}, "*", {kComment, 0}},
      {{kCode, 0}, "q := `SELECT {", {kRaw, 0}},
      {{kCode, 0}, "`a` {", {kCode, 1}},
      {{kRaw, 1}, "/* \" {` }", {kCode, 0}},
      {{kRaw, 0}, "type Row struct {", {kRaw, 0}},
  };
  for (const Case& c : cases) {
    GoLexer lexer = c.before;
    LexLine(lexer, c.line);
    EXPECT_EQ(lexer, c.after) << c.line;
  }
}

TEST(LexToTopLevelLine, StopsAtTheFirstLineAtTheTopLevel) {
  struct Case {
    GoLexer before;
    std::string_view lines;
    size_t offset;
    GoLexer after;
  };
  const Case cases[] = {
      {{kCode, 0}, "{\nx\n", 0, {kCode, 0}},  // the first line itself
      {{kCode, 1}, "a\n}\nx\n", 4, {kCode, 0}},
      {{kCode, 1}, "} // {\nb\n", 7, {kCode, 0}},
      {{kCode, 1}, "\"}\n}\nz\n", 5, {kCode, 0}},
      {{kCode, 1}, "} /* \n */ b\nc\n", 12, {kCode, 0}},
      {{kComment, 0}, "x */\ny\n", 5, {kCode, 0}},
      {{kComment, 0}, "x\n*/\n", 5, {kCode, 0}},  // the end of the text
      {{kRaw, 0}, "a`\nb\n", 3, {kCode, 0}},
      {{kCode, 1}, "a\nb {\n", 6, {kCode, 2}},  // none
      {{kCode, 0}, "", 0, {kCode, 0}},
      {{kRaw, 0}, "`x`\n", 4, {kRaw, 0}},
  };
  for (const Case& c : cases) {
    GoLexer lexer = c.before;
    EXPECT_EQ(LexToTopLevelLine(lexer, c.lines), c.offset) << c.lines;
    EXPECT_EQ(lexer, c.after) << c.lines;
  }
}

// Lexing whole lines at once ends where lexing them one at a time does.
TEST(LexToTopLevelLine, AgreesWithLexLine) {
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 random(3);
  const std::string_view pieces[] = {"{",  "}",  "\"", "'",  "`",  "//",   "/*",
                                     "*/", "\\", "/",  "*",  "a",  " ",    "\n",
                                     "\n", "\n", "}",  "\r", "\t", "'\\''"};
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    for (size_t i = random() % 40; i > 0; --i)
      text += pieces[random() % std::size(pieces)];
    // The scan takes whole lines, and the loop below relies on this too: without a last line feed
    // `find` would return npos, and `feed + 1` would wrap to 0.
    text += '\n';
    GoLexer start{static_cast<Mode>(random() % 3),
                  static_cast<int64_t>(random() % 3)};
    // One line at a time: the offset of the first line at the top level.
    GoLexer perLine = start;
    // Stays the answer when no line begins at the top level, even if the last line feed leads back
    // there.
    size_t expected = text.size();
    for (size_t begin = 0; begin < text.size();) {
      // Tested before the line is lexed, so a start at the top level expects offset 0 and an
      // unchanged state.
      if (perLine.AtTopLevel()) {
        expected = begin;
        break;
      }
      size_t feed = text.find('\n', begin);
      LexLine(perLine, std::string_view(text).substr(begin, feed - begin));
      begin = feed + 1;
    }
    GoLexer whole = start;
    EXPECT_EQ(LexToTopLevelLine(whole, text), expected) << text;
    EXPECT_EQ(whole, perLine) << text;
  }
}

TEST(WithoutComments, TakesCommentsOutAsGoLexesThem) {
  const struct {
    Mode start;
    std::string_view line;
    std::string_view without;
  } cases[] = {
      {kCode, "Name string", "Name string"},
      {kCode, "Name /* the name */ string", "Name   string"},
      {kCode, "Name/**/string", "Name string"},
      {kCode, "X int // x", "X int  "},
      {kCode, "X int /* open", "X int "},
      {kCode, "X int /*/ still open", "X int "},
      {kCode, "/* a */ X /* b */ int // c", "  X   int  "},
      {kComment, "Y int */ Z int", " Z int"},
      {kComment, "all of it", ""},
      {kComment, "*/", ""},
      {kComment, "*/ A /* B", " A "},
      {kRaw, "raw /* ` A // x", "raw /* ` A  "},
      {kRaw, "raw /* all", "raw /* all"},
      {kCode, "A `/* raw */` // c", "A `/* raw */`  "},
      {kCode, R"(A "/*\" // " B)", R"(A "/*\" // " B)"},
      {kCode, "A '/' /* c */", "A '/'  "},
      {kCode, R"(A "unclosed /* c */)", R"(A "unclosed /* c */)"},
      {kCode, "a / b", "a / b"},
  };
  for (const auto& c : cases) {
    // The result may be a view into `scratch`, which therefore has to outlive the comparison.
    std::string scratch;
    EXPECT_EQ(WithoutComments(c.line, c.start, scratch), c.without) << c.line;
  }
}

TEST(BracedText, FindsTheMatchingBraceOnTheLine) {
  // An empty text and nullopt differ: `struct{}` has braces with nothing between them. With `from`
  // 1, "{ a } { b }" skips the brace at 0, ignores the "}" at 4 because nothing is open yet, and
  // takes what lies between 6 and 10.
  const struct {
    std::string_view line;
    size_t from;
    std::optional<std::string_view> text;
  } cases[] = {
      {"type P struct{ X int }", 0, " X int "},
      {"type P struct{}", 0, ""},
      {"a { { b } c } d }", 0, " { b } c "},
      {"{ a } { b }", 1, " b "},
      {"type P struct {", 0, std::nullopt},
      {R"(type P struct { A string `}` "}" '}' })", 0,
       R"( A string `}` "}" '}' )"},
      {"{ /* } */ }", 0, " /* } */ "},
      {"{ // }", 0, std::nullopt},
      {"{ ` }", 0, std::nullopt},
      {"no brace", 0, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BracedText(c.line, c.from), c.text) << c.line;
}

TEST(CutAtSemicolons, CutsOnlyInCodeOutsideBraces) {
  // There is one piece more than there are cuts, so ";;" gives three empty ones and a closing
  // semicolon leaves an empty last piece.
  const struct {
    std::string_view code;
    std::vector<std::string_view> pieces;
  } cases[] = {
      {"", {""}},
      {"A int", {"A int"}},
      {" A int; B int ", {" A int", " B int "}},
      {"In struct{ A int; B int }; C int",
       {"In struct{ A int; B int }", " C int"}},
      {R"(A `;`; B ";\";"; C ';')", {"A `;`", R"( B ";\";")", " C ';'"}},
      {"A /* ; */ int;", {"A /* ; */ int", ""}},
      {";;", {"", "", ""}},
  };
  for (const auto& c : cases) {
    std::vector<std::string_view> pieces = CutAtSemicolons(c.code);
    EXPECT_EQ(pieces, c.pieces) << c.code;
  }
}

}  // namespace
}  // namespace utils
