#pragma once
// A limit on how far the native stack may grow from where it was set: the
// compiler and the machine bound how deep they go by what the stack holds,
// not by a count of levels that would assume what each level costs.

#include <cstddef>
#include <cstdint>

namespace basic {

// What reading one program may take of the stack: the nesting of its
// expressions stops there with a problem. Working such an expression out
// takes less than reading it did, so the machine's reserve below covers it.
inline constexpr std::size_t CompileStackBudget = 256 * 1024;
// What the calls of a running program may take of the stack before error 28,
// leaving the rest of a stack of 1 MB to the host below the machine and to
// the one expression being worked out.
inline constexpr std::size_t RunStackBudget = 512 * 1024;

class StackMark {
public:
    // The stack grows towards lower addresses.
    explicit StackMark(std::size_t budget) : limit_(Here() - budget) {}
    bool Exceeded() const { return Here() < limit_; }

private:
    // The frame of a call of its own, so that no caller needs a frame
    // pointer; the frame's address holds also where sanitizers keep local
    // variables apart from the stack.
    [[gnu::noinline]] static std::uintptr_t Here() {
        return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    }
    std::uintptr_t limit_;
};

} // namespace basic
