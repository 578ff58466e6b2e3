/*
 * Checks the plan of a model without touching the file system. The tables give a model name, or
 * fields that reference other models, and compare the resulting names, import clauses and
 * references with literal text. The references are reached through PlanModel, so the tests also
 * cover the handover from the reference planning to the choice of an alias.
 */
#include "generation/model_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace generation {
namespace {

using entities::Field;

// A field of a nested type that references `model`.
Field Reference(std::string name, std::string model) {
  // Person stands for a type that is not primitive; on a primitive one the data entry would be
  // skipped. An empty model gives an entry that is skipped as well.
  return {std::move(name), "Person", {{"data", {std::move(model)}}}};
}

TEST(PlanModel, FolderAndFilesTakeTheLowerCasedAndCapitalisedNames) {
  const struct {
    std::string structName, lowerName, capitalisedName;
    std::string serviceFileName, schemeFileName;
  } cases[] = {
      {"OrderItem", "orderitem", "Orderitem", "orderitem.service.ts",
       "OrderitemScheme.vue"},
      {"class", "class", "Class", "class.service.ts", "ClassScheme.vue"},
      {"I", "i", "I", "i.service.ts", "IScheme.vue"},
      {"\xc3\xa4pfel", "\xc3\xa4pfel", "\xc3\x84pfel",  // "äpfel"
       "\xc3\xa4pfel.service.ts", "\xc3\x84pfelScheme.vue"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.structName);
    ModelPlan plan = PlanModel(c.structName, {});
    EXPECT_EQ(plan.structName, c.structName);
    EXPECT_EQ(plan.lowerName, c.lowerName);
    EXPECT_EQ(plan.capitalisedName, c.capitalisedName);
    EXPECT_EQ(plan.folderName, c.lowerName);
    EXPECT_EQ(plan.serviceFileName, c.serviceFileName);
    EXPECT_EQ(plan.schemeFileName, c.schemeFileName);
  }
}

TEST(PlanModel, EachFileAliasesTheModelTypeOnlyForTheNamesItBinds) {
  // The capitalised form of _x equals its lower-cased form, so its stem becomes Model_x. The first
  // reference already has that stem, and the second service gets Model_x2, whose class is then
  // Model_x2Service.
  const std::vector<Field> clashingStems = {Reference("A", "Model_x"),
                                            Reference("B", "_x")};
  // An alias in one file must not spread to the other: Scheme is taken only in the scheme file,
  // Update only in the service file.
  const struct {
    std::string structName;
    bool referencesClashingStems;
    std::string serviceImport, serviceType;
    bool serviceInterfaceAliased;
    std::string schemeImport, schemeType;
  } cases[] = {
      {"OrderItem", false, "OrderItem", "OrderItem", false, "OrderItem",
       "OrderItem"},
      // Reserved in TypeScript, so in both files.
      {"class", false, "class as classModel", "classModel", false,
       "class as classModel", "classModel"},
      // Its service class is IService, the interface's own name.
      {"I", false, "I", "I", true, "I", "I"},
      {"i", false, "i", "i", false, "i", "i"},
      {"Scheme", false, "Scheme", "Scheme", false, "Scheme as SchemeModel",
       "SchemeModel"},
      {"Update", false, "Update as UpdateModel", "UpdateModel", false, "Update",
       "Update"},
      // The class of the second of two clashing stems, bound only when
      // they are referenced.
      {"Model_x2Service", true, "Model_x2Service", "Model_x2Service", false,
       "Model_x2Service as Model_x2ServiceModel", "Model_x2ServiceModel"},
      {"Model_x2Service", false, "Model_x2Service", "Model_x2Service", false,
       "Model_x2Service", "Model_x2Service"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.structName);
    // The two Model_x2Service rows differ only in the fields passed here, which shows that the
    // alias comes from the references and not from the name alone.
    ModelPlan plan = PlanModel(c.structName, c.referencesClashingStems
                                                 ? clashingStems
                                                 : std::vector<Field>{});
    EXPECT_EQ(plan.serviceType.importClause, c.serviceImport);
    EXPECT_EQ(plan.serviceType.name, c.serviceType);
    EXPECT_EQ(plan.serviceInterfaceAliased, c.serviceInterfaceAliased);
    EXPECT_EQ(plan.schemeType.importClause, c.schemeImport);
    EXPECT_EQ(plan.schemeType.name, c.schemeType);
  }
}

// Dependencies keep each reference, while services are merged by lower-cased name: MODEL_X adds a
// third dependency but uses the service of Model_x. In the second case _x starts from the stem
// Model_x, finds it taken, then finds 2 and 3 taken too, and ends at Model_x4. In the last case
// only Editor is left, since a Date field and an empty value reference nothing.
TEST(PlanModel, ReferencesKeepTheirOrderAndShareOneServicePerModel) {
  const struct {
    const char* what;
    std::vector<Field> fields;
    // "field > referenced name > lower-cased name" per dependency.
    std::vector<std::string> dependencies;
    // "class stem / lower-cased name" per imported service.
    std::vector<std::string> services;
  } cases[] = {
      {"clashing stems and a repeat in other case",
       {Reference("A", "Model_x"), Reference("B", "_x"),
        Reference("C", "MODEL_X")},
       {"A > Model_x > model_x", "B > _x > _x", "C > MODEL_X > model_x"},
       {"Model_x / model_x", "Model_x2 / _x"}},
      {"a clashing stem whose first two numbered stems are taken",
       {Reference("A", "Model_x2"), Reference("B", "Model_x3"),
        Reference("C", "Model_x"), Reference("D", "_x")},
       {"A > Model_x2 > model_x2", "B > Model_x3 > model_x3",
        "C > Model_x > model_x", "D > _x > _x"},
       {"Model_x2 / model_x2", "Model_x3 / model_x3", "Model_x / model_x",
        "Model_x4 / _x"}},
      {"a data value on a primitive field and an empty one",
       {{"Born", "Date", {{"data", {"User"}}}},
        Reference("Owner", ""),
        Reference("Editor", "User")},
       {"Editor > User > user"},
       {"User / user"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ModelReferences references = PlanModel("Post", c.fields).references;
    // Each entry is flattened to one string, so that a single comparison checks contents, order
    // and count, and a failure prints readable text.
    std::vector<std::string> dependencies, services;
    for (const Dependency& dependency : references.dependencies)
      dependencies.push_back(dependency.fieldName + " > " +
                             dependency.dependencyName + " > " +
                             dependency.lowerName);
    for (const ServiceImport& service : references.services)
      services.push_back(service.classStem + " / " + service.lowerName);
    EXPECT_EQ(dependencies, c.dependencies);
    EXPECT_EQ(services, c.services);
  }
}

}  // namespace
}  // namespace generation
