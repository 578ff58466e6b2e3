#pragma once
// The references from a model's fields to other models ("data" entries).

#include <string>
#include <vector>

#include "entities/field.h"

namespace generation {

/// One reference whose records the scheme file loads when it is mounted.
struct Dependency {
  std::string fieldName;       // the field holding the "data" entry, as written
  std::string dependencyName;  // the referenced struct name, as written
};

/// One "data" entry's reference per entry, in field order and within a field
/// in entry order, from the entry's first value. Skipped: entries without a
/// value or with an empty first value, and entries on a field whose type is
/// primitive, since only the nested form has values to fill.
std::vector<Dependency> CollectDependencies(
    const std::vector<entities::Field>& fields);

/// A referenced model's service, imported and instantiated once.
struct ServiceImport {
  std::string classStem;  // the class is imported as classStem + "Service"
  std::string lowerName;  // folder, file and variable (lowerName + "Service")
};

/// One import per distinct lower-cased referenced name, in the order of the
/// first reference to it. Its class stem is ClassStem of that reference's
/// name, followed, when an earlier import already has that stem (suffix
/// included), by the smallest number from 2 that makes it a stem no earlier
/// import has: "Model_x", "_x", "Model_x2" give Model_x, Model_x2, Model_x22.
std::vector<ServiceImport> UniqueServiceImports(
    const std::vector<Dependency>& dependencies);

}  // namespace generation
