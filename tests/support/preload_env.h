#pragma once
// The env(1) words that load one of the wrappers of tests/preload/ into the
// real vuegen, as the terminal fixture's RunOptions::env takes them. In a
// build with AddressSanitizer its runtime is loaded first, as it must be.

#include <string>

#include "tmux.h"

namespace preload_env {

inline std::string Preload(const std::string& library) {
  std::string first = VUEGEN_PRELOAD_FIRST;
  return "LD_PRELOAD=" +
         tmux::ShellQuote(first.empty() ? library : first + ":" + library);
}

}  // namespace preload_env
