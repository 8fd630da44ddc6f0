#pragma once
#include <cstdint>
#include <initializer_list>

namespace opv {

// A set over an enumeration of at most 64 members: bit n holds the member with ordinal n,
// which is also how sets are stored in files.
template<class Enum>
class TSet
{
public:
    constexpr TSet() = default;
    constexpr TSet(Enum member) : FBits(Bit(member)) {}
    constexpr TSet(std::initializer_list<Enum> members)
    {
        for (Enum member : members)
            FBits |= Bit(member);
    }

    static constexpr TSet FromBits(uint64_t bits)
    {
        TSet set;
        set.FBits = bits;
        return set;
    }

    constexpr uint64_t Bits() const { return FBits; }
    constexpr bool Contains(Enum member) const { return (FBits & Bit(member)) != 0; }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr void Include(Enum member) { FBits |= Bit(member); }
    constexpr void Exclude(Enum member) { FBits &= ~Bit(member); }
    constexpr void Set(Enum member, bool on) { on ? Include(member) : Exclude(member); }

    constexpr TSet operator|(TSet other) const { return FromBits(FBits | other.FBits); }
    constexpr TSet operator&(TSet other) const { return FromBits(FBits & other.FBits); }
    constexpr TSet operator-(TSet other) const { return FromBits(FBits & ~other.FBits); }
    constexpr TSet &operator|=(TSet other)
    {
        FBits |= other.FBits;
        return *this;
    }
    constexpr bool operator==(const TSet &other) const = default;

private:
    static constexpr uint64_t Bit(Enum member) { return uint64_t(1) << static_cast<int>(member); }

    uint64_t FBits = 0;
};

} // namespace opv
