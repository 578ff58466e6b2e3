/*
 * Runs the two-argument GetStructFields over small Go sources and compares what comes back as
 * text. A case's source is written to models.go in a temporary directory, opened from its first
 * byte and scanned, and the fields are turned into strings so that a whole result is compared in
 * one EXPECT_EQ. Runs that must end are observed through the thrown Failure, whose report is
 * matched whole, or by prefix for the random input, and whose status must be 1. The tests share
 * only constants, so they can run in any order.
 */
#include "utils/get_struct_fields.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "tests/test_support.h"
#include "utils/failure.h"
#include "utils/line_reader.h"

namespace utils {
namespace {

using test_support::CatchFailure;
using test_support::TempDir;
// Writes one field as its name, type and tag options joined by "|": the tag `ui:"hidden,readonly"`
// on `ID uint` gives "ID|uint|hidden|readonly".
constexpr auto Describe = test_support::DescribeField;

using Described = std::vector<std::string>;

// The fields of `structName` in a models file at `path`, opened afresh.
Described ScanPath(const std::string &path, std::string_view structName) {
  int errnum = 0;
  // Opened for each call because a scan starts at the file's current position and leaves that
  // position of no use to a second one.
  std::optional<OpenFile> file = OpenForReading(path, &errnum);
  EXPECT_TRUE(file) << path;
  // EXPECT_TRUE records the failure but does not leave the function, so this return keeps the
  // empty optional from being dereferenced below.
  if (!file) return {};
  Described fields;
  for (const entities::Field &field : GetStructFields(*file, structName))
    fields.push_back(Describe(field));
  return fields;
}

// The directory object lives until ScanPath has returned, so the file is there for the whole scan.
// A Failure thrown by the scan passes through here to the caller.
Described Scan(const std::string &models, std::string_view structName) {
  TempDir dir;
  return ScanPath(dir.Write("models.go", models), structName);
}

// User stands between two other structs, so reading it needs both a start line past the first
// declaration and a stop before After. Its tags mix in a json key, blanks after commas and a
// bracketed list; Birthday has a trailing comment and no tag.
const std::string kWorkedExample =
    "package models\n"
    "\n"
    "type Role struct {\n"
    "\tID uint `ui:\"hidden\"`\n"
    "}\n"
    "\n"
    "type User struct {\n"
    "\tID       uint      `json:\"id\" ui:\"hidden,readonly\"`\n"
    "\tName     string    `json:\"name\" ui:\"label=Name\"`\n"
    "\tRoles    []Role    `ui:\"label=Roles, data=role, field=[title; id]\"`\n"
    "\tBirthday time.Time // no tag\n"
    "}\n"
    "\n"
    "type After struct {\n"
    "\tX int\n"
    "}\n";

TEST(GetStructFields, ReadsTheModelsBlock) {
  // The json key leaves no trace, the blanks after commas are dropped, and `field=[title; id]`
  // comes out as "field=title,id". A field without a tag is just its name and type.
  const Described user = {
      "ID|uint|hidden|readonly",
      "Name|string|label=Name",
      "Roles|[]Role|label=Roles|data=role|field=title,id",
      "Birthday|time.Time",
  };
  EXPECT_EQ(Scan(kWorkedExample, "User"), user);
  EXPECT_EQ(Scan(kWorkedExample, "Role"), Described{"ID|uint|hidden"});
  EXPECT_EQ(Scan(kWorkedExample, "After"), Described{"X|int"});
  // The same source with each "\n" turned into "\r\n" must give the same fields, so no carriage
  // return may end up in a type or a tag.
  std::string crlf;
  for (char c : kWorkedExample)
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(Scan(crlf, "User"), user);
}

// Each case pins where a block starts or stops. In several of them a field line follows the block,
// so a scan that runs on shows up as an extra entry: after `A string }}` the line `B string` must
// not appear.
TEST(GetStructFields, FindsAndEndsBlocksAsGoSourceHasThem) {
  struct Case {
    std::string_view what;
    std::string models;
    Described fields;
    // Cases that give only three values are scanned for User; the others name their struct last.
    std::string_view name = "User";
  };
  const Case cases[] = {
      {"a longer name declared first is another model",
       "type UserRole struct {\n\tName string\n}\n"
       "type User struct {\n\tEmail string\n}\n",
       {"Email|string"}},
      {"a commented-out declaration is no start line",
       "// type User struct {\n\n"
       "type User struct {\n\tEmail string\n}\n",
       {"Email|string"}},
      {"blank and comment lines stay inside the block",
       "type User struct {\n"
       "\t// The login.\n"
       "\tEmail string\n"
       "\n"
       "\t   \t\n"
       "\t//Name string\n"
       "\tAge int // years\n"
       "}\n",
       {"Email|string", "Age|int"}},
      {"the word type outside a declaration",
       "type User struct {\n"
       "\tKind string `gorm:\"type:varchar(20)\" ui:\"label=Kind\"`\n"
       "\tPrototype string\n"
       "}\n",
       {"Kind|string|label=Kind", "Prototype|string"}},
      {"a closing brace with a comment ends the block",
       "type Post struct {\n\tA string\n} // end of Post\n\tB string\n",
       {"A|string"},
       "Post"},
      {"a nested anonymous struct is one field",
       "type User struct {\n"
       "\tInner struct {\n"
       "\t\tX int `ui:\"label=X\"`\n"
       "\t\tDeep struct{ Y int }\n"
       "\t}\n"
       "\tAfter string\n"
       "}\n"
       "\tOutside string\n",
       {"Inner|struct", "After|string"}},
      {"a body on the start line holds no fields",
       "type Flat struct{}\ntype Next struct {\n\tA string\n}\n",
       {},
       "Flat"},
      {"a body on the start line holds no fields, with fields there",
       "type Flat struct{ A string }\n\tB string\n",
       {},
       "Flat"},
      {"two closing braces on a field line end the block",
       "type User struct {\n\tA string }}\n\tB string\n",
       {"A|string"}},
      {"embedded types are no fields",
       "type User struct {\n\tgorm.Model\n\t*Base\n\tName string\n}\n",
       {"Name|string"}},
      {"a line of one byte ends the block",
       "type User struct {\n\tA string\n\t)\n\tB string\n}\n",
       {"A|string"}},
      {"the end of the file ends an unclosed block",
       "type User struct {\n\tA string\n\n\tB string",
       {"A|string", "B|string"}},
      {"a start line without an opening brace",
       "type User struct\n{\n\tA string\n}\n",
       {}},
      {"the first of two declarations is read",
       "type User struct {\n\tA string\n}\ntype User struct {\n\tB int\n}\n",
       {"A|string"}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Scan(c.models, c.name), c.fields) << c.what;
}

// A listed name that no line declares any more: the file changed since the
// listing. The name is shown so that it cannot drive the terminal.
TEST(GetStructFields, EndsTheRunWhenTheStructIsGone) {
  struct Case {
    std::string_view name;
    std::string report;
  };
  // The last name holds the bytes 0x1b and 0xff, which must appear in the report as the visible
  // text \x1b and \xff, while the printable "[2J" between them stays as it is.
  const Case cases[] = {
      {"Missing", "Failed to find struct: Missing\n"},
      {"Use", "Failed to find struct: Use\n"},        // whole names only
      {"Legacy", "Failed to find struct: Legacy\n"},  // commented out
      {"Esc\x1b[2J\xff", "Failed to find struct: Esc\\x1b[2J\\xff\n"},
  };
  std::string models = kWorkedExample + "// type Legacy struct {\n";
  for (const Case &c : cases) {
    // With no matching declaration the scan reads to the end of the file without a read error, and
    // only then is the struct reported as not found.
    Failure failure = CatchFailure([&] { Scan(models, c.name); });
    EXPECT_EQ(failure.report, c.report) << c.name;
    EXPECT_EQ(failure.status, 1) << c.name;
  }
}

TEST(GetStructFields, ReadsTheMembersOfTypeGroups) {
  // Inside `type ( ... )` a member has no `type` word of its own, so the scan must remember that
  // it is in a group. After, declared past the closing parenthesis, shows that the group ends
  // there.
  const std::string models =
      "type (\r\n"
      "\t// Role is a user's part.\r\n"
      "\tRole struct {\r\n"
      "\t\tTitle string `ui:\"label=Title\"`\r\n"
      "\t}\r\n"
      "\r\n"
      "\tUser struct {\r\n"
      "\t\tFirst, Last string `ui:\"label=Name\"` // `both`\r\n"
      "\t\tKind struct{} `ui:\"label=a type of kind\"`\r\n"
      "\t\tMeta struct {\r\n"
      "\t\t\tViews int\r\n"
      "\t\t}\r\n"
      "\t\tRoles []Role `ui:\"data=role\"`\r\n"
      "\t}\r\n"
      "\tPage[T any] struct {\r\n"
      "\t\tItems []T\r\n"
      "\t}\r\n"
      "\tFlat struct{}\r\n"
      ")\r\n"
      "type After struct {\r\n"
      "\tX int\r\n"
      "}\r\n";
  struct Case {
    std::string_view name;
    Described fields;
  };
  // `First, Last string` becomes two fields with the same type and tag. A generic struct is looked
  // up by its name with the type parameters, "Page[T any]", not by "Page".
  const Case cases[] = {
      {"Role", {"Title|string|label=Title"}},
      {"User",
       {"First|string|label=Name", "Last|string|label=Name",
        "Kind|struct{}|label=a type of kind", "Meta|struct",
        "Roles|[]Role|data=role"}},
      {"Page[T any]", {"Items|[]T"}},
      {"Flat", {}},
      {"After", {"X|int"}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Scan(models, c.name), c.fields) << c.name;
  // A member's name on a line outside its group is no start line.
  Failure failure =
      CatchFailure([&] { Scan("\tUser struct {\n\tA int\n}\n", "User"); });
  EXPECT_EQ(failure.report, "Failed to find struct: User\n");
}

// Only the lines up to the end of the block are read, so an over-long line
// after it goes unnoticed; before the end it ends the run.
TEST(GetStructFields, ReportsReadFailuresBeforeTheBlocksEnd) {
  // A line of kLineBufferSize bytes before its newline is already more than the reader takes.
  const std::string tooLong(kLineBufferSize, 'x');
  struct Case {
    std::string models;
    std::string name;
    std::optional<Described> fields;  // nothing: the run ends
  };
  // The first three blocks end before the long line, the third on its field line, so their fields
  // come back. In the last case nothing declares Missing, so the scan goes on into the long line
  // and the read failure is reported instead of a struct not found.
  const Case cases[] = {
      {"type A struct {\n\tX int\n}\n" + tooLong + "\n", "A",
       Described{"X|int"}},
      {"type Flat struct{}\n" + tooLong + "\n", "Flat", Described{}},
      {"type A struct {\n\tX int }\n" + tooLong + "\n", "A",
       Described{"X|int"}},
      {"type A struct {\n\tX int\n" + tooLong + "\n}\n", "A", std::nullopt},
      {tooLong + "\ntype A struct {\n\tX int\n}\n", "A", std::nullopt},
      {"type A struct {\n}\n" + tooLong + "\n", "Missing", std::nullopt},
  };
  TempDir dir;
  for (const Case &c : cases) {
    std::string path = dir.Write("models.go", c.models);
    if (c.fields) {
      EXPECT_EQ(ScanPath(path, c.name), *c.fields) << c.name;
      continue;
    }
    Failure failure = CatchFailure([&] { ScanPath(path, c.name); });
    EXPECT_EQ(failure.report,
              "Failed to read file with scanner: line too long\n");
    EXPECT_EQ(failure.status, 1);
  }
}

TEST(GetStructFields, EndsTheRunOnADirectoryOrABrokenTag) {
  TempDir dir;
  // Opening a directory for reading succeeds; it is the first read that fails, which is why the
  // report names read and not open.
  Failure directory = CatchFailure([&] { ScanPath(dir.path(), "User"); });
  EXPECT_EQ(directory.report, "Failed to read file with scanner: read " +
                                  dir.path() + ": is a directory\n");
  EXPECT_EQ(directory.status, 1);

  // The value after `ui:` lacks its double quotes, which makes the tag malformed and ends the run
  // instead of dropping the tag.
  std::string broken = dir.Write(
      "models.go", "type User struct {\n\tTitle string `ui:label=Title`\n}\n");
  Failure tag = CatchFailure([&] { ScanPath(broken, "User"); });
  EXPECT_EQ(tag.report,
            "failed to parse struct tag: bad syntax for struct tag value\n");
  EXPECT_EQ(tag.status, 1);
}

// Mangled models files end in fields or in one of the reader's messages.
TEST(GetStructFields, SurvivesMalformedModelsFiles) {
  // Fragments that matter to the scan: declarations, braces, quotes, comment starts, line ends,
  // tag punctuation and stray bytes. The NUL needs its explicit length, since a view made from the
  // literal alone would be empty.
  const std::string_view pieces[] = {"type User struct {\n",
                                     "\tA string `ui:\"label=A\"`\n",
                                     "}\n",
                                     "{",
                                     "}",
                                     "\n",
                                     "\r\n",
                                     "`",
                                     "\"",
                                     "ui:\"",
                                     "\\",
                                     "type ",
                                     " struct",
                                     "//",
                                     std::string_view("\0", 1),
                                     "\xff",
                                     "\xc3",
                                     " ",
                                     "\t",
                                     "=[",
                                     ";",
                                     ","};
  // A fixed seed gives the same 300 files on every run, so a failing round can be repeated.
  std::mt19937 random(5);
  TempDir dir;
  for (int round = 0; round < 300; ++round) {
    // Starting with the declaration means User is found in every round, so a "Failed to find
    // struct" report is not among the accepted ones.
    std::string models = "type User struct {\n";
    size_t count = random() % 200;
    for (size_t i = 0; i < count; ++i) {
      // About one piece in three is a single random byte; the rest come from the table, which
      // keeps the text close enough to Go to reach the deeper parsing.
      if (random() % 3 == 0)
        models += static_cast<char>(random() % 256);
      else
        models += pieces[random() % std::size(pieces)];
    }
    // Rounds 0, 50, 100 and so on up to 250 end in an over-long run, which fails the reading only
    // if the block is still open there.
    if (round % 50 == 0) models += std::string(kLineBufferSize, 'z');
    std::string path = dir.Write("models.go", models);
    try {
      // A field has a name and a type, neither with a blank, nor a name
      // with a comma: the words they are cut from hold none.
      int errnum = 0;
      // Opened here and not through ScanPath, because the checks below need the Name and Type of
      // the field itself, not its joined text.
      std::optional<OpenFile> file = OpenForReading(path, &errnum);
      ASSERT_TRUE(file);
      for (const entities::Field &field : GetStructFields(*file, "User")) {
        EXPECT_FALSE(field.Name.empty() || field.Type.empty())
            << Describe(field);
        EXPECT_EQ(field.Name.find_first_of(" ,"), std::string::npos);
        EXPECT_EQ(field.Type.find(' '), std::string::npos);
      }
    } catch (const Failure &failure) {
      EXPECT_EQ(failure.status, 1);
      // Only these two kinds of failure are accepted. The tag message is matched by its beginning
      // because its last words depend on what is broken in the tag.
      EXPECT_TRUE(
          failure.report ==
              "Failed to read file with scanner: line too long\n" ||
          failure.report.starts_with("failed to parse struct tag: bad syntax "
                                     "for struct tag "))
          << failure.report;
    }
  }
}

}  // namespace
}  // namespace utils
