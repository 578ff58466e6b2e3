#pragma once
// The service file: a class that forwards to the model's binding module.

#include <string>
#include <string_view>

namespace generation {

/// The text of the service file of `structName`.
std::string ServiceText(std::string_view structName);

/// Writes ServiceText into `mkPath`/<lower-cased name>.service.ts. Aborts
/// when the file cannot be opened or written.
void GenerateService(const std::string& structName, const std::string& mkPath);

}  // namespace generation
