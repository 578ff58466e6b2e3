#include "utils/failure.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "utils/platform.h"

namespace utils {
namespace {

// "./vuegen(_ZN5utils5AbortESt17basic_string_viewIcSt11char_traitsIcEE+0x2a)"
// reads better as "utils::Abort(std::basic_string_view<...>)".
std::string ReadableFrame(const char* symbol) {
  std::string text = symbol;
  size_t open = text.find('(');
  size_t plus = text.find('+', open);
  if (open == std::string::npos || plus == std::string::npos ||
      plus == open + 1)
    return text;
  std::string mangled = text.substr(open + 1, plus - open - 1);
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
      &std::free);
  if (status != 0 || !demangled) return text;
  return std::string(demangled.get()) + "\n\t" + text;
}

std::string CallTrace() {
  void* frames[64];
  int count = backtrace(frames, 64);
  std::unique_ptr<char*, decltype(&std::free)> symbols(
      backtrace_symbols(frames, count), &std::free);
  std::string trace = "\ncall trace:\n";
  // Frame 0 is CallTrace itself, frame 1 is Abort.
  for (int i = 2; i < count; ++i) {
    trace += symbols ? ReadableFrame(symbols.get()[i]) : std::string("?");
    trace += '\n';
  }
  return trace;
}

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
  failure.report = "panic: " + std::string(message) + "\n" + CallTrace();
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
