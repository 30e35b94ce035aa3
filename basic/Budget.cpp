/*
 * Keeps one budget per thread: ChargedBudget installs one for its lifetime and restores the
 * previous, so they nest. Charge throws error 7 past the limit; Refund never drops used below
 * zero.
 */
#include "basic/Budget.h"

#include "basic/Errors.h"

namespace basic {

namespace {
thread_local MemoryBudget* chargedBudget = nullptr;
}

MemoryBudget* CurrentBudget() {
    return chargedBudget;
}

ChargedBudget::ChargedBudget(MemoryBudget& budget) : previous_(chargedBudget) {
    chargedBudget = &budget;
}

ChargedBudget::~ChargedBudget() {
    chargedBudget = previous_;
}

void Charge(std::size_t bytes) {
    MemoryBudget* budget = chargedBudget;
    if (!budget)
        return;
    // Comparing against limit minus used means the sum is never formed, so it cannot overflow.
    if (bytes > budget->limit - budget->used)
        throw RuntimeError(ErrOutOfMemory);
    budget->used += bytes;
}

void Refund(std::size_t bytes) noexcept {
    MemoryBudget* budget = chargedBudget;
    if (!budget)
        return;
    budget->used = bytes > budget->used ? 0 : budget->used - bytes;
}

} // namespace basic
