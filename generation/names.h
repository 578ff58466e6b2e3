#pragma once
// Whether a model's name can become its folder, its files and its code.

#include "generation/model_plan.h"

namespace generation {

/// Whether the generated files can be made from `plan`: its struct name is a
/// Go identifier (so it names a folder inside frontend/src and a type in the
/// code), and neither of its file names (serviceFileName, schemeFileName)
/// passes 255 bytes, the bound of a name in a folder.
bool CanNameModel(const ModelPlan& plan);

/// Ends the run with "Invalid model name: " and the name (as ShownName shows
/// it) when CanNameModel refuses `plan`, or else when a model it references
/// (a dependency of the plan) is no Go identifier, since those names too go
/// into paths and code unquoted. Returns when every name can be code.
void CheckNames(const ModelPlan& plan);

}  // namespace generation
