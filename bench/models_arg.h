#pragma once
// The models file a micro-benchmark reads, named by its first argument
// (after Google Benchmark has taken its own flags), with its lines in memory.

#include <string>
#include <vector>

namespace bench {

/// Takes the path from argv[1]; prints the usage and exits when it is
/// missing or unreadable.
const std::string& ModelsPath(int argc, char** argv);

/// The path taken by ModelsPath.
const std::string& ModelsPath();

/// Every line of the file, line feeds dropped.
std::vector<std::string> ModelsLines();

}  // namespace bench
