#pragma once
// The failures of the models file that the listing, the scans and the copy
// of a file read once share, so that each text stands in one place.

#include <string_view>

#include "utils/reader/line_reader.h"

namespace utils {

/// Ends the run: Fatal "Failed to open a file: " + `reason`.
[[noreturn]] void FailOpening(std::string_view reason);

/// Ends the run: Fatal "Failed to read file with scanner: " + `reason`.
[[noreturn]] void FailReading(std::string_view reason);

/// Once `reader` has ended: returns at the end of the file, and ends the run
/// as FailReading with the reader's error text otherwise.
void FailIfReadingFailed(const LineReader& reader);

}  // namespace utils
