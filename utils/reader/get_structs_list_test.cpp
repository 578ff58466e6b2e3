/*
 * Checks the struct listing on in-memory texts, regular files, pipes and paths that cannot be
 * read. Most tests pass through ListText, which lists a text without a copy and keeps the names
 * alone; the tests of files and pipes call GetStructList and look at the copy and the recorded
 * places as well. Failures that end the run are caught with CatchFailure, so that their report and
 * exit status can be compared. The pipe tests depend on an order: the write end is closed before
 * the listing starts, and the read end stays open until the listing is done.
 */
#include "utils/reader/get_structs_list.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <span>

#include "tests/test_support.h"
#include "utils/failure.h"
#include "utils/reader/declaration_places.h"
#include "utils/reader/line_reader.h"
#include "utils/reader/models_copy.h"
#include "utils/reader/models_file.h"

namespace utils {
namespace {

using test_support::CatchFailure;
using test_support::TempDir;

using Names = std::vector<std::string>;

// A models file and the names that its listing gives.
struct ListingCase {
  // Printed when the case fails, since the models text itself would be hard to recognise in the
  // output.
  std::string_view what;
  std::string models;
  Names names;
};

// The names that the listing of `text` gives.
Names ListText(std::string_view text) {
  // The listing is a temporary that ends with this statement, so its names are turned into strings
  // of their own before it goes.
  return test_support::Strings(
      ReadStructListing(ModelsBytes::OfText(text, "models.go"), std::nullopt)
          .names);
}

void ExpectListings(std::span<const ListingCase> cases) {
  // EXPECT rather than ASSERT, so one wrong case does not hide the results of those after it.
  for (const ListingCase& c : cases)
    EXPECT_EQ(ListText(c.models), c.names) << c.what;
}

// One line as the whole models file: the name its declaration lists.
TEST(GetStructList, ListsTheNameBeforeStruct) {
  struct Case {
    std::string_view line;
    // Empty when the line declares no struct, which the loop below turns into an empty list of
    // names.
    std::optional<std::string_view> name;
  };
  // The listing does not check that the source is valid Go: `1a` is listed though it is no
  // identifier, and `type A structx {` lists A. A keyword where the name should stand, as in `type
  // if struct {`, lists nothing.
  const Case cases[] = {
      {"type User struct {", "User"},
      {"type User struct{}", "User"},
      {"type  User   struct {", "User"},
      {"\ttype User struct {\r", "User"},
      {"type UserStruct struct {", "UserStruct"},
      {"type Pair[K comparable, V any] struct {", "Pair[K comparable, V any]"},
      {"type Point = struct{ X, Y int }", "Point ="},
      // Only "type" at the start of a declaration declares.
      {"var s = \"type Quoted struct\"", std::nullopt},
      {"X int // type of struct", std::nullopt},
      {"Owner User `ui:\"label=type user struct\"`", std::nullopt},
      {"(type A struct {", std::nullopt},
      {"type struct x struct {", std::nullopt},
      {"type \xc2\xa0User\xe2\x80\x83 struct {", "User"},
      {"User struct {", std::nullopt},
      {"type Users []User", std::nullopt},
      {"type  struct {", std::nullopt},
      {"type struct {", std::nullopt},
      {"// one struct type per table", std::nullopt},
      {"Type User Struct {", std::nullopt},
      // A commented-out declaration is no declaration.
      {"// type Legacy struct: old layout", std::nullopt},
      {"\t// type Legacy struct {", std::nullopt},
      {"\xc2\xa0// type Legacy struct {", std::nullopt},
      {"//type Legacy struct {", std::nullopt},
      {"/* type Block struct */", std::nullopt},
      {"", std::nullopt},
      // Go's tokens, not the line: a lower-case name that begins with
      // "struct", a tab after "type", a declaration after another.
      {"type structure struct {", "structure"},
      {"type\tUser struct {", "User"},
      {"var x = 1; type User struct{}", "User"},
      {"type Kind string // struct kind", std::nullopt},
      // The plain head read without tokens, at its edges.
      {"type A struct{", "A"},
      {"type A\tstruct\t{", "A"},
      {"type a_1 struct { // rows", "a_1"},
      {"type 1a struct {", "1a"},
      {"type if struct {", std::nullopt},
      {"type A structx {", "A"},
      {"type A {", std::nullopt},
      {"type A s{", std::nullopt},
      {"type A\xc3\xa9 struct {", "A\xc3\xa9"},
  };
  // After a struct's body, as in a run of declarations, each line lists as
  // it does alone, at the same place, whatever ends the body's line.
  const std::string_view ends[] = {
      "}\n",        "}\r\n\n// Next.\n//\n", "}  \n\t\n",
      "} // end\n", "}\n/* c */\n",          "}; ",
  };
  // Each line is listed in eight texts: without a line feed, with one, and after a closed struct
  // with each of the six ends. The names must come out the same in all of them, so a shortcut
  // taken after a body cannot differ from the ordinary reading.
  for (const Case& c : cases) {
    Names names = ListText(std::string(c.line));
    EXPECT_EQ(names, c.name ? Names{std::string(*c.name)} : Names{}) << c.line;
    // As a line of its own, ended by a line feed.
    const std::string line = std::string(c.line) + "\n";
    // The whole listing is kept here, not just the names, because its places are the base for the
    // offsets expected further down.
    StructListing alone =
        ReadStructListing(ModelsBytes::OfText(line, "models.go"), std::nullopt);
    EXPECT_EQ(test_support::Strings(alone.names), names) << c.line;
    for (std::string_view end : ends) {
      // The text up to the line under test; its size is the shift expected of the place. With the
      // end `}\n` it is 28 bytes, so the User of `type User struct {`, at 5 when alone, must be
      // found at 33.
      const std::string before =
          "type Prev struct {\n\tA int\n" + std::string(end);
      const std::string models = before + line;
      StructListing after = ReadStructListing(
          ModelsBytes::OfText(models, "models.go"), std::nullopt);
      // Prev is listed first whatever follows, so a line that declares nothing must leave exactly
      // this one name.
      Names expected = {"Prev"};
      expected.insert(expected.end(), names.begin(), names.end());
      EXPECT_EQ(test_support::Strings(after.names), expected) << end << c.line;
      // Calling back() on an empty vector is undefined, so the places are compared only when the
      // line declares something and the count is right. A wrong count has already shown up in the
      // comparison of names above.
      if (after.places.size() == alone.places.size() + 1 && !names.empty()) {
        EXPECT_EQ(after.places.back(), before.size() + alone.places.back())
            << end << c.line;
      }
    }
  }
  // Bytes are bytes: a NUL or an invalid byte is part of the name.
  std::string_view binary("type \xff\0Bin struct {", 19);
  // The length 19 is given by hand because a view made from the plain literal would stop at the
  // NUL. For the same reason the expected name is built with its length, 5: two odd bytes and
  // `Bin`.
  EXPECT_EQ(ListText(std::string(binary)), Names{std::string("\xff\0Bin", 5)});
}

TEST(GetStructList, ListsDeclarationsInFileOrder) {
  // Mixes what must be listed with what must not: a commented declaration, a slice type, and field
  // lines whose type or tag repeats the name of a struct. The last line has no line feed, so the
  // end of the text has to complete the declaration.
  const std::string models =
      "package models\n"
      "\n"
      "import \"time\"\n"
      "\n"
      "// type Legacy struct {\n"
      "type User struct {\n"
      "\tID   uint   `ui:\"hidden\"`\n"
      "\tRole Role   `ui:\"label=Role, data=role\"`\n"
      "}\n"
      "\n"
      "type (\n"
      "\tGrouped struct {\n"
      "\t\tA string\n"
      "\t}\n"
      ")\n"
      "\n"
      "type Roles []Role\n"
      "type Role struct {\n"
      "\tTitle string\n"
      "}\n"
      "type User struct{}\n"
      "type Last struct {}";  // no final line feed
  // User stands twice because a repeated declaration is listed again, not merged; Grouped comes
  // from inside the parentheses.
  const Names names = {"User", "Grouped", "Role", "User", "Last"};
  EXPECT_EQ(ListText(models), names);
  // The same text with each line feed turned into a carriage return and a line feed; the names
  // must not pick up the extra byte.
  std::string crlf;
  for (char c : models)
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(ListText(crlf), names);
  EXPECT_EQ(ListText(""), Names{});
  EXPECT_EQ(ListText("package models\n\nvar x = 1\n"), Names{});
}

TEST(GetStructList, ListsTheStructsOfTypeGroups) {
  // A member has no `type` of its own, so it is listed only while the group is open and no brace
  // is. In the case of the stray `}}` the depth stays at 0 instead of going negative, so A still
  // begins outside every brace. In the case of the `)` inside a body, the depth is 1 there, so the
  // group stays open and B is listed too.
  const ListingCase cases[] = {
      {"members, with bodies and comments",
       "type (\n"
       "\t// User is a login.\n"
       "\tUser struct {\n"
       "\t\tName string\n"
       "\t\tMeta struct {\n"
       "\t\t\tInner struct{ X int }\n"
       "\t\t}\n"
       "\t}\n"
       "\n"
       "\tPage[T any] struct {\n"
       "\t\tItems []T\n"
       "\t}\n"
       "\tFlat struct{}\n"
       "\t// Old struct, gone\n"
       "\tIDs []uint\n"
       "\tPoint = struct{ X, Y int }\n"
       ")\n"
       "type After struct {\n}\n",
       {"User", "Page[T any]", "Flat", "Point =", "After"}},
      {"an opener with a comment, CRLF line ends",
       "type ( // models\r\n\tA struct {\r\n\t}\r\n)\r\n",
       {"A"}},
      {"a ')' inside a body does not close the group",
       "type (\n\tA struct {\n\t\tF func(\n\t\t)\n\t}\n\tB struct {\n"
       "\t}\n)\n",
       {"A", "B"}},
      {"a closed group declares nothing more",
       "type (\n\tA struct{}\n)\n\tB struct {\n}\n",
       {"A"}},
      {"the balance never falls below 0",
       "type (\n\t}}\n\tA struct {\n\t}\n)\n",
       {"A"}},
      {"an unclosed group runs to the end of the file",
       "type (\n\tA struct {\n\t}\n\tB struct {",
       {"A", "B"}},
      {"var and const groups declare nothing",
       "var (\n\tx struct{}\n)\nconst (\n\tA struct = 1\n)\n",
       {}},
      {"a group opened on the line of its first member",
       "type (A struct {\n\tB struct {\n}\n",
       {"A"}},
      {"no text before \" struct\" declares nothing",
       "type (\n\t struct {\n\t}\n)\n",
       {}},
      {"\"type(\" opens a group, a commented one does not",
       "// type (\n\tA struct {\n}\ntype(\n\tB struct {\n}\n",
       {"B"}},
  };
  ExpectListings(cases);
}

// Only a line that begins in code outside every brace declares, or opens or
// closes a group; braces in comments, strings, runes and raw strings do not
// count.
TEST(GetStructList, ListsOnlyTheTopLevelAsGoLexesIt) {
  const ListingCase cases[] = {
      {"a brace in a trailing comment inside a group",
       "type (\n"
       "\tA struct {\n\t\tS string // JSON, starts with {\n\t}\n"
       "\tB struct {\n\t}\n"
       ")\n"
       "type C struct{}\n",
       {"A", "B", "C"}},
      {"braces in tags inside a group",
       "type (\n"
       "\tA struct {\n"
       "\t\tL string `ui:\"label=:-}\"`\n"
       "\t\tInner struct {\n\t\t}\n"
       "\t\tM string `ui:\"label={\"`\n"
       "\t}\n"
       "\tB struct{}\n"
       ")\n",
       {"A", "B"}},
      {"a declaration inside a function",
       "func handler() {\n"
       "\ttype responseData struct {\n\t\tOK bool\n\t}\n"
       "\tc := '}'\n"
       "\ts := \"}\"\n"
       "\ttype local struct{}\n"
       "}\n"
       "type A struct{}\n",
       {"A"}},
      {"a struct in a block comment",
       "/*\ntype Old struct {\n}\n*/\ntype A struct{}\n"
       "/* type B struct{} */ type C struct{}\n",
       {"A", "C"}},
      {"a struct in a raw-string SQL text",
       "const schema = `\n"
       "type Row struct {\n"
       "CREATE TABLE t (id int);\n"
       "`\n"
       "type A struct{}\n",
       {"A"}},
      {"\"type\" and \" struct\" inside a field line",
       "type A struct {\n"
       "\tX int // type of struct\n"
       "\tOwner User `ui:\"label=type user struct\"`\n"
       "}\n",
       {"A"}},
      {"a closing parenthesis with a comment",
       "type (\n\tA struct{}\n) // end\n\tB struct {\n}\ntype C struct{}\n",
       {"A", "C"}},
      {"a member line that begins a comment",
       "type (\n"
       "\t/* Old struct { */\n"
       "\t/* Gone struct {\n"
       "\t}\n"
       "\t*/\n"
       "\tA struct{}\n"
       ")\n",
       {"A"}},
      {"a name that is no identifier is listed, a comment's marker is none",
       "type Point = struct{ X, Y int }\ntype Kind string // struct kind\n",
       {"Point ="}},
      {"an unclosed brace hides the rest",
       "func broken() {\n\tif x {\n}\ntype A struct{}\n",
       {}},
      {"a line's last token decides whether the next line begins anew",
       "var a = f(1,\n2)\ntype A struct{}\n"
       "var b = 1 +\ntype B struct{}\n"
       "var c = d++\ntype C struct{}\n"
       "var e = g(h...) // more\ntype E struct{}\n"
       "var i, j = k, l; type I struct{}\n"
       "func m() (n int)\ntype M struct{}\n"
       "var o = p.q.\ntype O struct{}\n",
       {"A", "C", "E", "I", "M"}},
  };
  ExpectListings(cases);
}

// A regular file is opened afresh for each scan; a pipe is read once, and
// each scan reads the listing's copy from its first byte.
TEST(GetStructList, CopiesOnlyAFileThatReadsOnce) {
  // The comment after the struct matters for the copy: it must hold the bytes behind the last
  // declaration too, not just those up to it.
  const std::string models = "type A struct {\n\tX int\n}\n// tail\n";
  TempDir dir;
  std::string regular = dir.Write("models.go", models);
  ModelsFile listed = GetStructList(regular);
  EXPECT_EQ(test_support::Strings(listed.listing.names), Names{"A"});
  EXPECT_FALSE(listed.copy);

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // The whole text is written before anyone reads. That does not block, because these few bytes
  // fit into the pipe's buffer; a text larger than the buffer would hang the test here.
  ASSERT_EQ(write(fds[1], models.data(), models.size()),
            static_cast<ssize_t>(models.size()));
  // The reader sees the end of the file only once no write end is open; left open, the listing
  // would wait for more bytes forever.
  close(fds[1]);
  // Linux lets a process open its own descriptors by path here, which gives GetStructList a path
  // that leads to a pipe.
  std::string pipePath = "/proc/self/fd/" + std::to_string(fds[0]);
  ModelsFile once = GetStructList(pipePath);
  EXPECT_EQ(test_support::Strings(once.listing.names), Names{"A"});
  // Closed only now, because the path above names this descriptor and must lead to it while the
  // listing opens it. From here on the models can come from the copy alone.
  close(fds[0]);
  std::optional<OpenFile>& copy = once.copy;
  ASSERT_TRUE(copy);
  // Two rounds, because the first would pass even if reading moved a position that the next scan
  // inherits; the second must start at the first byte again.
  for (int scan = 0; scan < 2; ++scan) {
    int errnum = 0;
    std::optional<OpenFile> file = ReopenModels(pipePath, copy, &errnum);
    ASSERT_TRUE(file);
    // The reopened file goes by the path of the models, not by one of the copy, so messages built
    // from it name what the user gave.
    EXPECT_EQ(file->path, pipePath);
    // One byte larger than the text, so that a copy with anything extra at its end would make the
    // count below differ.
    std::string read(models.size() + 1, '\0');
    // The leading `::` is needed: the local string `read` hides the system call of that name.
    EXPECT_EQ(::read(file->fd, read.data(), read.size()),
              static_cast<ssize_t>(models.size()));
    EXPECT_EQ(read.substr(0, models.size()), models);
  }
}

// Each name's place is where the identifier it declares begins, in the file
// or in the copy of a file that reads once; a generic or aliased struct and a
// type name are indexed by their identifier too.
TEST(ReadStructListing, RecordsWhereEachDeclarationBegins) {
  // Line ends are mixed on purpose, as places count bytes and a carriage return is one of them.
  // The first A is at 47: 16 bytes of the package line, 26 of the comment, then 5 of `type `.
  const std::string models =
      "package models\r\n"
      "/* type Old struct {\n} */\n"
      "type A struct {\r\n\tX int\r\n}\r\n"
      "func f() {\n\ttype Local struct{}\n}\n"
      "type (\n"
      "\tB struct {\n\t\tY int\n\t}\n"
      "\t// C struct\n"
      "   Page[T any] struct{}\n"
      "\tOther B\n"
      ")\n"
      "type A struct{}";  // no line feed at the end
  const Names names = {"A", "B", "Page[T any]", "A"};
  // What the source holds at each place: the bare identifier, so `Page` where the listed name is
  // `Page[T any]`.
  const Names identifiers = {"A", "B", "Page", "A"};
  // Run on both the regular file and the copy of the pipe, each time with the bytes that the
  // places refer to. The ASSERTs leave only this lambda, not the test.
  auto check = [&](const StructListing& listing, const std::string& read) {
    ASSERT_EQ(test_support::Strings(listing.names), names);
    ASSERT_EQ(listing.places.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
      EXPECT_EQ(read.substr(listing.places[i], identifiers[i].size()),
                identifiers[i])
          << i;
    // Page is here because its listed name carries type parameters, Other because it is declared
    // from another type. A and B are listed under their own identifiers and so are absent.
    EXPECT_EQ(listing.otherNames, (Names{"Page", "Other"}));
    DeclarationIndex index = IndexDeclarations(listing);
    // Four names are listed but A occurs twice, which leaves three keys; the first declaration of
    // A is the one that is found.
    EXPECT_EQ(index.byListedName.Size(), 3u);
    EXPECT_EQ(index.byListedName.Find("A"), listing.places[0]);
    // A, B, Page and Other: the identifiers of the structs and of the other declarations together,
    // with the second A adding nothing.
    EXPECT_EQ(index.byIdentifier.Size(), 4u);
    EXPECT_EQ(index.byIdentifier.Find("Page"), listing.places[2]);
    EXPECT_EQ(read.substr(index.byIdentifier.Find("Other").value(), 5),
              "Other");
    EXPECT_FALSE(index.byIdentifier.Find("Page[T any]"));
  };
  TempDir dir;
  ModelsFile regular = GetStructList(dir.Write("models.go", models));
  EXPECT_FALSE(regular.copy);
  check(regular.listing, models);

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], models.data(), models.size()),
            static_cast<ssize_t>(models.size()));
  close(fds[1]);
  ModelsFile once = GetStructList("/proc/self/fd/" + std::to_string(fds[0]));
  close(fds[0]);
  ASSERT_TRUE(once.copy);
  // A pipe yields no identity.
  EXPECT_FALSE(once.identity);
  std::string copied(models.size(), '\0');
  // pread takes its offset, 0, as an argument, so the position that writing the copy left in the
  // descriptor does not matter.
  ASSERT_EQ(pread(once.copy->fd, copied.data(), copied.size(), 0),
            static_cast<ssize_t>(models.size()));
  check(once.listing, copied);
}

