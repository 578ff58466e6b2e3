#pragma once
// The scheme file: a Vue component holding the model's scheme object.

#include <string>
#include <string_view>
#include <vector>

#include "entities/field.h"
#include "generation/model_plan.h"
#include "generation/write_file.h"

namespace generation {

/// The scheme object: "{\n", then per field its name, ":", its descriptor and
/// ", \n", then "\n}".
std::string GenerateFields(const std::vector<entities::Field>& fields);

/// The dependency block of a model's `references` (PlanReferences): the
/// import and the instance of each service (one pair per referenced model),
/// then the mount block that loads their records into the referencing fields
/// (one line per dependency; every line after the first starts with ";" so
/// that it cannot continue the line before it).
std::string LoadDependencies(const ModelReferences& references);

/// The text of the scheme file of `plan`, whose model has the fields
/// `fields`: its template filled with its names (the model type as
/// plan.schemeType gives it), the dependency block of plan.references and
/// its scheme object.
std::string SchemeText(const ModelPlan& plan,
                       const std::vector<entities::Field>& fields);

/// SchemeText of the plan of `structName` with `fields`.
std::string SchemeText(std::string_view structName,
                       const std::vector<entities::Field>& fields);

/// Writes SchemeText into plan.schemeFileName, a new file in the model
/// folder `folder` (MakeModelFolder). Ends the run (Fatal) when the file
/// cannot be created or written.
void GenerateScheme(const ModelPlan& plan,
                    const std::vector<entities::Field>& fields,
                    NewFilesFolder& folder);

}  // namespace generation
