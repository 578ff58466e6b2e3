/*
 * Puts a fixed prefix before the reason and hands it to Fatal; FailIfReadingFailed takes an empty
 * reader error as success and returns.
 */
#include "utils/reader/models_file_failure.h"

#include <string>

#include "utils/failure.h"

namespace utils {

void FailOpening(std::string_view reason) {
  Fatal("Failed to open a file: " + std::string(reason));
}

void FailReading(std::string_view reason) {
  Fatal("Failed to read file with scanner: " + std::string(reason));
}

void FailIfReadingFailed(const LineReader& reader) {
  if (!reader.Error().empty()) FailReading(reader.Error());
}

}  // namespace utils
