/*
 * Stores a language array's elements in one of four vectors chosen by the element type: 16-bit
 * slots for Integer and Boolean, 32-bit for Long, doubles for Double and Date, and whole Values
 * for every other type. Every accessor switches on that same mapping, and Resize sizes only the
 * vector that matches elementType. Get rebuilds a typed Value from the raw slot; Set, SetWhole and
 * SetReal write into it; Place hands out a pointer only where whole Values are stored.
 */
#include "basic/Errors.h"
#include "basic/Program.h"

#include <algorithm>

namespace basic {

namespace {

enum class Storage { Shorts, Longs, Reals, Values };

// Pairs share one storage, so the element type, not the storage, tells them apart when reading
// back.
Storage StorageOf(Type type) {
    switch (type) {
    case Type::Integer:
    case Type::Boolean: return Storage::Shorts;
    case Type::Long: return Storage::Longs;
    case Type::Double:
    case Type::Date: return Storage::Reals;
    default: return Storage::Values;
    }
}

} // namespace

// Bytes per element in the chosen storage: 2 for Integer, 8 for Date, and the size of a whole
// Value for the rest.
std::size_t ArrayData::ElementBytes(Type type) {
    switch (StorageOf(type)) {
    case Storage::Shorts: return sizeof(std::int16_t);
    case Storage::Longs: return sizeof(std::int32_t);
    case Storage::Reals: return sizeof(double);
    case Storage::Values: break;
    }
    return sizeof(Value);
}

std::size_t ArrayData::size() const {
    switch (StorageOf(elementType)) {
    case Storage::Shorts: return shorts_.size();
    case Storage::Longs: return longs_.size();
    case Storage::Reals: return reals_.size();
    case Storage::Values: break;
    }
    return values_.size();
}

Value ArrayData::Get(std::size_t i) const {
    switch (StorageOf(elementType)) {
    case Storage::Shorts:
        // A stored 5 reads back as Boolean true in a Boolean array and as Integer 5 in an Integer
        // array.
        return elementType == Type::Boolean ? Value::Boolean(shorts_[i] != 0) : Value::Integer(shorts_[i]);
    case Storage::Longs: return Value::Long(longs_[i]);
    case Storage::Reals: return elementType == Type::Date ? Value::Date(reals_[i]) : Value::Double(reals_[i]);
    case Storage::Values: break;
    }
    return values_[i];
}

void ArrayData::Set(std::size_t i, Value v) {
    switch (StorageOf(elementType)) {
    // Reads whole or real without checking v's type, so v is expected to hold the element type
    // already; narrowing to 16 bits keeps only the low bits.
    case Storage::Shorts: shorts_[i] = std::int16_t(v.whole); return;
    case Storage::Longs: longs_[i] = v.whole; return;
    case Storage::Reals: reals_[i] = v.real; return;
    case Storage::Values: values_[i] = std::move(v); return;
    }
}

void ArrayData::SetWhole(std::size_t i, std::int32_t n) {
    switch (StorageOf(elementType)) {
    case Storage::Shorts: shorts_[i] = std::int16_t(n); return;
    case Storage::Longs: longs_[i] = n; return;
    // A whole number written into Real storage becomes its double.
    case Storage::Reals: reals_[i] = n; return;
    case Storage::Values: values_[i].whole = n; return;
    }
}

// In Value storage this sets only the real field, leaving the element's type as it was.
void ArrayData::SetReal(std::size_t i, double d) {
    if (StorageOf(elementType) == Storage::Reals)
        reals_[i] = d;
    else
        values_[i].real = d;
}

// Null for the three packed storages, which hold no Value to point at; their elements go through
// Get and Set.
Value* ArrayData::Place(std::size_t i) {
    return StorageOf(elementType) == Storage::Values ? &values_[i] : nullptr;
}

template <class T>
void ArrayData::Grow(Items<T>& items, std::size_t count, const T& fill) {
    // Growth by half again: with 100 elements, asking for 101 reserves 150, so growing one element
    // at a time rarely reallocates.
    if (count > items.capacity()) {
        // Where the budget has no room for half as much again, just enough.
        try {
            items.reserve(std::max(count, items.size() + items.size() / 2));
        } catch (const RuntimeError&) {
            items.reserve(count);
        }
    }
    // Elements already there are kept; only the new ones get fill.
    items.resize(count, fill);
}

void ArrayData::Resize(std::size_t count) {
    switch (StorageOf(elementType)) {
    case Storage::Shorts: Grow<std::int16_t>(shorts_, count, 0); return;
    case Storage::Longs: Grow<std::int32_t>(longs_, count, 0); return;
    case Storage::Reals: Grow<double>(reals_, count, 0); return;
    // Value elements start as the element type's default instead of zero.
    case Storage::Values: Grow(values_, count, DefaultValue(elementType)); return;
    }
}

// Clears every element in place and keeps the sizes; the empty vectors cost nothing to fill.
void ArrayData::Reset() {
    std::fill(shorts_.begin(), shorts_.end(), std::int16_t(0));
    std::fill(longs_.begin(), longs_.end(), 0);
    std::fill(reals_.begin(), reals_.end(), 0.0);
    std::fill(values_.begin(), values_.end(), DefaultValue(elementType));
}

// Empties all four vectors, where Reset keeps their sizes.
void ArrayData::Release() {
    shorts_ = {};
    longs_ = {};
    reals_ = {};
    values_ = {};
}

} // namespace basic
