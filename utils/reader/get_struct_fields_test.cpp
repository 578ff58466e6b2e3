/*
 * Checks the scan of single structs on small Go sources written into the tests, comparing each
 * field as one line of text, so that names, types, options and order are all compared at once.
 * Most sources pass through Scan, which reads them once from the start and once by the places of a
 * listing and expects equal results. Input that ends the run is expected to throw a Failure, whose
 * report and exit status are then compared. A few tests go through GetStructList and real file
 * descriptors instead, and the last one feeds in random text, where only general properties of the
 * result can be checked.
 */
#include "utils/reader/get_struct_fields.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <span>

#include "tests/test_support.h"
#include "utils/failure.h"
#include "utils/reader/get_structs_list.h"
#include "utils/reader/line_reader.h"
#include "utils/reader/models_copy.h"
#include "utils/reader/models_file.h"
#include "utils/reader/reading_bounds.h"

namespace utils {
namespace {

using test_support::CatchFailure;
using test_support::TempDir;
// Writes a field as its name, its type and its ui options joined by "|": an ID of type uint tagged
// ui:"hidden,readonly" becomes "ID|uint|hidden|readonly". A field without ui options ends after
// its type.
constexpr auto Describe = test_support::DescribeField;

using Described = std::vector<std::string>;

// Keeps the order of the fields, so a comparison of two results also fails when the same fields
// come in another order.
Described DescribeAll(const std::vector<entities::Field>& fields) {
  Described described;
  for (const entities::Field& field : fields)
    described.push_back(Describe(field));
  return described;
}

// The fields of `structName` in the models file `text`, its places found by
// a reading from the start, or with `listed`, the places its listing saw.
Described ScanText(const std::string& text, std::string_view structName,
                   bool listed = false) {
  // These bytes serve the scan alone. The listing below gets its own ModelsBytes over the same
  // text, because ReadStructListing takes them by value and reads them to the end.
  ModelsBytes bytes = ModelsBytes::OfText(text, "models.go");
  // Without an index the scan has to find each declaration by reading forward, and it stops at the
  // last one it needs. Text after that point is not looked at.
  if (!listed) return DescribeAll(ScanModel(bytes, structName, nullptr));
  // Passing nullopt means the listing writes no copy of what it reads. The listing reads the whole
  // text, so a read failure anywhere in it ends the run here, even behind the struct that is
  // sought.
  StructListing listing =
      ReadStructListing(ModelsBytes::OfText(text, "models.go"), std::nullopt);
  DeclarationIndex places = IndexDeclarations(listing);
  return DescribeAll(ScanModel(bytes, structName, &places));
}

// Scanned both ways, which must give the same.
Described Scan(const std::string& models, std::string_view structName) {
  // When this first scan throws, the second is not reached. Tests that expect a Failure through
  // Scan therefore see the one from the reading without a listing.
  Described fields = ScanText(models, structName);
  // A difference is recorded without stopping, and the fields of the first reading are returned,
  // so the caller still compares them with its own expectation.
  EXPECT_EQ(ScanText(models, structName, true), fields)
      << "from the listing's places: " << structName;
  return fields;
}

// A models file and the fields that the scan of `name` gives.
struct ScanCase {
  std::string_view what;
  std::string models;
  Described fields;
  // Stands last and has a default, so a row about User can leave it out. Rows are filled by
  // position, and a member added before this one would shift the values of the rows that give a
  // name.
  std::string_view name = "User";
};

// A row with wrong fields is reported with its description and the next row still runs. A Failure
// thrown by the scan is not caught here and ends the whole test, so rows must be sources that scan
// without one.
void ExpectScans(std::span<const ScanCase> cases) {
  for (const ScanCase& c : cases)
    EXPECT_EQ(Scan(c.models, c.name), c.fields) << c.what;
}

// User stands between two other structs, so a scan that starts too early or runs past the closing
// brace brings in a field of Role or After.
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
  // Only the ui part of a tag gives options; the json part leaves no trace. In the tag of Roles
  // the commas separate three options, and the semicolon inside the brackets separates the items
  // of one: field=[title; id] becomes "field=title,id". The comment behind Birthday adds nothing.
  const Described user = {
      "ID|uint|hidden|readonly",
      "Name|string|label=Name",
      "Roles|[]Role|label=Roles|data=role|field=title,id",
      "Birthday|time.Time",
  };
  EXPECT_EQ(Scan(kWorkedExample, "User"), user);
  EXPECT_EQ(Scan(kWorkedExample, "Role"), Described{"ID|uint|hidden"});
  EXPECT_EQ(Scan(kWorkedExample, "After"), Described{"X|int"});
  // The same source with each newline turned into a carriage return and a newline. The expected
  // fields stay the same, so no carriage return may be left at the end of a type such as
  // time.Time.
  std::string crlf;
  for (char c : kWorkedExample)
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(Scan(crlf, "User"), user);
}

// A plain head is read without tokens, any other through them; a struct
// it embeds is read at its place the same way.
TEST(GetStructFields, ReadsEveryLayoutOfAStructsHead) {
  // Every head contains "User" because the loop below replaces that word. The last two start the
  // declaration elsewhere than at the beginning of a line's own type statement: one behind another
  // declaration on the same line, the other inside a group.
  const std::string_view heads[] = {
      "type User struct {",         "type User struct{",
      "type User\tstruct\t{",       "type  User  struct  {",
      "type User /* c */ struct {", "type User struct /* c */ {",
      "type User struct { // c",    "type X struct{}; type User struct {",
      "type (\n\tUser struct {",
  };
  for (std::string_view head : heads) {
    // "struct1" begins with a keyword but is one identifier, and "base" and "_b" do not begin with
    // a capital letter. All of them must be recognised both as declared names and as embedded
    // lines.
    for (std::string_view base : {"Base", "base", "struct1", "_b"}) {
      std::string replaced(head);
      // The 4 is the length of "User". With the base "_b", the head "type User struct{" becomes
      // "type _b struct{".
      replaced.replace(replaced.find("User"), 4, base);
      // A head that opens a group needs the closing parenthesis after the struct's body; otherwise
      // the declaration of User that follows would still stand inside the group.
      bool grouped = head.starts_with("type (");
      std::string models = "package models\n" + replaced +
                           "\n\tID uint `ui:\"hidden\"`\n}\n" +
                           (grouped ? ")\n" : "") + "type User struct {\n\t" +
                           std::string(base) + "\n\tName string\n}\n";
      // Embedding puts the base's ID before Name, because the embedded line comes first. The
      // hidden option comes from the base's own tag.
      EXPECT_EQ(Scan(models, "User"),
                (Described{"ID|uint|hidden", "Name|string"}))
          << models;
      EXPECT_EQ(Scan(models, base), (Described{"ID|uint|hidden"})) << models;
    }
  }
}

// The first field of a name stays, in a short block and a long one alike,
// with nothing embedded and with an embedded type.
TEST(GetStructFields, KeepsTheFirstFieldOfEachName) {
  // With a count of 3 the block holds F0, F1 and F2 as int, then F0 as string and F2 as bool. The
  // result is the three int fields, and neither the later types nor the hidden option of the
  // second F0 appear.
  for (size_t count : {3, 16, 17, 40}) {
    for (bool embeds : {false, true}) {
      std::string models = "type Base struct {\n\tB int\n}\n";
      models += "type User struct {\n";
      Described expected;
      for (size_t i = 0; i < count; ++i) {
        models += "\tF" + std::to_string(i) + " int\n";
        expected.push_back("F" + std::to_string(i) + "|int");
      }
      // The repeats are of the first and the last name, so a search for known names that misses
      // either end of the list is noticed.
      models += "\tF0 string `ui:\"hidden\"`\n";
      models += "\tF" + std::to_string(count - 1) + " bool\n";
      if (embeds) {
        // The embedded line comes after all own fields, so its field B is expected at the end.
        models += "\tBase\n";
        expected.push_back("B|int");
      }
      models += "}\n";
      EXPECT_EQ(Scan(models, "User"), expected) << models;
    }
  }
}

// Covers where a block begins and where it ends. Several rows put a field line behind the end,
// which would show up in the result if the reading went too far. A nested struct becomes the type
// of a single field, its lines joined with single spaces, and its closing brace does not end the
// outer block. The end of the file closes a block that has no brace of its own.
TEST(GetStructFields, FindsAndEndsBlocksAsGoSourceHasThem) {
  const ScanCase cases[] = {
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
       {"Inner|struct { X int `ui:\"label=X\"` Deep struct{ Y int } }",
        "After|string"}},
      {"a body on the start line holds no fields",
       "type Flat struct{}\ntype Next struct {\n\tA string\n}\n",
       {},
       "Flat"},
      {"a body on the start line is the whole block",
       "type Flat struct{ A string }\n\tB string\n",
       {"A|string"},
       "Flat"},
      {"two closing braces on a field line end the block",
       "type User struct {\n\tA string }}\n\tB string\n",
       {"A|string"}},
      {"a line of one byte ends the block",
       "type User struct {\n\tA string\n\t)\n\tB string\n}\n",
       {"A|string"}},
      {"the end of the file ends an unclosed block",
       "type User struct {\n\tA string\n\n\tB string",
       {"A|string", "B|string"}},
      {"an opening brace on the next line",
       "type User struct\n{\n\tA string\n}\n",
       {"A|string"}},
      {"the first of two declarations is read",
       "type User struct {\n\tA string\n}\ntype User struct {\n\tB int\n}\n",
       {"A|string"}},
  };
  ExpectScans(cases);
}

