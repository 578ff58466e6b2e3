#include "utils/find_frontend_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "utils/failure.h"

namespace utils {
namespace {

// `path` (absolute) without repeated "/", "." and "name/.." pieces, and
// without a trailing "/" unless it is the root.
std::string CleanAbsolute(std::string_view path) {
  std::vector<std::string_view> kept;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view piece = path.substr(0, slash);
    path = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    if (piece.empty() || piece == ".") continue;
    if (piece == "..") {
      if (!kept.empty()) kept.pop_back();
      continue;
    }
    kept.push_back(piece);
  }
  if (kept.empty()) return "/";
  std::string cleaned;
  for (std::string_view piece : kept) {
    cleaned += '/';
    cleaned += piece;
  }
  return cleaned;
}

bool SameFile(const char* a, const char* b) {
  struct stat first {
  }, second{};
  return stat(a, &first) == 0 && stat(b, &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Whether a component of `path` is "." or "..": such a PWD may name the
// directory through a link whose lexical parent is another directory.
bool HasDotComponent(std::string_view path) {
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view piece = path.substr(0, slash);
    if (piece == "." || piece == "..") return true;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return false;
}

// PWD when it is an absolute name of the working directory without a "."
// or ".." component, so that a path through a symbolic link is kept; else
// the system's path.
std::string WorkingDirectory() {
  const char* pwd = std::getenv("PWD");
  bool usable = pwd && pwd[0] == '/' && !HasDotComponent(pwd);
  std::unique_ptr<char, decltype(&std::free)> cwd(getcwd(nullptr, 0),
                                                  &std::free);
  int failure = errno;
  // The same text names the same folder: no stat of either is needed.
  if (usable && cwd && std::strcmp(pwd, cwd.get()) == 0) return pwd;
  if (usable && SameFile(pwd, ".")) return pwd;
  if (!cwd) Abort(SystemErrorText("getcwd", ".", failure));
  return cwd.get();
}

}  // namespace

std::vector<std::string> PathComponents(std::string_view path) {
  std::vector<std::string> components;
  std::string current(path);
  while (!current.empty() && current != "/") {
    size_t slash = current.rfind('/');
    std::string tail =
        slash == std::string::npos ? current : current.substr(slash + 1);
    if (!tail.empty()) components.insert(components.begin(), tail);
    if (slash == std::string::npos) break;
    current = CleanAbsolute(current.substr(0, slash + 1));
  }
  return components;
}

std::optional<std::string> FrontendRootOf(std::string_view path) {
  std::vector<std::string> components = PathComponents(path);
  size_t count = components.size();
  if (count < 2 || components[count - 2] != "frontend" ||
      components[count - 1] != "src")
    return std::nullopt;
  std::string root;
  for (size_t i = 0; i + 2 < count; ++i) root += "/" + components[i];
  return root.empty() ? "/" : root;
}

std::string FindFrontendPath() {
  std::optional<std::string> root = FrontendRootOf(WorkingDirectory());
  if (!root) Fatal("Run this program in frontend/ directory");
  return *root;
}

}  // namespace utils
