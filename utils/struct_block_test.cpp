/*
 * Tests ReadStructBlock through GetStructFields, on whole model files. Scan writes the text to a
 * temporary file, opens it and describes the fields of one struct, and ExpectScans compares them
 * for a table of cases. An embedded struct of the same file therefore shows up as its own fields,
 * in the place where it is embedded, and one the file does not declare adds nothing.
 */
#include "utils/struct_block.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/test_support.h"
#include "utils/get_struct_fields.h"
#include "utils/open_file.h"

namespace utils {
namespace {

using test_support::TempDir;
constexpr auto Describe = test_support::DescribeField;

std::vector<std::string> Scan(const std::string& models,
                              std::string_view name) {
  TempDir dir;
  int errnum = 0;
  // `file` is declared after `dir`, so it is destroyed before the directory.
  std::optional<OpenFile> file =
      OpenForReading(dir.Write("models.go", models), &errnum);
  EXPECT_TRUE(file);
  // EXPECT_TRUE does not stop the test, so this return keeps the empty optional from being
  // dereferenced.
  if (!file) return {};
  std::vector<std::string> fields;
  for (const entities::Field& field : GetStructFields(*file, name))
    fields.push_back(Describe(field));
  return fields;
}

struct ScanCase {
  std::string_view what;
  std::string models;
  std::vector<std::string> fields;
  // Has to stay the last member so that rows can leave it out.
  std::string_view name = "P";
};

void ExpectScans(const std::vector<ScanCase>& cases) {
  for (const ScanCase& c : cases)
    EXPECT_EQ(Scan(c.models, c.name), c.fields) << c.what;
}

// The nested struct keeps its inner ";" because cuts are made outside braces only, and its type is
// just the second word, "struct{". In the last case the body does not close on its line, so
// reading starts on the next line and A is not among the fields.
TEST(ReadStructBlock, ReadsAStructOnOneLine) {
  ExpectScans({
      {"a list of names", "type P struct{ X, Y int }\n", {"X|int", "Y|int"}},
      {"pieces cut at semicolons",
       "type P struct { A int; B string `ui:\"label=B\"` }\n",
       {"A|int", "B|string|label=B"}},
      {"a nested struct is one piece",
       "type P struct{ In struct{ A int }; B bool }\n",
       {"In|struct{", "B|bool"}},
      {"no body", "type P struct{}\ntype Q struct {\n\tA int\n}\n", {}},
      {"a piece that would end a block",
       "type P struct{ A int; 1; B int }\n",
       {"A|int", "B|int"}},
      {"empty pieces",
       "type P struct{ ;A int;; B int; }\n",
       {"A|int", "B|int"}},
      {"semicolons in literals and tags",
       "type P struct{ A int `ui:\"label=a;b\"`; B string \"x;y\"; C rune "
       "';' }\n",
       {"A|int|label=a;b", "B|string", "C|rune"}},
      {"comments in the body",
       "type P struct{ A /* a; b */ int; B int }\n",
       {"A|int", "B|int"}},
      {"the lines after it are not the block's",
       "type P struct{ A int }\n\tB int\n}\n",
       {"A|int"}},
      {"a group member",
       "type (\n\tQ struct{}\n\tP struct{ A, B int }\n)\n",
       {"A|int", "B|int"}},
      {"an embedded struct on one line",
       "type P struct{ T; Name string }\ntype T struct{ A int }\n",
       {"A|int", "Name|string"}},
      {"a block that goes on", "type P struct{ A int\n\tB int\n}\n", {"B|int"}},
  });
}

// T is one byte long like ")", but as an identifier it embeds, and Name and Age are still read.
// The ")" ends the block, so B is not.
TEST(ReadStructBlock, EmbedsOneLetterTypesAndNoFieldNamedProto) {
  ExpectScans({
      {"a one-letter struct of the file",
       "type P struct {\n\tT\n\tName string\n\tAge int\n}\n"
       "type T struct {\n\tA int\n}\n",
       {"A|int", "Name|string", "Age|int"}},
      {"a one-letter type that is no struct of the file",
       "type P struct {\n\tX\n\tA int\n}\n",
       {"A|int"}},
      {"another line of one byte ends the block",
       "type P struct {\n\tA int\n\t)\n\tB int\n}\n",
       {"A|int"}},
      {"a field named __proto__, alone or in a list",
       "type P struct {\n\t__proto__ *P `ui:\"label=Parent\"`\n"
       "\tK, __proto__ int\n\tL string\n}\n",
       {"K|int", "L|string"}},
      {"an embedded struct named __proto__",
       "type P struct {\n\t__proto__\n\tL string\n}\n"
       "type __proto__ struct {\n\tA int\n}\n",
       {"A|int", "L|string"}},
  });
}

TEST(ReadStructBlock, TakesCommentsOutOfFieldLines) {
  ExpectScans({
      {"a comment between name and type",
       "type P struct {\n\tName /* the name */ string\n}\n",
       {"Name|string"}},
      {"a tag in a comment is none",
       "type P struct {\n\tNote string /* `ui:\"label=injected\"` */\n}\n",
       {"Note|string"}},
      {"a comment over two lines",
       "type P struct {\n\tX int /* open\n\tY int */ Z int\n}\n",
       {"X|int", "Z|int"}},
      {"a line all inside a comment",
       "type P struct {\n\tA int /*\n\tB int\n\t*/\n\tC int\n}\n",
       {"A|int", "C|int"}},
      {"a comment before an embedded type",
       "type P struct {\n\t/* base */ T\n\tA int\n}\ntype T struct {\n\tB "
       "int\n}\n",
       {"B|int", "A|int"}},
      {"a comment that leaves a closing brace",
       "type P struct {\n\tA int\n\t/* x */ } // y\n\tB int\n}\n",
       {"A|int"}},
      {"a comment that leaves one byte",
       "type P struct {\n\tA int\n\t1 // one\n\tB int\n}\n",
       {"A|int"}},
      {"a comment opener in a tag is the tag's",
       "type P struct {\n\tA string `ui:\"label=/*\"`\n\tB int // */\n}\n",
       {"A|string|label=/*", "B|int"}},
      {"a comment opener in a string is text",
       "type P struct {\n\tA \"/*\" int\n\tB int\n}\n",
       {"A|\"/*\"", "B|int"}},
      {"a // left in a string still means no tag",
       "type P struct {\n\tA string \"//\" `ui:\"label=x\"`\n}\n",
       {"A|string"}},
      {"a line that begins inside a raw string",
       "type P struct {\n\tA string `ui:\"label=a\"\n\tB int` C int\n\tD "
       "int\n}\n",
       {"A|string", "D|int"}},
  });
}

}  // namespace
}  // namespace utils