// Braces count, and lines declare, only in code: not in comments, strings,
// runes or raw strings.
TEST(GetStructFields, ReadsBlocksAsGoLexesThem) {
  // Each row hides a brace or a declaration where Go sees no code. In the row on raw string tags
  // the tag of A runs over three lines: the brace and the "B int" within it belong to the tag, so
  // the block goes on to C. In the row on block comments, Kept follows the end of the comment on
  // the same line and does count as a field.
  const ScanCase cases[] = {
      {"a brace in a trailing comment",
       "type User struct {\n"
       "\tSettings string // JSON, starts with {\n"
       "\tName string\n"
       "}\n"
       "type Other struct {\n\tX int\n}\n",
       {"Settings|string", "Name|string"}},
      {"a brace in a tag",
       "type User struct {\n"
       "\tL string `ui:\"label=:-}\"`\n"
       "\tM int `ui:\"label={\"`\n"
       "\tN int\n"
       "}\n",
       {"L|string|label=:-}", "M|int|label={", "N|int"}},
      {"a brace in a comment after the closing one",
       "type User struct {\n\tA int\n} // end {\n\tB int\n\n",
       {"A|int"}},
      {"a declaration inside a function is no start line",
       "func handler() {\n"
       "\ttype User struct {\n\t\tLocal int\n\t}\n"
       "\tc := '}'\n"
       "\ttype User struct{ Late int }\n"
       "}\n"
       "type User struct {\n\tReal int\n}\n",
       {"Real|int"}},
      {"a declaration in a block comment or a raw string is no start line",
       "/*\ntype User struct {\n\tOld int\n}\n*/\n"
       "const q = `\ntype User struct {\n\tSQL int\n}\n`\n"
       "type User struct {\n\tNew int\n}\n",
       {"New|int"}},
      {"\"type\" and \" struct\" within a field line",
       "type User struct {\n"
       "\tX int // type of struct\n"
       "\tOwner User `ui:\"label=type user struct\"`\n"
       "}\n",
       {"X|int", "Owner|User|label=type user struct"}},
      {"lines in a block comment are no field lines",
       "type User struct {\n"
       "\t/* Old fields:\n"
       "\tLegacy string\n"
       "\t}\n"
       "\t*/ Kept int\n"
       "\tName string /* the login\n"
       "\tand its { */\n"
       "\tLast int\n"
       "}\n",
       {"Kept|int", "Name|string", "Last|int"}},
      {"lines in a raw string tag are no field lines",
       "type User struct {\n"
       "\tA string `ui:\"label=a\n"
       "\tB int }\n"
       "\t\"`\n"
       "\tC int\n"
       "}\n",
       {"A|string", "C|int"}},
      {"a brace in a string of a nested struct's tag",
       "type User struct {\n"
       "\tMeta struct {\n"
       "\t\tX int `json:\"}\"`\n"
       "\t}\n"
       "\tAfter int\n"
       "}\n",
       {"Meta|struct { X int `json:\"}\"` }", "After|int"}},
  };
  ExpectScans(cases);
}

