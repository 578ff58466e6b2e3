#pragma once
// The one shape of a failure below Fatal: the step that failed and errno,
// handed up to the code that words the message (utils::SystemErrorText).

#include <optional>

namespace utils {

/// A step that failed. `operation` names it as the message does ("open",
/// "write", "memfd_create"): a string literal, so that the error can be made
/// and copied anywhere, a signal handler included. `errnum` is the errno the
/// system gave.
struct SystemError {
  const char* operation = "";
  int errnum = 0;
};

struct Nothing {};

/// What a step below Fatal returns: `value` when `error` is empty, else the
/// step that failed (and `value` is T's empty value). Result<> is for a step
/// that makes nothing.
template <typename T = Nothing>
struct [[nodiscard]] Result {
  T value{};
  std::optional<SystemError> error;

  explicit operator bool() const { return !error; }
};

/// The failed Result of any type, for `return Failed("open", errno);`.
struct Failed {
  Failed(const char* operation, int errnum) : error{operation, errnum} {}
  template <typename T>
  operator Result<T>() const {
    return {T{}, error};
  }
  SystemError error;
};

}  // namespace utils
