#pragma once
// The whole output of one chosen model.

#include <string>
#include <vector>

#include "entities/field.h"

namespace generation {

/// Finds the frontend root, plans the model (PlanModel), creates the model
/// folder <root>/frontend/src/<lower-cased name> (MakeModelFolder) and writes
/// the service file and the scheme file into it as new files. Ends the run on
/// failure: Fatal outside a frontend/src; with "Invalid model name: " and the
/// name (as ShownName shows it), before anything is created, for a plan that
/// CanNameModel refuses or a referenced model (a dependency of the plan) that
/// is no Go identifier; the folder's and the files' own failures are those of
/// MakeModelFolder, GenerateService and GenerateScheme. Nothing written
/// before is removed.
void Generate(const std::string& structName,
              const std::vector<entities::Field>& fields);

}  // namespace generation