// A group's members stay members whatever the braces of comments and tags.
TEST(GetStructFields, FindsGroupMembersAfterBracesInCommentsAndTags) {
  const std::string models =
      "type (\n"
      "\tUser struct {\n"
      "\t\tS string // JSON, starts with {\n"
      "\t\tL string `ui:\"label=:-}\"`\n"
      "\t\tInner struct {\n"
      "\t\t\tX int\n"
      "\t\t}\n"
      "\t}\n"
      "\tRole struct {\n"
      "\t\tTitle string\n"
      "\t}\n"
      ") // end\n"
      "\tStray struct {\n\t}\n"
      "type After struct {\n\tX int\n}\n";
  EXPECT_EQ(Scan(models, "User"), (Described{"S|string", "L|string|label=:-}",
                                             "Inner|struct { X int }"}));
  EXPECT_EQ(Scan(models, "Role"), Described{"Title|string"});
  EXPECT_EQ(Scan(models, "After"), Described{"X|int"});
  // Inner is the type of a field, not a declaration, and Stray stands behind the parenthesis that
  // closes the group. Neither can be found as a struct, although their lines look like those of
  // group members.
  for (std::string_view gone : {"Inner", "Stray"}) {
    Failure failure = CatchFailure([&] { Scan(models, gone); });
    EXPECT_EQ(failure.report,
              "Failed to find struct: " + std::string(gone) + "\n");
  }
}

