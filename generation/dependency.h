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
  std::string lowerName;  // dependencyName lower-cased: its model's folder and
                          // the stem of its service variable
};

/// A referenced model's service, imported and instantiated once.
struct ServiceImport {
  std::string classStem;  // the class is imported as classStem + "Service"
  std::string lowerName;  // folder, file and variable (lowerName + "Service")
};

/// What a model's "data" entries reference, as every part of the scheme
/// file reads it.
struct ModelReferences {
  std::vector<Dependency> dependencies;  // one per loading line
  std::vector<ServiceImport> services;   // one per import and instance pair
};

/// The references of `fields`.
///
/// `dependencies`: one per "data" entry, in field order and within a field
/// in entry order, from the entry's first value. Skipped: entries without a
/// value or with an empty first value, and entries on a field whose type is
/// primitive, since only the nested form has values to fill.
///
/// `services`: one per distinct lower-cased referenced name, in the order of
/// the first reference to it. Its class stem is the reference's capitalised
/// name ("OrderItem" gives "Orderitem"), or "Model" and the capitalised name
/// when that equals the lower-cased name ("_x" gives "Model_x"), so that the
/// class never shares its name with the service variable; then, when an
/// earlier import already has that stem (suffix included), the smallest
/// number from 2 that makes it a stem no earlier import has: "Model_x",
/// "_x", "Model_x2" give Model_x, Model_x2, Model_x22.
ModelReferences PlanReferences(const std::vector<entities::Field>& fields);

}  // namespace generation
