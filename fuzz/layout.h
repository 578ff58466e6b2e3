#pragma once
// Where the fuzz input lands in the models file. Inputs are small, and the
// line reader's buffer holds 64 KiB: laid out as they are, they would never
// make it refill, carry a line over from one read to the next or reach the
// line bound. The layout, picked by the input's size so that it stays the
// same for the same input, moves the input there.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

/// The models file made from `data`: the input as it is; after comment lines
/// that end somewhere near the end of the first buffer; or with its first
/// line widened by leading blanks to one byte under, at or over the bound.
std::string LayOut(const uint8_t* data, size_t size);

}  // namespace fuzz
