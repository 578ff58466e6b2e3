#pragma once
// The whole output of one chosen model.

#include <string>
#include <string_view>
#include <vector>

#include "entities/field.h"

namespace generation {

/// Plans the model (PlanModel), creates the model folder
/// <root>/frontend/src/<lower-cased name> (MakeModelFolder), where `root` is
/// the frontend root of the working directory (utils::FindFrontendPath), and
/// writes the service file and the scheme file into it as new files. Ends
/// the run on failure: a name that cannot be code ends it in CheckNames,
/// before anything is created; the folder's and the files' own failures are
/// those of MakeModelFolder, GenerateService and GenerateScheme. Nothing
/// written before is removed.
void Generate(std::string_view root, const std::string& structName,
              const std::vector<entities::Field>& fields);

/// Generate in the frontend root that utils::FindFrontendPath finds (Fatal
/// outside a frontend/src).
void Generate(const std::string& structName,
              const std::vector<entities::Field>& fields);

}  // namespace generation
