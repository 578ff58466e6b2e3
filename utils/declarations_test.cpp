/*
 * Writes small models texts to a temporary folder and reads them back through the file reader. One
 * table checks that the listing and the field scan agree on what declares a struct when comments
 * and groups get in the way. The other calls NextDeclaration and OneLineBody through Declared, to
 * check which structs have their whole body on the declaration line.
 */
#include "utils/declarations.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/test_support.h"
#include "utils/get_struct_fields.h"
#include "utils/get_structs_list.h"
#include "utils/open_file.h"

namespace utils {
namespace {

using test_support::TempDir;

// The names a reading of `models` declares, each with its one-line body
// after a "=" when it has one.
std::vector<std::string> Declared(const std::string& models) {
  TempDir dir;
  int errnum = 0;
  std::optional<OpenFile> file =
      OpenForReading(dir.Write("models.go", models), &errnum);
  // An ASSERT returns void and cannot be used in a function with a result, hence the check and the
  // explicit return.
  EXPECT_TRUE(file);
  if (!file) return {};
  LineReader reader(*file);
  // One state serves the whole reading: it carries the lexer and the open group from call to call,
  // and a fresh one would forget a `type (` already passed.
  DeclarationState state;
  std::vector<std::string> declared;
  while (std::optional<Declaration> declaration =
             NextDeclaration(reader, state)) {
    // Copied, because the name is a view that the next read invalidates.
    std::string entry(declaration->name);
    // A body can be present and empty: `struct{}` gives "Flat=", while a block left open on the
    // line gives the bare name.
    if (std::optional<std::string_view> body = OneLineBody(*declaration))
      entry += "=" + std::string(*body);
    declared.push_back(std::move(entry));
  }
  return declared;
}

// Comments on lines at the top level count for nothing, as in Go: the
// listing and the scan's start line read them alike.
TEST(NextDeclaration, ReadsTopLevelLinesWithoutTheirComments) {
  const struct {
    std::string_view what;
    std::string models;
    std::vector<std::string> names;
  } cases[] = {
      {"a group opened on a line with a comment",
       "type ( // the struct models\n"
       "\tRole struct {\n\t\tTitle string\n\t}\n"
       "\tUser struct {\n\t\tA string\n\t}\n"
       ")\n",
       {"Role", "User"}},
      {"a comment's marker declares nothing",
       "type Kind string // struct kind\ntype Tag struct {\n\tA int\n}\n",
       {"Tag"}},
      {"a block comment in the declaration",
       "type /* old */ Tag struct {\n\tA int\n}\n",
       {"Tag"}},
      {"a block comment before it",
       "/* c */ type Tag struct {\n\tA int\n}\n",
       {"Tag"}},
      {"a block comment between the words",
       "type/* c */Tag struct {\n\tA int\n}\n",
       {"Tag"}},
      {"a block comment before the marker",
       "type Tag/* c */struct {\n\tA int\n}\n",
       {"Tag"}},
      {"a comment that goes on over the next lines",
       "type Tag struct { /* the tag\n type Old struct {\n*/\n\tA int\n}\n",
       {"Tag"}},
      {"a group member with comments",
       "type (\n\t/* a */ Tag /* b */ struct {\n\t\tA int\n\t}\n"
       "\tB// x struct\n)\n",
       {"Tag"}},
      {"a closing parenthesis with a comment",
       "type (\n\tTag struct{ A int }\n)/* end */\n\tB struct {\n}\n"
       "type C struct{ A int }\n",
       {"Tag", "C"}},
      {"comment openers in literals are text",
       "type \"/*\" struct {\n}\ntype Tag struct {\n\tA int\n}\n",
       {"\"/*\"", "Tag"}},
  };
  // The last struct of each holds one field, A.
  for (const auto& c : cases) {
    TempDir dir;
    std::string path = dir.Write("models.go", c.models);
    EXPECT_EQ(GetStructList(path), c.names) << c.what;
    int errnum = 0;
    std::optional<OpenFile> file = OpenForReading(path, &errnum);
    ASSERT_TRUE(file);
    // Asking for the last name makes the scan pass the earlier structs: in the first case a start
    // at Role would find Title instead of A.
    std::vector<entities::Field> fields =
        GetStructFields(*file, c.names.back());
    // Guards fields[0] below.
    ASSERT_EQ(fields.size(), 1u) << c.what;
    EXPECT_EQ(fields[0].Name, "A") << c.what;
  }
}

TEST(NextDeclaration, FindsTheBodyOfAStructOnOneLine) {
  // The search for "{" starts after the declaration's " struct", so the braces in `P[T interface{
  // M() }]` are not taken for the body. Braces in tags and comments do not count either. `struct{
  // In struct{ A int` opens two blocks and closes none on its line, so it has no one-line body.
  const struct {
    std::string_view models;
    std::vector<std::string> declared;
  } cases[] = {
      {"type Point struct{ X, Y int }\n", {"Point= X, Y int "}},
      {"type Flat struct{}\n", {"Flat="}},
      {"type P struct { A int; B string `ui:\"label=}\"` } // x\n",
       {"P= A int; B string `ui:\"label=}\"` "}},
      {"type O struct{ In struct{ A int }; B bool }\n",
       {"O= In struct{ A int }; B bool "}},
      {"type O struct{ In struct{ A int\n}\n", {"O"}},
      {"type P struct { // {}\n}\n", {"P"}},
      {"type P struct { A int /* } */\n}\n", {"P"}},
      {"type P struct /* { */ { A int }\n", {"P= A int "}},
      {"type P[T interface{ M() }] struct{ A T }\n",
       {"P[T interface{ M() }]= A T "}},
      {"type (\n\tPoint struct{ X, Y int }\n)\n", {"Point= X, Y int "}},
      {"type P struct {\n}\n", {"P"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Declared(std::string(c.models)), c.declared) << c.models;
}

}  // namespace
}  // namespace utils
