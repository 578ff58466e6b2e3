#pragma once
// The whole output of one chosen model.

#include <string>
#include <vector>

#include "entities/field.h"

namespace generation {

/// Finds the frontend root, creates the model folder
/// <root>/frontend/src/<lower-cased name> (mode 0755, no parents) and writes
/// the service file and the scheme file into it. Ends the run on failure:
/// Fatal outside a frontend/src, for a lower-cased name that holds "/" or NUL
/// or is "." or ".." ("Invalid model name: ", before anything is created),
/// and when the folder cannot be made; the files' own failures are those of
/// GenerateService and GenerateScheme. Nothing written before is removed.
void Generate(const std::string& structName,
              const std::vector<entities::Field>& fields);

}  // namespace generation
