#pragma once
// Whether a model's name can become its folder, its files and its code.

#include <string_view>

#include "generation/model_plan.h"

namespace generation {

/// Whether the generated files can be made from `plan`: its struct name is a
/// Go identifier (so it names a folder inside frontend/src and a type in the
/// code), and neither of its file names (serviceFileName, schemeFileName)
/// passes 255 bytes, the bound of a name in a folder.
bool CanNameModel(const ModelPlan& plan);

}  // namespace generation