// An embedded line is replaced, where it stands, by the fields of its type. Each field keeps its
// own options first, followed by those of the embedding lines from the inside out: By has
// label=By, Audit is embedded with hidden and Base with readonly, which gives
// "By|string|label=By|hidden|readonly".
TEST(GetStructFields, ExpandsEmbeddedTypes) {
  // The fields that an embedded gorm.Model stands for. No source in this test declares that type,
  // so the scan has to supply them itself.
  const std::vector<std::string> gorm = {"ID|uint", "CreatedAt|time.Time",
                                         "UpdatedAt|time.Time",
                                         "DeletedAt|gorm.DeletedAt"};
  // Takes the list by value, so adding the tail leaves the shared gorm list unchanged for the
  // other rows.
  auto with = [](std::vector<std::string> fields, std::string_view tail) {
    for (std::string& field : fields) field += tail;
    return fields;
  };
  auto join = [](std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const std::vector<std::string>& part : parts)
      all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  // When names clash, the field at the smaller depth stays, and at equal depth the first one. With
  // Alpha, Beta and Gamma embedded, X int lies two levels down in Deep and loses to the X string
  // of Beta, one level down; Gamma's X and Y are as shallow as Beta's but come later. That leaves
  // Z, X string and Y int. A type already being expanded is not entered again, so cycles end. In a
  // generic struct the argument replaces the parameter: X T within P[int] becomes X int.
  const ScanCase cases[] = {
      {"gorm.Model", "type User struct {\n\tgorm.Model\n\n\tName string\n}\n",
       join({gorm, {"Name|string"}})},
      {"gorm.Model with a comment",
       "type User struct {\n\tgorm.Model // base\n\tName string\n}\n",
       join({gorm, {"Name|string"}})},
      {"gorm.Model read-only, other entries ignored",
       "type User struct {\n"
       "\tgorm.Model `ui:\"readonly\"`\n"
       "\t*gorm.Model `ui:\"label=x, HIDDEN, field=[a]\"`\n"
       "}\n",
       with(gorm, "|readonly")},
      {"a pointer to a base struct declared after the model",
       "type User struct {\n"
       "\t*Base `ui:\"hidden\"`\n"
       "\tName string\n"
       "}\n"
       "type Base struct {\n"
       "\tID uint `ui:\"readonly\"`\n"
       "\tNote string\n"
       "}\n",
       {"ID|uint|readonly|hidden", "Note|string|hidden", "Name|string"}},
      {"a chain, each struct found by its first declaration",
       "type Audit struct {\n\tBy string `ui:\"label=By\"`\n}\n"
       "type User struct {\n\tBase `ui:\"readonly\"`\n\tName string\n}\n"
       "type Base struct {\n\tAudit `ui:\"hidden\"`\n\tID uint\n}\n"
       "type Audit struct {\n\tLater int\n}\n",
       {"By|string|label=By|hidden|readonly", "ID|uint|readonly",
        "Name|string"}},
      {"a base struct in a type group",
       "type User struct {\n\tBase\n}\n"
       "type (\n\tBase struct {\n\t\tID uint\n\t}\n)\n",
       {"ID|uint"}},
      {"a cycle",
       "type User struct {\n\tRole\n\tX int\n}\n"
       "type Role struct {\n\tUser\n\tY int\n}\n",
       {"Y|int", "X|int"}},
      {"the other way round",
       "type User struct {\n\tRole\n\tX int\n}\n"
       "type Role struct {\n\tUser\n\tY int\n}\n",
       {"X|int", "Y|int"},
       "Role"},
      {"the model itself",
       "type User struct {\n\t*User\n\tX int\n}\n",
       {"X|int"}},
      {"an own field shadows an embedded one, where it stands",
       "type User struct {\n"
       "\tgorm.Model\n"
       "\tBase\n"
       "\tID string `ui:\"label=Own\"`\n"
       "}\n"
       "type Base struct {\n\tName string\n\tCreatedAt int\n}\n",
       {"CreatedAt|time.Time", "UpdatedAt|time.Time",
        "DeletedAt|gorm.DeletedAt", "Name|string", "ID|string|label=Own"}},
      {"the shallower of two embedded fields, the first of equals",
       "type User struct {\n\tAlpha\n\tBeta\n\tGamma\n}\n"
       "type Alpha struct {\n\tDeep\n}\n"
       "type Deep struct {\n\tX int\n\tZ int\n}\n"
       "type Beta struct {\n\tX string\n\tY int\n}\n"
       "type Gamma struct {\n\tY string\n\tX bool\n}\n",
       {"Z|int", "X|string", "Y|int"}},
      {"two of one name on the model's own lines",
       "type User struct {\n\tA int\n\tA, B string\n}\n",
       {"A|int", "B|string"}},
      {"a struct embedded on two paths",
       "type User struct {\n\tAlpha\n\tBeta `ui:\"hidden\"`\n}\n"
       "type Alpha struct {\n\tDelta `ui:\"readonly\"`\n}\n"
       "type Beta struct {\n\tDelta\n}\n"
       "type Delta struct {\n\tF int\n}\n",
       {"F|int|readonly"}},
      {"other types stand for nothing",
       "type User struct {\n"
       "\tsync.Mutex\n"
       "\tio.Reader\n"
       "\tMissing\n"
       "\tPage\n"
       "\tKind\n"
       "\tName string\n"
       "}\n"
       "type Page[T any] struct {\n\tItems []T\n}\n"
       "type Kind string // struct kind\n",
       {"Name|string"}},
      {"a base declared only inside a function or a comment",
       "type User struct {\n\tBase\n\tName string\n}\n"
       "func f() {\n\ttype Base struct {\n\t\tID uint\n\t}\n}\n"
       "/*\ntype Base struct {\n\tID uint\n}\n*/\n",
       {"Name|string"}},
      {"a one-letter line embeds that struct",
       "type User struct {\n\tgorm.Model\n\tB\n\tName string\n}\n"
       "type B struct {\n\tX int\n}\n",
       {gorm[0], gorm[1], gorm[2], gorm[3], "X|int", "Name|string"}},
      {"a generic struct embedding itself with other arguments, which Go "
       "refuses, stops",
       "type User struct {\n\tP[int]\n}\n"
       "type P[T any] struct {\n\tP[[]T]\n\tP[[2]T]\n\tX T\n}\n",
       {"X|int"}},
      {"an embedded line inside a nested struct is none of the model's",
       "type User struct {\n\tMeta struct {\n\t\tgorm.Model\n\t}\n}\n",
       {"Meta|struct { gorm.Model }"}},
  };
  ExpectScans(cases);
}

