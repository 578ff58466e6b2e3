#include "utils/call_trace.h"

#include <cxxabi.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "utils/platform.h"

namespace utils {
namespace {

constexpr int kMaxFrames = 64;

bool IsIdentifierByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9') || c == '_';
}

// Where the group opened at `open` ends (just past its closing bracket), or
// npos when it does not. "->" is an arrow, not a closing angle bracket.
size_t GroupEnd(std::string_view text, size_t open) {
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    char c = text[i];
    if (c == '(' || c == '<' || c == '[' || c == '{') ++depth;
    bool arrow = c == '>' && i > 0 && text[i - 1] == '-';
    if (c == ')' || (c == '>' && !arrow) || c == ']' || c == '}')
      if (--depth == 0) return i + 1;
  }
  return std::string_view::npos;
}

bool OperatorAt(std::string_view text, size_t at) {
  constexpr std::string_view kOperator = "operator";
  return text.substr(at).starts_with(kOperator) &&
         (at == 0 || !IsIdentifierByte(text[at - 1])) &&
         (at + kOperator.size() >= text.size() ||
          !IsIdentifierByte(text[at + kOperator.size()]));
}

// Copies the operator's name at `at` ("operator()", "operator<<",
// "operator new", "operator bool") to `name`; returns where it ends, which
// is where its parameter list starts.
size_t CopyOperator(std::string_view text, size_t at, std::string& name) {
  size_t i = at + std::strlen("operator");
  name += "operator";
  if (text.substr(i).starts_with("()")) {
    name += "()";
    return i + 2;
  }
  if (i < text.size() && text[i] == ' ') {
    // A word operator or a conversion, whose type may hold blanks.
    while (i < text.size() && text[i] != '(') {
      size_t end = text[i] == '<' ? GroupEnd(text, i) : i + 1;
      if (end == std::string_view::npos) end = text.size();
      name += text.substr(i, end - i);
      i = end;
    }
    return i;
  }
  constexpr std::string_view kSymbols = "+-*/%^&|~!=<>,[]";
  while (i < text.size() && kSymbols.find(text[i]) != std::string_view::npos)
    name += text[i++];
  return i;
}

// "void std::foo<int>(int) const" gives "std::foo<int>": a blank at the top
// level ends a return type, the first parameter list that no "::" follows
// ends the name, and one that "::" follows is the scope of a local entity.
std::string WithoutSignature(std::string_view text) {
  std::string name;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (OperatorAt(text, i)) {
      i = CopyOperator(text, i, name);
      continue;
    }
    if (c == '(' || c == '<' || c == '[' || c == '{') {
      size_t end = GroupEnd(text, i);
      if (end == std::string_view::npos) return std::string(text);
      std::string_view group = text.substr(i, end - i);
      bool parameters = c == '(' && group != "(anonymous namespace)";
      i = end;
      if (parameters) {
        if (text.substr(end).starts_with("::")) continue;
        break;
      }
      if (!group.starts_with("[abi:")) name += group;
      continue;
    }
    if (c == ' ' && !(i + 1 < text.size() && text[i + 1] == '<')) {
      name.clear();
      ++i;
      continue;
    }
    name += c;
    ++i;
  }
  return name.empty() ? std::string(text) : name;
}

}  // namespace

std::string FunctionName(std::string_view symbol) {
  if (symbol.empty()) return "?";
  std::string mangled(symbol);
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
      &std::free);
  if (status != 0 || !demangled) return mangled;
  return WithoutSignature(demangled.get());
}

std::string CallTrace(const void* from) {
  void* frames[kMaxFrames];
  int count = ActiveCalls(frames, kMaxFrames);
  std::string names[kMaxFrames];
  int first = -1;
  for (int i = 0; i < count; ++i) {
    // A return address: after a call that never returns it can lie past
    // the caller's end, in the next function, so look one byte back.
    SymbolAt symbol = SymbolAround(static_cast<char*>(frames[i]) - 1);
    if (first < 0 && from != nullptr && symbol.start == from) first = i + 1;
    names[i] = FunctionName(symbol.name);
  }
  std::string trace;
  for (int i = first < 0 ? 0 : first; i < count; ++i) {
    trace += names[i] + '\n';
    if (names[i] == "main") break;
  }
  return trace;
}

}  // namespace utils
