/*
 * Answers a lone --help, -h or --version. AnswerOption checks the argument count, has OptionAnswer
 * match the word and writes the text it gets; false tells the caller to take the word as a path.
 */
#include "cmd/options.h"

#include <cstdio>

#include "utils/failure.h"

namespace cmd {

std::string HelpText() {
  return R"(Usage: vuegen MODELS_FILE
       vuegen --help | -h | --version

Run in the src folder of a Vue + TypeScript frontend: vuegen lists the
structs of the Go file MODELS_FILE in a checkbox form and writes, for every
ticked model, src/<model>/<model>.service.ts and src/<model>/<Model>Scheme.vue.
Words after MODELS_FILE are ignored.

Keys:
  Space            tick or untick the focused model
  Enter            on a model: tick or untick; on Confirm: generate the
                   ticked models and quit
  Tab, Shift-Tab   focus to the next or the previous element
  Escape           focus to the first model
  Ctrl-C           quit and generate nothing

Exit status:
  0  success, also when nothing was ticked or Ctrl-C was pressed
  1  a failure, told in one line on standard error
  2  the terminal or the working directory cannot be used, or a model
     folder or service file cannot be opened or written ("panic: ..."
     and a trace of the calls on standard error)

See vuegen(1) for the ui tag entries and the generated files.
)";
}

// The literals are joined at compile time, so VUEGEN_VERSION must expand to a string literal.
std::string VersionText() { return "vuegen " VUEGEN_VERSION "\n"; }

namespace {

// What the option `argument` prints on standard output, or nothing when it
// is no option (and so a models file path).
std::optional<std::string> OptionAnswer(std::string_view argument) {
  // The whole word must match, case included: --Help and --version=1 are paths.
  if (argument == "--help" || argument == "-h") return HelpText();
  if (argument == "--version") return VersionText();
  return std::nullopt;
}

}  // namespace

bool AnswerOption(int argc, char** argv) {
  // With a further word, as in --help x, the first is a path; two entries also mean argv[1]
  // exists.
  if (argc != 2) return false;
  std::optional<std::string> answer = OptionAnswer(argv[1]);
  if (!answer) return false;
  // Output is buffered, so a full device may show up only at the flush; both results are tested.
  if (std::fwrite(answer->data(), 1, answer->size(), stdout) !=
          answer->size() ||
      std::fflush(stdout) != 0)
    utils::Fatal("Failed to write to standard output");
  return true;
}

}  // namespace cmd
