#pragma once
// What one model is called in its folder, its two files and their code,
// worked out once and read by each step that writes them.

#include <string>
#include <string_view>
#include <vector>

#include "entities/field.h"
#include "generation/dependency.h"
#include "generation/model_type.h"

namespace generation {

/// Every name that the generated folder and files take from one model.
struct ModelPlan {
  std::string structName;       // as the listing gives it
  std::string lowerName;        // lower-cased: "OrderItem" gives "orderitem"
  std::string capitalisedName;  // "OrderItem" gives "Orderitem"
  std::string folderName;       // in frontend/src: the lower-cased name
  std::string serviceFileName;  // lower-cased name + ".service.ts"
  std::string schemeFileName;   // capitalised name + "Scheme.vue"
  std::string serviceBindPath;  // GetServiceBindPath: the binding module
  ModelType serviceType;        // as the service file imports it
  bool serviceInterfaceAliased = false;  // the service class is IService
  ModelType schemeType;                  // as the scheme file imports it
  ModelReferences references;            // what the scheme file loads
};

/// The plan of the model `structName` with the fields `fields`. The names
/// are case mappings of utils::ToLower and utils::Capitalize; nothing is
/// checked here (CheckNames judges the plan). The model type is imported
/// under the alias <structName>Model in a file that already binds its name:
/// in the service file GetAll, Create, Delete, GetById, Update, Count and
/// IService; in the scheme file Table, S, Scheme, onMounted, reactive,
/// service, scheme, getDefaults, getDefaultValues and each referenced
/// service's class and variable. The service file of model I, whose class
/// is IService, imports the interface IService under another name.
ModelPlan PlanModel(std::string_view structName,
                    const std::vector<entities::Field>& fields);

}  // namespace generation
