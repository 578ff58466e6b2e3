#include "generation/gen.h"

#include <sys/stat.h>

#include <cerrno>

#include "generation/names.h"
#include "generation/scheme.h"
#include "generation/service.h"
#include "utils/failure.h"
#include "utils/find_frontend_path.h"
#include "utils/unicode.h"

namespace generation {

void Generate(const std::string& structName,
              const std::vector<entities::Field>& fields) {
  std::string root = utils::FindFrontendPath();
  std::string lowerName = utils::ToLower(structName);
  // The folder must stay a child of frontend/src.
  if (!IsSafeFolderName(lowerName))
    utils::Fatal("Invalid model name: " + structName);
  std::string mkPath = root + "/frontend/src/" + lowerName;
  if (mkdir(mkPath.c_str(), 0755) != 0)
    utils::Fatal("Failed to mkdir for model: " +
                 utils::SystemErrorText("mkdir", mkPath, errno));
  GenerateService(structName, mkPath);
  GenerateScheme(structName, fields, mkPath);
}

}  // namespace generation
