#pragma once
// Texts agreed with the maker's server are kept in the program as floats, not as plain strings:
// the macro turns a literal into its floats at compile time and back into text where it is used.
#include "base/FloatText.h"

#include <array>
#include <cstddef>

namespace opv {

template<size_t N> consteval std::array<float, N - 1> VersteckeText(const char (&Text)[N])
{
    std::array<float, N - 1> floats {};
    for (size_t i = 0; i + 1 < N; ++i)
        floats[i] = float(static_cast<unsigned char>(Text[i])) + 0.25f + float(i % 3) * 0.2f;
    return floats;
}

} // namespace opv

#define VERSTECKT(Text)                                                                            \
    ([] {                                                                                          \
        static constexpr auto floats = ::opv::VersteckeText(Text);                                 \
        return ::opv::TextFromFloats(floats);                                                      \
    }())
