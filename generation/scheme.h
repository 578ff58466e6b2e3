#pragma once
// The scheme file: a Vue component holding the model's scheme object.

#include <string>
#include <string_view>
#include <vector>

#include "entities/field.h"

namespace generation {

/// The scheme object: every field's name mapped to its descriptor.
std::string GenerateFields(const std::vector<entities::Field>& fields);

/// The imports and instances of referenced models' services and the mount
/// block that loads their records.
std::string LoadDependencies(const std::vector<entities::Field>& fields);

/// The text of the scheme file of `structName`.
std::string SchemeText(std::string_view structName,
                       const std::vector<entities::Field>& fields);

/// Writes SchemeText into `mkPath`/<capitalised name>Scheme.vue. Ends the run
/// (Fatal) when the file cannot be created or written.
void GenerateScheme(const std::string& structName,
                    const std::vector<entities::Field>& fields,
                    const std::string& mkPath);

}  // namespace generation