// More names than the listing needs to estimate the file's density.
TEST(GetStructList, ListsEveryNameOfALargeFile) {
  std::string models;
  Names names;
  for (int i = 0; i < 20000; ++i) {
    names.push_back("Model" + std::to_string(i));
    models += "type " + names.back() + " struct {\n\tID uint\n}\n\n";
    // After 101 closely packed declarations come 200,000 empty lines, so an estimate made from the
    // start of the text is far off for the stretch that follows.
    if (i == 100) models += std::string(200000, '\n');  // a sparse stretch
  }
  // Compared to a plain bool, so that a failure does not print the two long lists.
  EXPECT_TRUE(ListText(models) == names);
}

TEST(GetStructList, ReadsTheLongestLine) {
  std::string declaration = "type Long struct {}";
  // 65,516 spaces and the 19 bytes of the declaration make 65,535, the longest line accepted; its
  // line feed is not counted.
  std::string line = std::string(65535 - declaration.size(), ' ') + declaration;
  TempDir dir;
  EXPECT_EQ(ListText(line + "\ntype B struct {\n"), (Names{"Long", "B"}));
  // The one space put before the line brings it to 65,536 bytes. It is the second line, which the
  // report must say, and the struct before it does not save the run.
  std::string path = dir.Write("g.go", "type A struct {\n " + line + "\n");
  Failure failure = CatchFailure([&] { GetStructList(path); });
  EXPECT_EQ(failure.report, "Failed to read file with scanner: read " + path +
                                ": line 2 is longer than 65,535 bytes\n");
  EXPECT_EQ(failure.status, 1);
}

