/*
 * Holds one process-wide path that the two-argument ModelsPath sets and the other functions read,
 * so it must run before them; until then the path is empty.
 */
#include "bench/models_arg.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace bench {
namespace {

std::string& Path() {
  static std::string path;
  return path;
}

}  // namespace

const std::string& ModelsPath(int argc, char** argv) {
  // Opening the file tests that it is readable.
  if (argc < 2 || !std::ifstream(argv[1])) {
    std::fprintf(stderr, "usage: %s MODELS_FILE [benchmark flags]\n",
                 argc > 0 ? argv[0] : "bench");
    std::exit(2);
  }
  Path() = argv[1];
  return Path();
}

const std::string& ModelsPath() { return Path(); }

std::vector<std::string> ModelsLines() {
  std::vector<std::string> lines;
  std::ifstream in(Path());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace bench
