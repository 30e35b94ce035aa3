/*
 * Holds each enumerator as one bit of a 32-bit word, so only enumerations whose values lie from 0
 * to 31 fit. << and >> add or remove one item in place. +, - and * return the union, the
 * difference and the intersection.
 */
#pragma once
// A small set of enumeration values, as the class library's set properties
// need (font styles, border icons, dialog buttons, shift state).

#include <cstdint>
#include <initializer_list>

template <class E> class TSet {
  public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> items) {
        for (E item : items)
            bits_ |= Bit(item);
    }

    constexpr bool Contains(E item) const { return (bits_ & Bit(item)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }

    constexpr TSet& operator<<(E item) {
        bits_ |= Bit(item);
        return *this;
    }
    constexpr TSet& operator>>(E item) {
        bits_ &= ~Bit(item);
        return *this;
    }
    constexpr TSet operator+(TSet other) const { return FromBits(bits_ | other.bits_); }
    constexpr TSet operator-(TSet other) const { return FromBits(bits_ & ~other.bits_); }
    constexpr TSet operator*(TSet other) const { return FromBits(bits_ & other.bits_); }
    // Two sets are equal when they hold the same bits, whatever order the items were added in.
    friend constexpr bool operator==(TSet, TSet) = default;

  private:
    // The item's value is the shift count: item 3 is bit 8. A value of 32 or more would shift past
    // the word.
    static constexpr std::uint32_t Bit(E item) { return std::uint32_t(1) << unsigned(item); }
    static constexpr TSet FromBits(std::uint32_t bits) {
        TSet set;
        set.bits_ = bits;
        return set;
    }

    std::uint32_t bits_ = 0;
};
