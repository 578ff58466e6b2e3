#include "utils/failure.h"

#include <cstdio>
#include <new>

#include "utils/call_trace.h"
#include "utils/platform.h"

namespace utils {

void Fatal(std::string_view message) {
  Failure failure;
  failure.status = 1;
  failure.report = message;
  if (failure.report.empty() || failure.report.back() != '\n')
    failure.report += '\n';
  throw failure;
}

void Abort(std::string_view message) {
  Failure failure;
  failure.status = 2;
  failure.report = "panic: " + std::string(message) + "\n\ncall trace:\n" +
                   CallTrace(reinterpret_cast<const void*>(&Abort));
  throw failure;
}

std::string SystemErrorReason(int errnum) {
  std::string reason = ErrorDescription(errnum);
  if (reason.empty()) reason = "errno " + std::to_string(errnum);
  for (char& c : reason)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return reason;
}

std::string SystemErrorText(std::string_view operation, std::string_view path,
                            int errnum) {
  std::string text(operation);
  text += ' ';
  text += path;
  text += ": ";
  text += SystemErrorReason(errnum);
  return text;
}

int RunReportingFailure(const std::function<void()>& body) {
  try {
    body();
    return 0;
  } catch (const Failure& failure) {
    std::fwrite(failure.report.data(), 1, failure.report.size(), stderr);
    std::fflush(stderr);
    return failure.status;
  } catch (const std::bad_alloc&) {
    // Memory may still be short: the line is written as it stands, with no
    // trace, which would need memory of its own.
    static constexpr char kOutOfMemory[] = "panic: out of memory\n";
    std::fwrite(kOutOfMemory, 1, sizeof kOutOfMemory - 1, stderr);
    std::fflush(stderr);
    return 2;
  }
}

}  // namespace utils
