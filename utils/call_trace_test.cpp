/*
 * Checks how symbols become readable names and which frames a trace lists. A table of symbols goes
 * through FunctionName, one parameterised test per row. The trace test needs real frames, so Outer
 * calls Inner, and Inner asks for the trace and hands it back. The names come from dladdr, which
 * sees only dynamic symbols, so both functions have external linkage and the test binary has to
 * export them and main.
 */
#include "utils/call_trace.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace call_trace_test {

// Exported and kept out of line, so that the trace can name them; the
// barrier after each call keeps it from becoming a jump that leaves no
// frame behind.
std::string Inner();
std::string Outer();

[[gnu::noinline]] std::string Inner() {
  // Inner passes its own start address, which CallTrace compares with the symbol start of each
  // frame. With CallTrace as frame 0 and Inner as frame 1, the match sets the first frame listed
  // to 2, which is Outer. Without a match the trace would begin at CallTrace itself.
  std::string trace = utils::CallTrace(reinterpret_cast<const void*>(&Inner));
  asm volatile("" ::: "memory");
  return trace;
}

[[gnu::noinline]] std::string Outer() {
  std::string trace = Inner();
  asm volatile("" ::: "memory");
  return trace;
}

}  // namespace call_trace_test

namespace utils {
namespace {

struct NameCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  const char* symbol;
  const char* shown;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NameCase; a failure then prints the case's name instead of raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class FunctionNames : public testing::TestWithParam<NameCase> {};

TEST_P(FunctionNames, AreDemangledWithoutTheSignature) {
  EXPECT_EQ(FunctionName(GetParam().symbol), GetParam().shown);
}

// LambdaInAFunction demangles to "cmd::Run(int, char**)::{lambda()#1}::operator()() const". The
// first parameter list is dropped because "::" follows it, the braces are copied as one group,
// "operator()" is copied whole, and the next "()" ends the name, which also cuts " const".
INSTANTIATE_TEST_SUITE_P(
    CallTrace, FunctionNames,
    testing::Values(
        NameCase{"Function", "_ZN3cmd14SelectionInputEiPPc",
                 "cmd::SelectionInput"},
        NameCase{"TemplatesInTheParameters",
                 "_ZN3cmd17ShowSelectionFormESt6vectorINSt7__cxx1112basic_"
                 "stringIcSt11char_traitsIcESaIcEEESaIS6_EE",
                 "cmd::ShowSelectionForm"},
        NameCase{"Constructor", "_ZN3cmd15TerminalSessionC1Ev",
                 "cmd::TerminalSession::TerminalSession"},
        NameCase{"Destructor", "_ZN3FooD2Ev", "Foo::~Foo"},
        NameCase{"ReturnTypeOfATemplate", "_Z3fooIiEvT_", "foo<int>"},
        NameCase{"Lambda", "_ZZ4mainENKUlvE_clEv",
                 "main::{lambda()#1}::operator()"},
        NameCase{"LambdaInAFunction", "_ZZN3cmd3RunEiPPcENKUlvE_clEv",
                 "cmd::Run::{lambda()#1}::operator()"},
        NameCase{"AnonymousNamespace", "_ZN12_GLOBAL__N_113ReadableFrameEPKc",
                 "(anonymous namespace)::ReadableFrame"},
        NameCase{"TemplateOperator",
                 "_ZStlsISt11char_traitsIcEERSt13basic_ostreamIcT_ES5_PKc",
                 "std::operator<< <std::char_traits<char> >"},
        NameCase{"Subscript", "_ZNSt6vectorIiSaIiEEixEm",
                 "std::vector<int, std::allocator<int> >::operator[]"},
        NameCase{"Conversion", "_ZNK3FoocvbEv", "Foo::operator bool"},
        NameCase{"New", "_ZnwmPv", "operator new"},
        NameCase{"CallOperatorOfAFunctionType", "_ZNKSt8functionIFvvEEclEv",
                 "std::function<void ()>::operator()"},
        NameCase{"TemplateArgumentsInTheScope",
                 "_ZNSt17_Function_handlerIFvvEZ4mainEUlvE_E9_M_"
                 "invokeERKSt9_Any_data",
                 "std::_Function_handler<void (), "
                 "main::{lambda()#1}>::_M_invoke"},
        NameCase{"AbiTag",
                 "_ZN5utils15SystemErrorTextB5cxx11ESt17basic_string_"
                 "viewIcSt11char_traitsIcEES3_i",
                 "utils::SystemErrorText"},
        NameCase{"ColdPart", "_ZN3cmd3RunEiPPc.cold", "cmd::Run"},
        NameCase{"CName", "main", "main"},
        NameCase{"NotDemangled", "_Znotaname", "_Znotaname"},
        NameCase{"Unknown", "", "?"}),
    [](const testing::TestParamInfo<NameCase>& instance) {
      return instance.param.name;
    });

// The final line feed adds no empty entry: "a\nmain\n" gives two lines, so back() is the last
// name.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// From the caller of the function that asks, out to main and no further.
TEST(CallTrace, StartsAtTheCallerAndEndsAtMain) {
  std::string trace = call_trace_test::Outer();
  // Stops the test here, since back() on an empty string is undefined.
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back(), '\n');
  std::vector<std::string> lines = Lines(trace);
  ASSERT_GE(lines.size(), 2u) << trace;
  EXPECT_EQ(lines.front(), "call_trace_test::Outer") << trace;
  // CallTrace stops after adding main, so the startup code that called it must not show up.
  EXPECT_EQ(lines.back(), "main") << trace;
}

}  // namespace
}  // namespace utils
