/*
 * Tests the text of the generated service class, first in full for an ordinary model and then line
 * by line for names that clash. Two kinds of alias are covered: one for the model type, when its
 * name is already imported or reserved, and one for the interface, when the class itself would be
 * called IService. The tests work on strings alone and write no file.
 */
#include "generation/service.h"

#include <gtest/gtest.h>

namespace generation {
namespace {

TEST(ServiceText, OrderItem) {
  // The binding path holds the lower-cased name, while the class and the type keep the struct
  // name's capitals. The line with a lone tab and the tab after the brace of delete belong to the
  // template and are compared too.
  EXPECT_EQ(
      ServiceText("OrderItem"),
      "import { GetAll, Create, Delete, GetById, Update, Count } from "
      "\"../../bindings/app/internal/services/orderitemservice.ts\"\n"
      "import type { OrderItem } from "
      "\"../../bindings/app/internal/services/models.ts\"\n"
      "import type { IService } from \"../types/service.type.ts\"\n"
      "\t\n"
      "export default class OrderItemService implements IService<OrderItem> {\n"
      "\tasync read(id: number) {\n"
      "\t\treturn await GetById(id)\n"
      "\t}\n"
      "\n"
      "\tasync readAll() {\n"
      "\t\treturn await GetAll() as unknown as OrderItem\n"
      "\t}\n"
      "\n"
      "\tasync create(item: OrderItem) {\n"
      "\t\tawait Create(item)\n"
      "\t}\n"
      "\n"
      "\tasync delete(id: number) {\n"
      "\t\treturn await Delete(id)\n"
      "\t}\t\n"
      "\tasync update(item: OrderItem) {\n"
      "\t\tawait Update(item)\n"
      "\t}\n"
      "\tasync count() {\n"
      "\t\treturn await Count()\n"
      "\t}\n"
      "}\n");
}

TEST(ServiceText, ModelNamedLikeAnImportOrAReservedWordIsUsedUnderAnAlias) {
  for (const char* name :
       {"GetAll",   "Create", "Delete",    "GetById",  "Update",  "Count",
        "IService", "class",  "delete",    "function", "enum",    "new",
        "this",     "let",    "static",    "await",    "eval",    "any",
        "unknown",  "never",  "string",    "number",   "boolean", "symbol",
        "object",   "bigint", "undefined", "void"}) {
    std::string model = name, alias = model + "Model";
    // The class name needs no alias even for a reserved word, since class plus Service gives
    // classService, an ordinary identifier.
    std::string text = ServiceText(model);
    // The alias must replace the type in the import, the implements clause, the cast and both item
    // parameters.
    for (const std::string& line :
         {"\nimport type { " + model + " as " + alias + " } from \"",
          "\nexport default class " + model + "Service implements IService<" +
              alias + "> {\n",
          "\n\t\treturn await GetAll() as unknown as " + alias + "\n",
          "\n\tasync create(item: " + alias + ") {\n",
          "\n\tasync update(item: " + alias + ") {\n"})
      EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
  }
  // Scheme clashes only inside the scheme file; reserved words are matched
  // whole and by case.
  for (const char* name : {"Scheme", "Class", "classes", "String", "type"})
    EXPECT_NE(ServiceText(name).find("import type { " + std::string(name) +
                                     " } from"),
              std::string::npos)
        << name;
}

TEST(ServiceText, ClassNamedLikeTheServiceInterfaceImportsItUnderAnAlias) {
  const struct {
    const char* model;
    const char* interfaceImport;
    const char* classLine;
  } cases[] = {
      {"I",
       "import type { IService as ServiceInterface } from "
       "\"../types/service.type.ts\"\n",
       "export default class IService implements ServiceInterface<I> {\n"},
      // Only the class IService clashes.
      {"i", "import type { IService } from \"../types/service.type.ts\"\n",
       "export default class iService implements IService<i> {\n"},
      {"II", "import type { IService } from \"../types/service.type.ts\"\n",
       "export default class IIService implements IService<II> {\n"},
      {"IService",
       "import type { IService } from \"../types/service.type.ts\"\n",
       "export default class IServiceService implements "
       "IService<IServiceModel> {\n"},
  };
  for (const auto& c : cases) {
    std::string text = ServiceText(c.model);
    // The interface import is the last import, so one search covers it, the tab line and the class
    // line together.
    EXPECT_NE(
        text.find("\n" + std::string(c.interfaceImport) + "\t\n" + c.classLine),
        std::string::npos)
        << text;
  }
}

}  // namespace
}  // namespace generation
