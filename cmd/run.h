#pragma once
// The run: argument test, listing, selection form, then each chosen model.

namespace cmd {

/// The whole program. Returns after the last chosen model (or at once when
/// none was chosen); every failure ends the run through utils::Fatal/Abort.
void Run(int argc, char** argv);

}  // namespace cmd
