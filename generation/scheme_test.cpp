/*
 * Tests the scheme file from its parts to the whole: the scheme object, the dependency block and
 * the full component text. Block runs PlanReferences before LoadDependencies, so those tests cover
 * the choice of service names as well as their printing. The SchemeText tests then check how the
 * parts sit in the template and when the model type needs an alias. Expected text is compared byte
 * for byte, blank lines and trailing spaces included.
 */
#include "generation/scheme.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace generation {
namespace {

using entities::Field;

// Each line followed by a line break.
std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  // An empty entry adds a bare line break, which is how the expected texts below spell a blank
  // line.
  for (std::string_view line : lines) (text += line) += '\n';
  return text;
}

// The two spaces and the tab come from the mount template and stay when there is nothing to load.
const std::string kNoDependencies = "onMounted(async () => {\n  \t\n})\n";

// The dependency block of a model with `fields`, as its scheme file gets it.
std::string Block(const std::vector<Field>& fields) {
  // Suffixes for clashing names and the merging of repeated models are settled in the plan, before
  // any text is made.
  return LoadDependencies(PlanReferences(fields));
}

// A nested field that references `model`.
Field Reference(std::string name, std::string model) {
  // The field's type stays User whatever the model is, because the data entry names the model to
  // load; the type only has to be one that is not primitive.
  return {std::move(name), "User", {{"data", {std::move(model)}}}};
}

// One single reference and one slice, so that both shapes of a nested descriptor appear: only the
// slice gets "many: true" in the expected object.
const std::vector<Field> kOwnerAndTags = {
    {"Owner",
     "User",
     {{"label", {"Owner"}}, {"data", {"User"}}, {"field", {"Name", "Email"}}}},
    {"Tags",
     "[]Tag",
     {{"label", {"Tags"}}, {"data", {"Tag"}}, {"field", {"Title"}}}},
};

TEST(GenerateFields, MapsEachFieldNameToItsDescriptor) {
  // Each descriptor closes with "}, " including its trailing space, and the last empty entry
  // stands for the line break that GenerateFields puts before the final brace.
  std::string expected = Lines({"{",
                                "Owner:{",
                                "  russian: \"Owner\",",
                                "  type: {",
                                "    nested: {",
                                "      values: [],",
                                "      field: ['Name', 'Email']",
                                "    }, ",
                                "  },",
                                "}, ",
                                "Tags:{",
                                "  russian: \"Tags\",",
                                "  many: true,",
                                "  type: {",
                                "    nested: {",
                                "      values: [],",
                                "      field: ['Title']",
                                "    }, ",
                                "  },",
                                "}, ",
                                ""}) +
                         "}";
  EXPECT_EQ(GenerateFields(kOwnerAndTags), expected);
  // With no fields the opening "{\n" and the closing "\n}" meet, which leaves one blank line
  // between the braces.
  EXPECT_EQ(GenerateFields({}), "{\n\n}");
}

