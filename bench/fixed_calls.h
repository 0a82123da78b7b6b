#pragma once
// The library's inline operators behind one out-of-line call each, so that the loop
// pays one call per operation as it does for libfixmath's functions and for the
// library's own out-of-line functions. Raw values with 16 fraction bits in and out.

#include <cstdint>

namespace bench {

std::int64_t FixedAdd(std::int64_t a, std::int64_t b);
std::int64_t FixedMul(std::int64_t a, std::int64_t b);
std::int64_t FixedDiv(std::int64_t a, std::int64_t b);

}  // namespace bench