// Each level embeds the next one twice over: walking every chain would take
// 2^40 steps, and the fields the second chain brings all lose to the first's.
TEST(GetStructFields, ExpandsAStructMetOnManyChainsOnce) {
  constexpr int kLevels = 40;
  std::string models = "type User struct {\n\tLevel0\n}\n";
  Described expected = {"Deepest|int"};
  // Goes from the deepest level up, because that is the order of the expected fields. Level39
  // embeds Left39, which first brings Deepest and then its own L39; Right39 meets Level40 a second
  // time and adds only R39. Level38 then appends L38 and R38, and so on up to L0 and R0.
  for (int i = kLevels - 1; i >= 0; --i) {
    std::string n = std::to_string(i), next = std::to_string(i + 1);
    models +=
        "type Level" + n + " struct {\n\tLeft" + n + "\n\tRight" + n + "\n}\n";
    models += "type Left" + n + " struct {\n\tLevel" + next + "\n\tL" + n +
              " int\n}\n";
    models += "type Right" + n + " struct {\n\tLevel" + next + "\n\tR" + n +
              " int\n}\n";
    expected.push_back("L" + n + "|int");
    expected.push_back("R" + n + "|int");
  }
  // The deepest level has the only struct that embeds nothing, which ends the chains. It stands
  // last in the file, while the other levels stand before the ones that embed them, so places are
  // needed in both directions.
  models +=
      "type Level" + std::to_string(kLevels) + " struct {\n\tDeepest int\n}\n";
  EXPECT_EQ(Scan(models, "User"), expected);
}

