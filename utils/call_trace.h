#pragma once
// The abort's trace of the active calls, written for a person to read: one
// function name a line, as the source spells it, and nothing else.

#include <string>
#include <string_view>

namespace utils {

/// The name a person reads for a frame whose symbol is `symbol`, as the
/// dynamic linker gives it (mangled, or a C name): demangled, without its
/// parameter list, return type, qualifiers and ABI tags, as in
/// "cmd::TerminalSession::TerminalSession" or "main::{lambda()#1}::operator()".
/// A symbol that does not demangle is given as it is; an empty one as "?".
std::string FunctionName(std::string_view symbol);

/// The calls active in the caller, innermost first, one FunctionName and a
/// line feed each, "?" for a function the executable does not export.
/// Frames up to and including the innermost one in the function that starts
/// at `from` are left out (the caller passes itself, so the trace starts at
/// whoever called it), and so is everything below `main`.
std::string CallTrace(const void* from);

}  // namespace utils
