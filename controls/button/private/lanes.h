#pragma once
// Registers of four or eight 32-bit pixels as GCC vector types, so that one body written with
// them compiles to SSE2 and, inside a function built for AVX2, to AVX2.

#include <cstdint>

namespace kelvo {

// The vector size must be spelled out: GCC drops a size that depends on a template parameter.
template <int N>
struct Lanes;
template <>
struct Lanes<4> {
    using U = std::uint32_t __attribute__((vector_size(16)));
    using I = std::int32_t __attribute__((vector_size(16)));
    using F = float __attribute__((vector_size(16)));
};
template <>
struct Lanes<8> {
    using U = std::uint32_t __attribute__((vector_size(32)));
    using I = std::int32_t __attribute__((vector_size(32)));
    using F = float __attribute__((vector_size(32)));
};

}  // namespace kelvo
