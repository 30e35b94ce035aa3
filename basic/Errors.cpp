/*
 * Maps each error number named in Errors.h to its message, and any other number to the general
 * application-defined text.
 */
#include "basic/Errors.h"

namespace basic {

std::string ErrorText(int number) {
    switch (number) {
    case ErrInvalidCall: return "Invalid procedure call or argument";
    case ErrOverflow: return "Overflow";
    case ErrOutOfMemory: return "Out of memory";
    case ErrSubscript: return "Subscript out of range";
    case ErrArrayLocked: return "This array is fixed or temporarily locked";
    case ErrDivisionByZero: return "Division by zero";
    case ErrTypeMismatch: return "Type mismatch";
    case ErrResumeWithoutError: return "Resume without error";
    case ErrOutOfStack: return "Out of stack space";
    case ErrForNotInitialized: return "For loop not initialized";
    case ErrInvalidPropertyValue: return "Invalid property value";
    // Numbers the program raises itself, and every number not listed above, end here.
    default: return "Application-defined or object-defined error";
    }
}

} // namespace basic
