#include <csignal>

#include "cmd/run.h"
#include "utils/failure.h"

int main(int argc, char** argv) {
  std::signal(SIGXFSZ, SIG_IGN);  // past `ulimit -f`, writes fail with EFBIG
  return utils::RunReportingFailure([&] { cmd::Run(argc, argv); });
}