// A file read once is scanned from the listing's copy, which is read again
// for the embedded structs.
TEST(GetStructFields, FindsEmbeddedStructsInTheListingsCopy) {
  // User embeds one struct declared before it and one declared after it, so its scan has to go
  // back in the copy as well as forward.
  const std::string models =
      "type Audit struct {\n\tBy string\n}\n"
      "type User struct {\n\tAudit\n\tBase\n\tName string\n}\n"
      "type Base struct {\n\tID uint\n}\n"
      "type Plain struct {\n\tX int\n}\n";
  auto pipeOf = [&] {  // a file read once
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    // Nothing reads from the pipe yet, so the text has to fit into the pipe's buffer, or this call
    // would wait without end. A much longer source could not be written this way.
    EXPECT_EQ(write(fds[1], models.data(), models.size()),
              static_cast<ssize_t>(models.size()));
    // Closing the write end lets the reader come to an end of file. While it stayed open, the
    // listing would wait for more bytes after the last declaration.
    close(fds[1]);
    return OpenFile(fds[0], "models.go");
  };
  OpenFile once = pipeOf();
  // The path under /proc/self/fd leads to the pipe's read end, which must still be open at this
  // call. GetStructList thus gets a path like any other, but the bytes behind it can be read only
  // once.
  ModelsFile listed = GetStructList("/proc/self/fd/" + std::to_string(once.fd));
  // Stops the test when there is no copy, since the scans below would then have to read the pipe
  // again, and the listing has already emptied it.
  ASSERT_TRUE(listed.copy);
  // The second scan shows that the first one leaves the copy usable, with nothing used up or left
  // at a wrong position.
  for (int scan = 0; scan < 2; ++scan)
    EXPECT_EQ(DescribeAll(GetStructFields(listed, "User")),
              (Described{"By|string", "ID|uint", "Name|string"}));
}

