#include "cmd/run.h"
#include "utils/failure.h"

int main(int argc, char** argv) {
  return utils::RunReportingFailure([&] { cmd::Run(argc, argv); });
}
