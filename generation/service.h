#pragma once
// The service file: a class that forwards to the model's binding module.

#include <string>
#include <string_view>

#include "utils/open_file.h"

namespace generation {

/// The service file's template, with eleven "%s" slots: the binding module,
/// the model type's import clause, the models binding module, the service
/// interface's import clause, the service type module, the struct name (class
/// name), the interface's name there and four times the model type.
extern const std::string_view kServiceTemplate;

/// The text of the service file of `structName`. The model type is imported
/// under the alias <structName>Model when its name is one the file already
/// binds (GetAll, Create, Delete, GetById, Update, Count, IService). The
/// service interface IService is imported as ServiceInterface for the model I,
/// whose class is IService.
std::string ServiceText(std::string_view structName);

/// Writes ServiceText into <lower-cased name>.service.ts, a new file in the
/// model folder `folder` (MakeModelFolder). Aborts when the file cannot be
/// created or written.
void GenerateService(const std::string& structName,
                     const utils::OpenFile& folder);

}  // namespace generation