TEST(GenerateFields, WritesBytesOfNoUtf8SequenceAsHexEscapes) {
  // A C++ hex escape takes in every hex digit that follows it, so the letter after it must not be
  // one of a to f. Here \xe8 is followed by m and \xef by v, and \xe9 ends its string.
  std::string text = GenerateFields(
      {{"Place",
        "Cafe",
        {{"label", {"Caf\xe9"}}, {"field", {"Cr\xe8me", "Na\xefve"}}}}});
  // The doubled backslash expects four plain characters, \xe9, in the output. JavaScript reads
  // that escape as the character U+00E9. The label is written in double quotes and the field names
  // in single quotes, so both kinds of string are checked.
  EXPECT_NE(text.find("\n  russian: \"Caf\\xe9\",\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("\n      field: ['Cr\\xe8me', 'Na\\xefve']\n"),
            std::string::npos)
      << text;
}

TEST(LoadDependencies, LaterLoadingLinesStartWithSemicolon) {
  // Without the semicolon, JavaScript would read the two lines as readAll()(scheme as any), a call
  // on the result of the first load. The first line needs none because it follows the opening
  // brace of the callback.
  EXPECT_EQ(
      Block(kOwnerAndTags),
      Lines({"import UserService from '../user/user.service.ts'",
             "const userService = new UserService",
             "import TagService from '../tag/tag.service.ts'",
             "const tagService = new TagService", "onMounted(async () => {",
             "  \t(scheme as any).Owner.type!.nested!.values = await "
             "userService.readAll()",
             ";(scheme as any).Tags.type!.nested!.values = await "
             "tagService.readAll()",
             "", "})"}));
}

TEST(LoadDependencies, NoReferenceGivesAnEmptyMountBlock) {
  EXPECT_EQ(Block({}), kNoDependencies);
  // Neither field has a data entry. Owner shows that a nested type with a field entry is not
  // enough to cause an import.
  EXPECT_EQ(Block({{"Name", "string", {{"label", {"Name"}}}},
                   {"Owner", "User", {{"field", {"Name"}}}}}),
            kNoDependencies);
}

TEST(LoadDependencies, OneReferenceHasNoSemicolon) {
  // The empty entry before "})" arises because the loading line brings its own line break and the
  // mount template adds another.
  EXPECT_EQ(
      Block({Reference("Owner", "User")}),
      Lines({"import UserService from '../user/user.service.ts'",
             "const userService = new UserService", "onMounted(async () => {",
             "  \t(scheme as any).Owner.type!.nested!.values = await "
             "userService.readAll()",
             "", "})"}));
}

TEST(LoadDependencies, ClassStemIsTheCapitalisedNameUnlessItIsAllLowerCase) {
  // The stem comes from the lower-cased name, so OrderItem turns into orderitem and then
  // Orderitem. When capitalising changes nothing, as with _x, Model is put in front; otherwise the
  // import and the constant would both be called _xService and the generated file would declare
  // that name twice.
  const std::pair<const char*, const char*> cases[] = {
      {"User",
       "import UserService from '../user/user.service.ts'\n"
       "const userService = new UserService\n"},
      {"Item2",
       "import Item2Service from '../item2/item2.service.ts'\n"
       "const item2Service = new Item2Service\n"},
      {"OrderItem",
       "import OrderitemService from '../orderitem/orderitem.service.ts'\n"
       "const orderitemService = new OrderitemService\n"},
      {"user",
       "import UserService from '../user/user.service.ts'\n"
       "const userService = new UserService\n"},
      {"USER",
       "import UserService from '../user/user.service.ts'\n"
       "const userService = new UserService\n"},
      {"_x",
       "import Model_xService from '../_x/_x.service.ts'\n"
       "const _xService = new Model_xService\n"},
      {"\xc3\xa4pfel",  // "äpfel"
       "import \xc3\x84pfelService from "
       "'../\xc3\xa4pfel/\xc3\xa4pfel.service.ts'\n"
       "const \xc3\xa4pfelService = new \xc3\x84pfelService\n"},
      {"ßeta",  // "ßeta" capitalises to itself
       "import ModelßetaService from "
       "'../ßeta/ßeta.service.ts'\n"
       "const ßetaService = new ModelßetaService\n"},
  };
  for (const auto& [model, pair] : cases) {
    std::string block = Block({Reference("Owner", model)});
    // Only the import and the instance are compared here; the mount block that follows them is
    // covered by the tests above.
    EXPECT_TRUE(block.starts_with(pair)) << block;
  }
}

TEST(LoadDependencies, ClashingClassStemsTakeTheSmallestFreeSuffix) {
  // Each pair holds the expected class name and variable name of one import, in the order in which
  // the models are first referenced.
  struct Case {
    std::vector<const char*> models;  // one referencing field each
    std::vector<std::pair<const char*, const char*>> classAndVariable;
  };
  // In the first case Model_x takes the stem Model_x. The model _x would get the same stem, so it
  // becomes Model_x2. The model Model_x2 then finds its own stem taken and gets the suffix 2 as
  // well, giving Model_x22. In the last case Sx lower-cases to sx, which is already imported, so
  // three references give two imports.
  const Case cases[] = {
      {{"Model_x", "_x", "Model_x2"},
       {{"Model_xService", "model_xService"},
        {"Model_x2Service", "_xService"},
        {"Model_x22Service", "model_x2Service"}}},
      // The first reference keeps the plain stem, whichever name it is.
      {{"_x", "Model_x"},
       {{"Model_xService", "_xService"},
        {"Model_x2Service", "model_xService"}}},
      // A suffix skips the stems already given.
      {{"Model_x", "Model_x2", "_x"},
       {{"Model_xService", "model_xService"},
        {"Model_x2Service", "model_x2Service"},
        {"Model_x3Service", "_xService"}}},
      // LATIN SMALL LETTER LONG S capitalises to S, but lower-cases to itself.
      {{"sx", "\xc5\xbfx", "Sx"},
       {{"SxService", "sxService"}, {"Sx2Service", "\xc5\xbfxService"}}},
  };
  for (const Case& c : cases) {
    std::vector<Field> fields;
    std::string expected;
    // The size before the insertion numbers the fields F0, F1 and so on, which keeps their names
    // distinct.
    for (const char* model : c.models)
      fields.push_back(Reference("F" + std::to_string(fields.size()), model));
    for (const auto& [className, variable] : c.classAndVariable) {
      std::string folder = std::string(variable);
      // The folder, the file and the variable share the lower-cased model name, so cutting Service
      // off model_xService gives the folder model_x. The suffix of a clashing class never reaches
      // the path.
      folder.resize(folder.size() - std::string_view("Service").size());
      expected += "import " + std::string(className) + " from '../" + folder +
                  "/" + folder + ".service.ts'\n";
      expected +=
          "const " + std::string(variable) + " = new " + className + "\n";
    }
    std::string block = Block(fields);
    // Requiring the mount block directly after the expected pairs also proves that no further
    // import was written, which matters for the case where Sx repeats sx.
    EXPECT_TRUE(block.starts_with(expected + "onMounted(")) << block;
  }
}

TEST(LoadDependencies, RepeatedModelIsImportedOnceButLoadedForEachEntry) {
  // User, user and USER all lower-case to user and share one service. Tags has two data entries,
  // so it gets two loading lines that assign to the same values property, in the order of the
  // entries.
  std::vector<Field> fields = {
      Reference("Owner", "User"),
      Reference("Editor", "user"),
      {"Tags", "[]Tag", {{"data", {"Tag"}}, {"data", {"USER"}}}},
  };
  EXPECT_EQ(
      Block(fields),
      Lines({"import UserService from '../user/user.service.ts'",
             "const userService = new UserService",
             "import TagService from '../tag/tag.service.ts'",
             "const tagService = new TagService", "onMounted(async () => {",
             "  \t(scheme as any).Owner.type!.nested!.values = await "
             "userService.readAll()",
             ";(scheme as any).Editor.type!.nested!.values = await "
             "userService.readAll()",
             ";(scheme as any).Tags.type!.nested!.values = await "
             "tagService.readAll()",
             ";(scheme as any).Tags.type!.nested!.values = await "
             "userService.readAll()",
             "", "})"}));
}

TEST(LoadDependencies, UsesOnlyTheFirstValueOfADataEntry) {
  // Tag, the second value, must leave no trace: neither an import nor a loading line.
  EXPECT_EQ(Block({{"Owner", "User", {{"data", {"User", "Tag"}}}}}),
            Block({Reference("Owner", "User")}));
}

TEST(LoadDependencies, IgnoresDataEntriesWithoutAModelName) {
  // The entries have no value at all, an empty first value, and an empty first value before a
  // filled one. The last shows that the search does not move on to the second value.
  std::vector<Field> fields = {
      {"Owner", "User", {{"data", {}}}},
      {"Tags", "[]Tag", {{"data", {""}}, {"data", {"", "Tag"}}}},
  };
  EXPECT_EQ(Block(fields), kNoDependencies);
}

TEST(LoadDependencies, IgnoresDataEntriesOnPrimitiveFields) {
  // The type is primitive whatever its case.
  std::vector<Field> fields = {
      {"OwnerID", "uint", {{"data", {"User"}}}},
      {"Born", "Date", {{"data", {"User"}}}},
      {"Active", "BOOL", {{"data", {"User"}}}},
      {"Tags", "[]int", {{"data", {"Tag"}}}},
  };
  // Only Tags is loaded. Its type []int is a slice, which does not count as primitive here even
  // though its elements are, whereas uint, Date and BOOL do.
  EXPECT_EQ(
      Block(fields),
      Lines({"import TagService from '../tag/tag.service.ts'",
             "const tagService = new TagService", "onMounted(async () => {",
             "  \t(scheme as any).Tags.type!.nested!.values = await "
             "tagService.readAll()",
             "", "})"}));
}

// The typical run: User with a hidden ID and a labelled Name.
TEST(SchemeText, UserWithIdAndName) {
  // The hidden entry carries no values; its presence alone produces "hidden: true".
  std::vector<Field> fields = {{"ID", "uint", {{"hidden", {}}}},
                               {"Name", "string", {{"label", {"Name"}}}}};
  // Two blank lines follow the mount block because its text already ends with a line break and the
  // template adds two more after the slot.
  EXPECT_EQ(
      SchemeText("User", fields),
      Lines(
          {"<script setup lang=\"ts\">",
           "import Table from '../table/Table.vue'",
           "import { onMounted, reactive } from 'vue'",
           "import { getDefaultValues } from '../utils/structs/defaults.util'",
           "import S from './user.service.ts'",
           "import type { Scheme } from '../types/scheme.type'",
           "import type { User } from '../../bindings/app/internal/services/"
           "models.ts'",
           "",
           "const service = new S",
           "",
           "onMounted(async () => {",
           "  \t",
           "})",
           "",
           "",
           "const scheme: Scheme<User> = reactive({",
           "ID:{",
           "  hidden: true,",
           "  type: {",
           "    primitive: \"number\",",
           "  },",
           "}, ",
           "Name:{",
           "  russian: \"Name\",",
           "  type: {",
           "    primitive: \"string\",",
           "  },",
           "}, ",
           "",
           "})",
           "",
           "const getDefaults = ()  => getDefaultValues(scheme)",
           "",
           "</script>",
           "",
           "<template>",
           "\t<main class=\"w-screen h-screen\">",
           "\t\t<Table :scheme :service :getDefaults></Table>",
           "\t</main>",
           "</template>"}));
}

TEST(SchemeText, OrderItemWithoutFieldsUsesLowerCasedServiceAndPlainType) {
  std::string text = SchemeText("OrderItem", {});
  // The service path takes the lower-cased name, while the type import below keeps the capitals of
  // the struct name.
  EXPECT_NE(text.find("\nimport S from './orderitem.service.ts'\n"),
            std::string::npos);
  EXPECT_NE(text.find("\nimport type { OrderItem } from "
                      "'../../bindings/app/internal/services/models.ts'\n"),
            std::string::npos);
  EXPECT_NE(text.find("\n\nconst service = new S\n\n" + kNoDependencies +
                      "\n\nconst scheme: Scheme<OrderItem> = "
                      "reactive({\n\n})\n\nconst getDefaults"),
            std::string::npos)
      << text;
}

TEST(SchemeText, ModelNamedLikeABindingOfTheFileIsImportedUnderAnAlias) {
  // These references make the file bind UserService and userService, so a model of either name
  // clashes only when it has such a field.
  const std::vector<Field> userReference = {Reference("Owner", "User")};
  // Model_x takes Model_xService and _x is moved to Model_x2Service, so a model can also clash
  // with a name that exists only through a suffix.
  const std::vector<Field> clashingStems = {Reference("A", "Model_x"),
                                            Reference("B", "_x")};
  // A null pointer means a model without fields. The names before the reserved words are bound by
  // the template's own imports and constants, or by the services of the referenced models.
  const std::pair<const char*, const std::vector<Field>*> clashing[] = {
      {"Table", nullptr},
      {"S", nullptr},
      {"Scheme", nullptr},
      {"onMounted", nullptr},
      {"reactive", nullptr},
      {"getDefaultValues", nullptr},
      {"service", nullptr},
      {"scheme", nullptr},
      {"getDefaults", nullptr},
      {"UserService", &userReference},
      {"userService", &userReference},
      {"Model_x2Service", &clashingStems},
      {"class", nullptr},
      {"new", nullptr},
      {"let", nullptr},
      {"await", nullptr},
      {"any", nullptr},
      {"undefined", nullptr},
  };
  for (const auto& [name, fields] : clashing) {
    std::string text =
        SchemeText(name, fields ? *fields : std::vector<Field>{});
    std::string model = std::string(name);
    // The alias has to appear both in the import and in the annotation of the scheme constant;
    // changing just one of them would leave the generated code using an unbound or wrong name.
    EXPECT_NE(text.find("\nimport type { " + model + " as " + model +
                        "Model } from "
                        "'../../bindings/app/internal/services/models.ts'\n"),
              std::string::npos)
        << text;
    EXPECT_NE(
        text.find("\nconst scheme: Scheme<" + model + "Model> = reactive({"),
        std::string::npos)
        << text;
  }
  // Names that only resemble a binding stay as they are.
  for (const char* name : {"Tables", "Update", "User", "Service"}) {
    // The comparison takes whole names: Tables is not Table, and User stays plain beside
    // UserService. Update is bound by the service file but not by this one, so it needs no alias
    // here.
    std::string text = SchemeText(name, userReference);
    EXPECT_NE(text.find("import type { " + std::string(name) + " } from"),
              std::string::npos)
        << name;
    EXPECT_NE(text.find("Scheme<" + std::string(name) + ">"), std::string::npos)
        << name;
  }
}

}  // namespace
}  // namespace generation
