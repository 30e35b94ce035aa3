#pragma once
// The memory a running program may hold. Arrays of the language allocate
// through BudgetAllocator, and texts charge their buffers, to the budget of the
// program running on this thread; going past it is error 7, "Out of memory", instead
// of taking the whole of Ostrel down.

#include <cstddef>
#include <memory>

namespace basic {

inline constexpr std::size_t MemoryBudgetBytes = std::size_t{64} << 20;

struct MemoryBudget {
    std::size_t used = 0;
    std::size_t limit = MemoryBudgetBytes;
};

// The budget charged on this thread, or null outside a run (nothing counted).
MemoryBudget* CurrentBudget();

// Puts a budget in charge of this thread for its lifetime.
class ChargedBudget {
public:
    explicit ChargedBudget(MemoryBudget& budget);
    ~ChargedBudget();
    ChargedBudget(const ChargedBudget&) = delete;
    ChargedBudget& operator=(const ChargedBudget&) = delete;

private:
    MemoryBudget* previous_;
};

void Charge(std::size_t bytes);
void Refund(std::size_t bytes) noexcept;

template <class T>
struct BudgetAllocator {
    using value_type = T;
    BudgetAllocator() = default;
    template <class U>
    BudgetAllocator(const BudgetAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        Charge(n * sizeof(T));
        try {
            return std::allocator<T>().allocate(n);
        } catch (...) {
            Refund(n * sizeof(T));
            throw;
        }
    }
    void deallocate(T* p, std::size_t n) noexcept {
        std::allocator<T>().deallocate(p, n);
        Refund(n * sizeof(T));
    }
    template <class U>
    bool operator==(const BudgetAllocator<U>&) const noexcept {
        return true;
    }
};

} // namespace basic
