#pragma once
// The scheme file: a Vue component holding the model's scheme object.

#include <string>
#include <string_view>
#include <vector>

#include "entities/field.h"
#include "utils/open_file.h"

namespace generation {

/// The scheme file's template, with six "%s" slots: the lower-cased name,
/// the model type's import clause, the models binding module, the dependency
/// block, the model type and the scheme object.
extern const std::string_view kSchemeTemplate;

/// The scheme object: "{\n", then per field its name, ":", its descriptor and
/// ", \n", then "\n}".
std::string GenerateFields(const std::vector<entities::Field>& fields);

/// The imports and instances of referenced models' services (one pair per
/// referenced model) and the mount block that loads their records into the
/// referencing fields (one line per reference; every line after the first
/// starts with ";" so that it cannot continue the line before it).
std::string LoadDependencies(const std::vector<entities::Field>& fields);

/// The text of the scheme file of `structName`. The model type is imported
/// under the alias <structName>Model when its name is one the file already
/// binds: its own imports and constants, or the dependency block's names.
std::string SchemeText(std::string_view structName,
                       const std::vector<entities::Field>& fields);

/// Writes SchemeText into <capitalised name>Scheme.vue, a new file in the
/// model folder `folder` (MakeModelFolder). Ends the run (Fatal) when the
/// file cannot be created or written.
void GenerateScheme(const std::string& structName,
                    const std::vector<entities::Field>& fields,
                    const utils::OpenFile& folder);

}  // namespace generation
