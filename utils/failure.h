#pragma once
// How a run ends on failure. Each text is written where the failure is met
// (in cmd/, generation/ and utils/), which knows what failed and where;
// Fatal and Abort give it its form and its exit status.
// tests/failure_table_test.cpp holds every call site with its first line
// and status.
//
// Code that meets a failure calls Fatal or Abort, which throw a Failure.
// RunReportingFailure, at the top of the program, catches it, prints it and
// turns it into the exit status. Code that must tell an expected failure from
// a crash (the fuzz target) catches Failure itself.

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace utils {

struct Failure : std::exception {
  int status;          // exit status: 1 for a fatal log, 2 for an abort
  std::string report;  // exactly what goes to standard error
  const char* what() const noexcept override { return report.c_str(); }
};

/// The fatal log: `message` and one line break (none added when it already
/// ends with one) on standard error, exit status 1.
[[noreturn]] void Fatal(std::string_view message);

/// The abort: "panic: " + `message`, a line break, then a blank line,
/// "call trace:" and the calls from Abort's caller out to main (CallTrace)
/// on standard error, exit status 2. Destructors between the throw and the
/// top of the program run first (the terminal is restored, files closed).
[[noreturn]] void Abort(std::string_view message);

/// The system's English description of `errnum` in lower case, whatever the
/// locale: "too many open files".
std::string SystemErrorReason(int errnum);

/// The text of a failed file operation: "open /a/b: no such file or
/// directory". The reason is the system's English description of `errnum`
/// in lower case, whatever the locale.
std::string SystemErrorText(std::string_view operation, std::string_view path,
                            int errnum);

/// Runs `body`; returns 0 when it returns, or prints the Failure it threw and
/// returns that failure's exit status. Memory running out in `body`
/// (std::bad_alloc) is the abort "panic: out of memory", without a trace;
/// destructors run first, as for any Failure.
int RunReportingFailure(const std::function<void()>& body);

}  // namespace utils
