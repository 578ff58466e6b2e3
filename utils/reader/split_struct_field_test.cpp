#include "utils/reader/split_struct_field.h"

#include <gtest/gtest.h>

#include <span>

#include "tests/test_support.h"
#include "utils/reader/type_declarations.h"

namespace utils {
namespace {

constexpr auto Describe = test_support::DescribeField;

// What the field declarations of `body`, the body of one struct type, give,
// read as the listing's parser reads them; a field line after them tells
// whether they end the block.
std::string Outcome(std::string_view body) {
  std::string text =
      "type User struct {\n" + std::string(body) + "\nLast int\n}\n";
  ByteSource source = ByteSource::OfText(text);
  LineReader lines(source);
  TokenStream tokens(lines);
  DeclarationReader declarations(tokens);
  std::optional<TypeSpec> spec =
      declarations.Next([](const TypeSpec&) { return true; });
  if (!spec || !spec->hasBlock) return "no struct";
  const StructBlock& block = spec->block;
  if (!block.tagError.empty()) return "error: " + std::string(block.tagError);
  std::vector<entities::Field> fields = block.fields;
  bool ended =
      fields.empty() || fields.back().Name != "Last" ||
      (!block.embedded.empty() && block.embedded.back().at == fields.size());
  if (!ended) fields.pop_back();
  // The fields and the embedded types in written order.
  std::vector<std::string> parts;
  size_t field = 0;
  for (const EmbeddedType& embedded : block.embedded) {
    for (; field < embedded.at && field < fields.size(); ++field)
      parts.push_back(Describe(fields[field]));
    std::string name = embedded.type.name;
    for (const std::string& arg : embedded.type.args)
      name += (&arg == &embedded.type.args.front() ? "[" : ",") + arg;
    if (!embedded.type.args.empty()) name += "]";
    parts.push_back("embeds " + Describe({name, "", embedded.metadata}));
  }
  for (; field < fields.size(); ++field)
    parts.push_back(Describe(fields[field]));
  std::string described;
  for (const std::string& part : parts)
    described += (described.empty() ? "" : " + ") + part;
  if (described.empty()) described = "no field";
  return ended ? described + ", the end of the block" : described;
}

struct LineCase {
  std::string_view line;
  std::string_view outcome;  // as Outcome writes it
};

void ExpectOutcomes(std::span<const LineCase> cases) {
  for (const LineCase& c : cases)
    EXPECT_EQ(Outcome(c.line), c.outcome) << c.line;
}

TEST(SplitStructField, ParsesFieldLines) {
  const LineCase cases[] = {
      {R"(ID uint `ui:"hidden"`)", "ID|uint|hidden"},
      {R"(Name string `json:"name" ui:"label=Full name, readonly"`)",
       "Name|string|label=Full name|readonly"},
      {R"(Tags []Tag `ui:"label=Tags,data=tag,field=[name;color]"`)",
       "Tags|[]Tag|label=Tags|data=tag|field=name,color"},
      {"CreatedAt time.Time", "CreatedAt|time.Time"},
      {"Owner *User // the owner", "Owner|*User"},
      {R"(Code string `json:"code"`)", "Code|string"},
      {R"(Code string `ui:""`)", "Code|string|"},
      {R"(X string `ui:"a" ui:"b"`)", "X|string|a"},
      {R"(A string `UI:"label=x"`)", "A|string"},
      // No closing backtick: the raw string runs on to the file's end.
      {R"(Note string `ui:"label=Note")", "Note|string, the end of the block"},
      {R"(X string `ui:"a"` `ui:"b"` // c)", "X|string|a"},
      {R"(Price   float64     `ui:"label=Price"`)",
       "Price|float64|label=Price"},
      {R"(L string `ui:"label=x,"`)", "L|string|label=x|"},
      {R"(L string `ui:"label=x,,hidden"`)", "L|string|label=x||hidden"},
      {R"(L string `ui:"a\x2cb"`)", "L|string|a|b"},  // a decoded comma cuts
      {"Name\tstring // x", "Name|string"},
      // "type" outside a declaration line is a field like any other.
      {R"t(Kind string `gorm:"type:varchar(20)" ui:"label=Kind"`)t",
       "Kind|string|label=Kind"},
      {"Prototype string", "Prototype|string"},
      // The struct type takes the lines up to its "}".
      {"Inner struct {", "Inner|struct { Last int }, the end of the block"},
      {"type User struct {", "no field, the end of the block"},
      {R"(A string `ui:"type x struct"`)", "A|string|type x struct"},
      // Fewer than two words before the tag.
      {"//note", "no field"},
      {R"(`ui:"label=x"`)", "no field"},
      {"Name string ` `", "Name|string"},  // a tag of blanks only
      {"}", "no field, the end of the block"},
      {")", "no field, the end of the block"},
      {"", "no field"},
      {"} // end of Post", "no field, the end of the block"},
  };
  ExpectOutcomes(cases);
}

// A declaration line is one whose first " struct" comes after its first
// "type ", as the listing decides.
TEST(SplitStructField, TakesDeclarationsAsTheListingDoes) {
  const LineCase cases[] = {
      {R"(Kind struct{} `ui:"label=a type of kind"`)",
       "Kind|struct{}|label=a type of kind"},
      {"Inner struct { // one type per row",
       "Inner|struct { Last int }, the end of the block"},
      {"type Inner struct {", "no field, the end of the block"},
      {R"(A string `ui:"label=type x struct"`)",
       "A|string|label=type x struct"},
      {"X int // type of struct", "X|int"},
      {R"(Owner User `ui:"label=type user struct"`)",
       "Owner|User|label=type user struct"},
      {"type  struct {", "no field, the end of the block"},
      {"type struct {", "no field, the end of the block"},
  };
  ExpectOutcomes(cases);
}

TEST(SplitStructField, GivesOneFieldForEachNameOfALine) {
  const LineCase cases[] = {
      {"A, B string", "A|string + B|string"},
      {"A,B int", "A|int + B|int"},
      {R"(X, Y, Z float64 `ui:"label=Axis, readonly"`)",
       "X|float64|label=Axis|readonly + Y|float64|label=Axis|readonly + "
       "Z|float64|label=Axis|readonly"},
      {"querySQL,   correctSQL string // both",
       "querySQL|string + "
       "correctSQL|string"},
      {"A,, B string", "A|string + B|string"},
      {"A,B, C D E", "A|D + B|D + C|D"},
      {"A, B", "no field"},
      {"A,B", "no field"},
      {"A, B // x", "no field"},
      {R"(A, B `ui:"label=x"`)", "no field"},
      {"A, B, string", "no field"},
  };
  ExpectOutcomes(cases);
}

// Only an identifier can become a key of the scheme object.
TEST(SplitStructField, TakesOnlyGoIdentifiersAsNames) {
  const LineCase cases[] = {
      {R"([String(console.error(document.domain))] string `ui:"label=x"`)",
       "no field"},
      {"1st string", "no field"},
      {"Na-me string", "no field"},
      {"\"Name\" string", "no field"},
      {"/* old */ Name string", "Name|string"},  // a comment is no word
      {"Name\xff string", "no field"},
      {"_ string", "_|string"},
      {"\xc3\xa9t\xc3\xa9 string", "\xc3\xa9t\xc3\xa9|string"},
      {"A, [b], C string", "no field"},
      {"[a], [b] string", "no field"},
  };
  ExpectOutcomes(cases);
}

TEST(SplitStructField, SeparatesWordsByTabsAsByBlanks) {
  const LineCase cases[] = {
      {"ID\tuint", "ID|uint"},
      {"Name\tstring // x", "Name|string"},
      {"Name\t\tstring\t`ui:\"label=N\"`", "Name|string|label=N"},
      {"A,\tB\tint", "A|int + B|int"},
      {"Base\t// base", "embeds Base|"},
      {"Name\xc2\xa0string", "no field"},  // a no-break space is no separator
  };
  ExpectOutcomes(cases);
}

// One word before the tag, or one and a comment, embeds a type.
TEST(SplitStructField, TakesOneWordAsAnEmbeddedType) {
  const LineCase cases[] = {
      {"gorm.Model", "embeds gorm.Model|"},
      {"gorm.Model // base", "embeds gorm.Model|"},
      {"gorm.Model //base", "embeds gorm.Model|"},
      {R"(gorm.Model `ui:"readonly"`)", "embeds gorm.Model||readonly"},
      {R"(gorm.Model `json:"-" ui:"label=x,hidden"`)",
       "embeds gorm.Model||label=x|hidden"},
      {"*Base", "embeds Base|"},
      {"*gorm.Model", "embeds gorm.Model|"},
      {"Base // see `x`", "embeds Base|"},
      {"sync.Mutex", "embeds sync.Mutex|"},
      {"**Base", "no field"},
      {"*.", "no field, the end of the block"},  // no ";" after the "."
      {"[]Base", "no field"},
      {"Page[T]", "embeds Page[T]|"},
      {"a.b.c", "no field"},
      {"gorm.", "no field, the end of the block"},
      {".Model", "no field"},
      {"A,B", "no field"},
  };
  ExpectOutcomes(cases);
}

// The plainest lines are read without tokens, and a comment after one makes
// the tokens read it: both readings must give the same.
TEST(SplitStructField, ReadsPlainLinesAsTheirTokensDo) {
  const LineCase cases[] = {
      {"ID uint", "ID|uint"},
      {"Owner *User", "Owner|*User"},
      {R"(Tags []*Tag `ui:"label=Tags"`)", "Tags|[]*Tag|label=Tags"},
      {"Grid [][]int", "Grid|[][]int"},
      {"Ref *[]pkg.Item", "Ref|*[]pkg.Item"},
      {R"(At time.Time`ui:"readonly"`)", "At|time.Time|readonly"},
      {"Name\t\tstring\t`ui:\"label=N\"`\t", "Name|string|label=N"},
      {"Name string\r", "Name|string"},
      {R"(Base`ui:"hidden"`)", "embeds Base||hidden"},
      {R"(*pkg.Base `ui:"readonly"`)", "embeds pkg.Base||readonly"},
      {"x.y", "embeds x.y|"},
      {"pkg.Base int", "no field"},
      {"*Base int", "no field"},
      {"type string", "no field"},
      // No ";" after these words, so the next line goes on with them.
      {"Kind type", "no field, the end of the block"},
      {"Items map", "Items|map Last, the end of the block"},
      {"Name struct", "Name|struct, the end of the block"},
      {"X *", "X|* Last, the end of the block"},
      {"X 1int", "X|1int"},
      {"9X int", "no field"},
      {"\xc3\x9cnit int", "\xc3\x9cnit|int"},
      {"Items [4]int", "Items|[4]int"},
      {"P pkg.Type[int]", "P|pkg.Type[int]"},
      {R"(A int `ui:"a"` x)", "A|int|a"},
      {R"(B int`ui:"label=a"``ui:"b"`)", "B|int|label=a"},
      {R"(Name string `ui:"x`)", "error: bad syntax for struct tag value"},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(Outcome(c.line), c.outcome) << c.line;
    std::string commented = std::string(c.line) + " // c";
    EXPECT_EQ(Outcome(commented), c.outcome) << commented;
  }
}

// A body whose lines and closing brace are read without tokens leaves the
// reading where the tokens would: the ";" after the "}" still ends the
// member, so the next one is read whole.
TEST(SplitStructField, ReadsTheDeclarationsAfterAPlainBody) {
  const std::string text =
      "type (\n\tA struct {\n\t\tX int\n\t}\n"
      "\tB struct {\n\t\tY string `ui:\"label=Y\"`\n\t}\n)\n"
      "type C struct {\n\tBase\n}; type D struct{ Z int }\n";
  ByteSource source = ByteSource::OfText(text);
  LineReader lines(source);
  TokenStream tokens(lines);
  DeclarationReader declarations(tokens);
  std::vector<std::string> read;
  while (std::optional<TypeSpec> spec =
             declarations.Next([](const TypeSpec&) { return true; })) {
    std::string described = spec->name + ":";
    for (const entities::Field& field : spec->block.fields)
      described += " " + Describe(field);
    for (const EmbeddedType& embedded : spec->block.embedded)
      described += " embeds " + embedded.type.name;
    read.push_back(described);
  }
  EXPECT_EQ(read, (std::vector<std::string>{"A: X|int", "B: Y|string|label=Y",
                                            "C: embeds Base", "D: Z|int"}));
}

// As a key of the scheme object, __proto__ would set its prototype.
TEST(SplitStructField, TakesNoFieldNamedProto) {
  const LineCase cases[] = {
      {R"(__proto__ *Acc `ui:"label=Parent,data=Acc,field=[Name]"`)",
       "no field"},
      {"__proto__ int", "no field"},
      {"K, __proto__ int", "K|int"},
      {"__proto__, K int", "K|int"},
      {"__proto__ ,K int", "K|int"},
      {"__proto__", "embeds __proto__|"},
      {"*__proto__ // base", "embeds __proto__|"},
      {"__proto int", "__proto|int"},
      {"__proto__x int", "__proto__x|int"},
      {"__PROTO__ int", "__PROTO__|int"},
  };
  ExpectOutcomes(cases);
}

// A one-letter identifier embeds that type.
TEST(SplitStructField, TakesAOneLetterLineAsAnEmbeddedType) {
  const LineCase cases[] = {
      {"T", "embeds T|"},
      {"B", "embeds B|"},
      {"_", "embeds _|"},
      {"x", "embeds x|"},
      {"}", "no field, the end of the block"},
      {")", "no field, the end of the block"},
      {"1", "no field"},
      {"*", "no field, the end of the block"},  // no ";" after the "*"
      {"\xff", "no field"},
      {"*T", "embeds T|"},
  };
  ExpectOutcomes(cases);
}

// A blank before a comma still separates names, as it does in Go.
TEST(SplitStructField, TakesABlankBeforeACommaAsPartOfAList) {
  const LineCase cases[] = {
      {"I , J string", "I|string + J|string"},
      {"I ,J string", "I|string + J|string"},
      {"I, J ,K string", "I|string + J|string + K|string"},
      {"I ,J , K string", "I|string + J|string + K|string"},
      {R"(I , J string `ui:"label=x"`)", "I|string|label=x + J|string|label=x"},
      {"I , J", "no field"},
      {"I ,J // x", "no field"},
      {"I , 1 string", "I|string"},
      {"I J ,K", "I|J"},  // only the second word can start a list
  };
  ExpectOutcomes(cases);
}

TEST(SplitStructField, TakesABacktickAfterACommentAsTheComments) {
  const LineCase cases[] = {
      {"Kind string // not `Unknown`", "Kind|string"},
      {"Name string // see `x`", "Name|string"},
      {"Kind string // see `ui:x` and `y", "Kind|string"},
      {"A, B string // `x`", "A|string + B|string"},
      {"Kind string //`", "Kind|string"},
      // A "//" inside the tag is the tag's.
      {R"(Site string `ui:"label=https://example.com"`)",
       "Site|string|label=https://example.com"},
      {R"(Site string `ui:"label=x"` // `y`)", "Site|string|label=x"},
  };
  ExpectOutcomes(cases);
}

TEST(SplitStructField, GivesTheErrorOfABrokenTag) {
  const LineCase cases[] = {
      {"Title string `ui:label=Title`",
       "error: bad syntax for struct tag value"},
      {"Name string `ui:\"a\" x` // see `y`",
       "error: bad syntax for struct tag pair"},
      {"A string `ui:\"a\"\tjson:\"b\"`",
       "error: bad syntax for struct tag key"},
      // The tag is read whatever the names before it.
      {"gorm.Model `ui:x`", "error: bad syntax for struct tag value"},
  };
  ExpectOutcomes(cases);
}

}  // namespace
}  // namespace utils
