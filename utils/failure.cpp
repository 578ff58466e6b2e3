/*
 * Turns a failure met anywhere under RunReportingFailure into an exception that carries its
 * finished report and exit status. Fatal and Abort only build the report and throw, so the stack
 * unwinds before the single catch for Failure prints anything. SystemErrorText words a failed
 * system call for use as the message of either.
 */
#include "utils/failure.h"

#include <cstdio>
#include <new>

#include "utils/call_trace.h"
#include "utils/platform.h"

namespace utils {
namespace {

constexpr std::string_view kPanic = "panic: ";

}  // namespace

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
  failure.report = std::string(kPanic);
  failure.report += message;
  failure.report += "\n\ncall trace:\n";
  failure.report += CallTrace(reinterpret_cast<const void*>(&Abort));
  throw failure;
}

std::string SystemErrorReason(int errnum) {
  std::string reason = ErrorDescription(errnum);
  if (reason.empty()) reason = "errno " + std::to_string(errnum);
  // Folds only ASCII letters by hand, since std::tolower would consult the current locale.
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
    // Only Failure and std::bad_alloc are turned into a status; another exception type thrown by
    // the body passes through to the caller.
    return 0;
  } catch (const Failure& failure) {
    // Written by length, so a NUL byte inside the report does not cut it short.
    std::fwrite(failure.report.data(), 1, failure.report.size(), stderr);
    std::fflush(stderr);
    return failure.status;
  } catch (const std::bad_alloc&) {
    // Memory may still be short: the line is written from constants, with no
    // trace, which would need memory of its own.
    constexpr std::string_view kOutOfMemory = "out of memory\n";
    std::fwrite(kPanic.data(), 1, kPanic.size(), stderr);
    std::fwrite(kOutOfMemory.data(), 1, kOutOfMemory.size(), stderr);
    std::fflush(stderr);
    return 2;
  }
}

}  // namespace utils
