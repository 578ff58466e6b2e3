#pragma once
// --help, -h and --version. They act only as the one and only argument:
// any other first word is the models file path, as it always was.

#include <optional>
#include <string>
#include <string_view>

namespace cmd {

/// The usage, the form's keys and the exit statuses.
std::string HelpText();

/// "vuegen <version>" and a line break.
std::string VersionText();

/// When the argument vector is exactly one option, prints its answer on
/// standard output and returns true: the run then ends with status 0.
bool AnswerOption(int argc, char** argv);

}  // namespace cmd
