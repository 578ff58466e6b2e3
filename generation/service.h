#pragma once
// The service file: a class that forwards to the model's binding module.

#include <string>
#include <string_view>

#include "generation/model_plan.h"
#include "generation/write_file.h"

namespace generation {

/// The text of the service file of `plan`: its template filled with its
/// names (the model type as plan.serviceType gives it), then, when
/// plan.serviceInterfaceAliased, with the interface IService imported and
/// implemented as ServiceInterface.
std::string ServiceText(const ModelPlan& plan);

/// ServiceText of the plan of `structName`.
std::string ServiceText(std::string_view structName);

/// Writes ServiceText into plan.serviceFileName, a new file in the model
/// folder `folder` (MakeModelFolder). Aborts when the file cannot be created
/// or written.
void GenerateService(const ModelPlan& plan, NewFilesFolder& folder);

}  // namespace generation
