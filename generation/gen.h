#pragma once
// The whole output of one chosen model.

#include <string>
#include <vector>

#include "entities/field.h"

namespace generation {

/// Finds the frontend root, creates the model folder and writes the service
/// file and the scheme file into it. Ends the run on failure; nothing written
/// before is removed.
void Generate(const std::string& structName,
              const std::vector<entities::Field>& fields);

}  // namespace generation