// A listed name that no line declares any more: the file changed since the
// listing. The name is shown so that it cannot drive the terminal.
TEST(GetStructFields, EndsTheRunWhenTheStructIsGone) {
  struct Case {
    std::string_view name;
    std::string report;
  };
  const Case cases[] = {
      {"Missing", "Failed to find struct: Missing\n"},
      {"Use", "Failed to find struct: Use\n"},        // whole names only
      {"Legacy", "Failed to find struct: Legacy\n"},  // commented out
      {"Esc\x1b[2J\xff", "Failed to find struct: Esc\\x1b[2J\\xff\n"},
  };
  std::string models = kWorkedExample + "// type Legacy struct {\n";
  for (const Case& c : cases) {
    Failure failure = CatchFailure([&] { Scan(models, c.name); });
    EXPECT_EQ(failure.report, c.report) << c.name;
    EXPECT_EQ(failure.status, 1) << c.name;
  }
}

TEST(GetStructFields, ReadsTheMembersOfTypeGroups) {
  // Lines end in a carriage return and a newline throughout. "First, Last" gives two fields that
  // share a type and a tag, and the backquoted word in the comment behind them is not taken for a
  // tag. The words "type" and "struct" inside the block, in a tag or as a field's type, start no
  // declaration.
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
  // A generic struct is sought by its name together with its parameter list, as the listing shows
  // it: "Page[T any]", not "Page".
  const Case cases[] = {
      {"Role", {"Title|string|label=Title"}},
      {"User",
       {"First|string|label=Name", "Last|string|label=Name",
        "Kind|struct{}|label=a type of kind", "Meta|struct { Views int }",
        "Roles|[]Role|data=role"}},
      {"Page[T any]", {"Items|[]T"}},
      {"Flat", {}},
      {"After", {"X|int"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Scan(models, c.name), c.fields) << c.name;
  // A member's name on a line outside its group is no start line.
  Failure failure =
      CatchFailure([&] { Scan("\tUser struct {\n\tA int\n}\n", "User"); });
  EXPECT_EQ(failure.report, "Failed to find struct: User\n");
}

// Only the lines up to the end of the block are read, so an over-long line
// after it goes unnoticed; before the end it ends the run.
TEST(GetStructFields, ReportsReadFailuresBeforeTheBlocksEnd) {
  // A line of this many bytes before its newline is already over the limit of the line reader.
  const std::string tooLong(kLineBufferSize, 'x');
  struct Case {
    std::string models;
    std::string name;
    std::optional<Described> fields;  // nothing: the run ends
  };
  // The first three rows end their block in different ways before the long line: by a brace on its
  // own line, on the start line and on a field line. In the last row the sought name does not
  // exist, so the search runs into the long line, and the read failure is reported instead of the
  // missing struct.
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
  for (const Case& c : cases) {
    if (c.fields) {
      // Uses ScanText without a listing, because a listing reads the whole file and would fail on
      // the long line even behind the block.
      EXPECT_EQ(ScanText(c.models, c.name), *c.fields) << c.name;
      continue;
    }
    Failure failure = CatchFailure([&] { ScanText(c.models, c.name); });
    size_t before = c.models.find(tooLong);
    // The line's number is the count of newlines before it plus one. Behind "type A struct {", a
    // field line and their two newlines it is 3; at the very start of the file it is 1.
    uint64_t line =
        std::count(c.models.begin(), c.models.begin() + before, '\n') + 1;
    EXPECT_EQ(failure.report, "Failed to read file with scanner: " +
                                  LineTooLongText("models.go", line) + "\n");
    EXPECT_EQ(failure.status, 1);
  }
}

TEST(GetStructFields, EndsTheRunOnADirectoryOrABrokenTag) {
  TempDir dir;
  // The report speaks of reading, not of opening: a directory can be opened for reading, and the
  // error appears when bytes are asked for.
  Failure directory = CatchFailure([&] { GetStructList(dir.path()); });
  EXPECT_EQ(directory.report, "Failed to read file with scanner: read " +
                                  dir.path() + ": is a directory\n");
  EXPECT_EQ(directory.status, 1);

  Failure tag = CatchFailure([&] {
    // The value after "ui:" has no quotation marks, which Go's tag syntax requires. The message
    // comes without the reader's "Failed to read file" prefix.
    ScanText("type User struct {\n\tTitle string `ui:label=Title`\n}\n",
             "User");
  });
  EXPECT_EQ(tag.report,
            "failed to parse struct tag: bad syntax for struct tag value\n");
  EXPECT_EQ(tag.status, 1);
}

// Mangled models files end in fields or in one of the reader's messages.
TEST(GetStructFields, SurvivesMalformedModelsFiles) {
  // Fragments that open, close or break the constructs the reader knows, so that random mixtures
  // come close to real declarations. The zero byte is given with its length, because the literal
  // alone would make an empty piece.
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
  // The fixed seed gives the same sources in each run, so a failure can be repeated.
  std::mt19937 random(5);
  for (int round = 0; round < 300; ++round) {
    // Every source begins with an intact head, so User is found in each round and a report of a
    // missing struct would be an error here.
    std::string models = "type User struct {\n";
    size_t count = random() % 200;
    for (size_t i = 0; i < count; ++i) {
      // About one step in three adds an arbitrary byte, the others a whole fragment.
      if (random() % 3 == 0)
        models += static_cast<char>(random() % 256);
      else
        models += pieces[random() % std::size(pieces)];
    }
    // Rounds 0, 50 and so on up to 250 end in an over-long line. Whether it is reported depends on
    // whether the block, or a broken tag, ends the reading before it.
    if (round % 50 == 0) models += std::string(kLineBufferSize, 'z');
    // Stands inside the loop, so a Failure ends only its own round. An exception of another type
    // is not caught and fails the test.
    try {
      // A field has a name and a type, and the name is one identifier.
      ModelsBytes bytes = ModelsBytes::OfText(models, "models.go");
      for (const entities::Field& field : ScanModel(bytes, "User", nullptr)) {
        EXPECT_FALSE(field.Name.empty() || field.Type.empty())
            << Describe(field);
        EXPECT_EQ(field.Name.find_first_of(" ,"), std::string::npos);
      }
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.status, 1);
      // Only two reports are accepted: a line that is too long and a broken struct tag. They are
      // matched by their fixed parts, since the line number and the kind of tag error vary with
      // the random text.
      EXPECT_TRUE(
          (failure.report.starts_with(
               "Failed to read file with scanner: read models.go: line ") &&
           failure.report.ends_with(" is longer than 65,535 bytes\n")) ||
          failure.report.starts_with("failed to parse struct tag: bad syntax "
                                     "for struct tag "))
          << failure.report;
    }
  }
}

}  // namespace
}  // namespace utils
