/*
 * Compares the descriptors that Field::Generate writes with their exact expected text, spaces and
 * line breaks included. The helpers build the fixed frame of a primitive or nested descriptor, so
 * a test spells out just the part it is about. The tests go through the list mark, the choice
 * between primitive and nested, which of several repeated entries wins, and escaping.
 */
#include "entities/field.h"

#include <gtest/gtest.h>

#include <cctype>
#include <initializer_list>
#include <string>
#include <string_view>

namespace entities {
namespace {

// The lines joined by line breaks, with none after the last.
std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  bool first = true;
  for (std::string_view line : lines) {
    if (!first) text += '\n';
    text += line;
    first = false;
  }
  return text;
}

// A primitive descriptor, with `entryLines` between "{\n" and the type.
std::string Primitive(std::string_view name, std::string_view entryLines = "") {
  // Nothing is put between `entryLines` and the type clause, so each entry line must bring its own
  // line break.
  return "{\n" + std::string(entryLines) + "  type: {\n    primitive: \"" +
         std::string(name) + "\",\n  },\n}";
}

// `fieldList` comes with its brackets, as in "['A']". The space after the inner "}," is part of
// the generated text.
std::string NestedWith(std::string_view fieldList) {
  return "{\n  type: {\n    nested: {\n      values: [],\n      field: " +
         std::string(fieldList) + "\n    }, \n  },\n}";
}

TEST(FieldGenerate, LabelledPrimitive) {
  Field field{"Title", "string", {{"label", {"Heading"}}}};
  EXPECT_EQ(field.Generate(),
            "{\n  russian: \"Heading\",\n  type: {\n    primitive: "
            "\"string\",\n  },\n}");
}

// Entry lines come first in written order, then the list mark, then the type. The "field" entry
// shows up only inside the type clause, and "data" gives nothing.
TEST(FieldGenerate, ListOfNestedWithEveryRecognisedEntry) {
  Field field{"Tags",
              "[]Tag",
              {{"hidden", {}},
               {"label", {"Tags"}},
               {"field", {"Title"}},
               {"data", {"Tag"}},
               {"readonly", {}}}};
  EXPECT_EQ(field.Generate(),
            Lines({"{", "  hidden: true,", "  russian: \"Tags\",",
                   "  readonly: true,", "  many: true,", "  type: {",
                   "    nested: {", "      values: [],",
                   "      field: ['Title']", "    }, ", "  },", "}"}));
}

// The whole text "[]int" is looked up, not its element type, and it is no key of PRIMITIVE_TYPES.
TEST(FieldGenerate, ListOfPrimitiveIsNestedWithEmptyFieldList) {
  Field field{"Scores", "[]int", {}};
  EXPECT_EQ(
      field.Generate(),
      Lines({"{", "  many: true,", "  type: {", "    nested: {",
             "      values: [],", "      field: []", "    }, ", "  },", "}"}));
}

// A list is a slice: an array has a fixed length, a pointer or a map of
// slices is one value.
TEST(FieldGenerate, OnlyATypeBeginningWithEmptyBracketsIsMany) {
  const std::pair<const char*, bool> cases[] = {
      {"[]int", true},
      {"[]User", true},
      {"[][]string", true},
      {"[]*User", true},
      {"[]", true},
      {"[7]string", false},
      {"[0]int", false},
      {"[2][]int", false},
      {"[N]User", false},
      {"[...]int", false},
      {"*[]int", false},
      {"[ ]int", false},
      {"map[string][]int", false},
  };
  for (const auto& [type, many] : cases) {
    std::string descriptor = Field{"F", type, {}}.Generate();
    // The descriptor repeats neither the field's name nor its type text, and there are no entries,
    // so "many" can come only from the list mark.
    EXPECT_EQ(descriptor.find("many") != std::string::npos, many)
        << type << " gives\n"
        << descriptor;
  }
}

TEST(FieldGenerate, PrimitiveTestLowerCasesTheWholeTypeAndNothingElse) {
  const std::pair<const char*, const char*> primitives[] = {
      {"Date", "date"},
      {"DATE", "date"},
      {"date", "date"},
      {"Bool", "boolean"},
      {"boolean", "boolean"},
      {"Multiple", "multiple"},
      {"Rune", "number"},
      {"BYTE", "number"},
      {"uint64", "number"},
      {"Float32", "number"},
      {"String", "string"},
      {"\xc4\xb0nt", "number"},  // U+0130 lower-cases to "i"
  };
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  for (const auto& [type, name] : primitives)
    EXPECT_EQ((Field{"F", type, {}}.Generate()), Primitive(name)) << type;
  for (const auto& [key, name] : PRIMITIVE_TYPES) {
    std::string upper = key;
    // The keys are ASCII, so no negative char reaches toupper, which would be undefined.
    for (char& c : upper) c = static_cast<char>(std::toupper(c));
    // Comparing addresses shows that the result points at the table's own entry and is not a copy.
    EXPECT_EQ(PrimitiveName(upper), &name) << key;
  }

  // Near misses: " int" is not trimmed, "multiples" is one byte longer than the longest key, and
  // "*int" is not reduced to its base type.
  for (const char* type :
       {"*int", "time.Time", "map[string]int", "uintptr", "float", "any",
        "Status", "*User", "T", " int", "multiples", "\xc3\xa4nt"})
    EXPECT_EQ((Field{"F", type, {}}.Generate()), NestedWith("[]")) << type;
}

TEST(FieldGenerate, FieldListComesFromTheLastFieldEntryWithValues) {
  struct Case {
    std::vector<Metadata> entries;
    const char* fieldList;
  };
  // A later "field" entry without values does not displace an earlier one, while a single empty
  // string counts as a value and gives ['']. Names must match exactly, so "fields" is passed over.
  const Case cases[] = {
      {{{"field", {"A"}}, {"field", {"B", "C"}}}, "['B', 'C']"},
      {{{"field", {"A"}}, {"field", {}}}, "['A']"},
      {{{"field", {""}}}, "['']"},
      {{{"field", {}}}, "[]"},
      {{{"fields", {"A"}}, {"data", {"User"}}}, "[]"},
  };
  for (const Case& c : cases)
    EXPECT_EQ((Field{"Owner", "User", c.entries}.Generate()),
              NestedWith(c.fieldList))
        << c.fieldList;
}

// The primitive form is written without looking at the "field" entries at all.
TEST(FieldGenerate, PrimitiveIgnoresFieldEntries) {
  Field field{"Age", "int", {{"field", {"Name"}}, {"data", {"User"}}}};
  EXPECT_EQ(field.Generate(), Primitive("number"));
}

// The entry's presence is what counts: hidden with the value "false" still hides.
TEST(FieldGenerate, HiddenAndReadonlyIgnoreTheirValues) {
  Field field{"ID", "uint", {{"hidden", {"false"}}, {"readonly", {"no"}}}};
  EXPECT_EQ(field.Generate(),
            Primitive("number", "  hidden: true,\n  readonly: true,\n"));
}

TEST(FieldGenerate, LabelIsTheFirstValueOfTheFirstLabelThatHasOne) {
  struct Case {
    std::vector<Metadata> entries;
    const char* labelLine;  // empty: no label line
  };
  // An empty string is still a label and gives an empty literal. A label entry with no values is
  // skipped, so the later "Late" is used.
  const Case cases[] = {
      {{{"label", {"Name", "Title"}}}, "  russian: \"Name\",\n"},
      {{{"label", {""}}}, "  russian: \"\",\n"},
      {{{"label", {}}}, ""},
      {{{"label", {}}, {"label", {"Late"}}}, "  russian: \"Late\",\n"},
      {{{"label", {"First"}}, {"label", {"Second"}}},
       "  russian: \"First\",\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ((Field{"Name", "string", c.entries}.Generate()),
              Primitive("string", c.labelLine))
        << c.labelLine;
}

// The order of the lines follows the entries, so readonly stands before hidden here, and the
// second label, "Other", is dropped.
TEST(FieldGenerate, RepeatedEntriesGiveOneLineEachAtTheFirstOccurrence) {
  Field field{"Code",
              "string",
              {{"readonly", {}},
               {"hidden", {}},
               {"label", {"Code"}},
               {"readonly", {}},
               {"hidden", {}},
               {"label", {"Other"}}}};
  EXPECT_EQ(field.Generate(),
            Lines({"{", "  readonly: true,", "  hidden: true,",
                   "  russian: \"Code\",", "  type: {",
                   "    primitive: \"string\",", "  },", "}"}));
}

TEST(FieldGenerate, LabelAndFieldValuesAreEscapedInsideTheirLiterals) {
  // The label sits in double quotes: those and backslashes get a backslash, the apostrophe stays
  // plain, and the tab and line feed become \x09 and \x0a.
  Field label{"Name", "string", {{"label", {"Say \"hi\" \\ it's\tnow\n"}}}};
  EXPECT_EQ(
      label.Generate(),
      Primitive("string",
                "  russian: \"Say \\\"hi\\\" \\\\ it's\\x09now\\x0a\",\n"));

  // Field names sit in single quotes, so the roles swap: the apostrophe is escaped and the double
  // quotes stay plain.
  Field nested{"Owner", "User", {{"field", {"O'Neil", "a\\b", "say \"x\""}}}};
  EXPECT_EQ(nested.Generate(),
            NestedWith("['O\\'Neil', 'a\\\\b', 'say \"x\"']"));
}

}  // namespace
}  // namespace entities
