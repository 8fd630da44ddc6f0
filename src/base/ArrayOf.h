#pragma once
#include <array>
#include <cstddef>
#include <utility>

namespace opv {

// An array of N elements made in place by Make(0) ... Make(N - 1), in that order, for elements
// that can be neither copied nor moved (a list's braces evaluate from left to right, and each
// element is made where it lies).
template<size_t N, typename Make> auto ArrayOf(Make make)
{
    return [&make]<size_t... Index>(std::index_sequence<Index...>)
    {
        return std::array<decltype(make(size_t(0))), N> {{make(Index)...}};
    }
    (std::make_index_sequence<N> {});
}

} // namespace opv