TEST(GetStructList, EndsTheRunWhenTheFileCannotBeRead) {
  TempDir dir;
  std::string missing = dir.path() + "/missing.go";
  struct Case {
    std::string path;
    std::string report;
  };
  // The two paths fail at different steps: the missing file cannot be opened, whereas a directory
  // opens and fails at the first read, so each gives its own report.
  const Case cases[] = {
      {missing, "Failed to open a file: open " + missing +
                    ": no such file or directory\n"},
      {dir.path(), "Failed to read file with scanner: read " + dir.path() +
                       ": is a directory\n"},
  };
  for (const Case& c : cases) {
    Failure failure = CatchFailure([&] { GetStructList(c.path); });
    EXPECT_EQ(failure.report, c.report);
    EXPECT_EQ(failure.status, 1);
  }
}

// Whatever the bytes, the listing gives names or the read failure.
TEST(GetStructList, SurvivesArbitraryBytes) {
  // A fixed seed makes each run try the same contents, so a failure can be repeated.
  std::mt19937 random(11);
  TempDir dir;
  for (int round = 0; round < 40; ++round) {
    std::string content;
    size_t size = random() % (3 * kLineBufferSize);
    // The NUL is given with its length, as a view of the bare literal would be empty.
    const std::string_view pieces[] = {
        "type ", " struct", "\n", "//", "\r\n", "{", std::string_view("\0", 1)};
    while (content.size() < size) {
      // About one step in four adds a piece of Go syntax; purely random bytes would hardly ever
      // form a declaration or a comment.
      if (random() % 4 == 0)
        content += pieces[random() % std::size(pieces)];
      else
        content += static_cast<char>(random() % 256);
    }
    std::string path = dir.Write("bytes.go", content);
    try {
      // The loop's range refers to a member of the returned temporary, which keeps the whole
      // object alive until the loop ends.
      for (std::string_view name : GetStructList(path).listing.names)
        EXPECT_FALSE(name.empty());
    } catch (const Failure& failure) {
      // An overlong line is the one failure allowed here; any other report fails the test.
      EXPECT_TRUE(
          failure.report.starts_with("Failed to read file with scanner: read " +
                                     path + ": line ") &&
          failure.report.ends_with(" is longer than 65,535 bytes\n"))
          << failure.report;
      EXPECT_EQ(failure.status, 1);
    }
  }
}

}  // namespace
}  // namespace utils
