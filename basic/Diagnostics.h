#pragma once
// The problems found in a program before it runs.

#include <string>
#include <vector>

namespace basic {

struct Diagnostic {
    int line = 0;
    int column = 0;
    std::string message;
};

// Collects the problems of one program, in the order found, up to a limit:
// past it, one more line says that there are more.
class Diagnostics {
public:
    static constexpr std::size_t Limit = 50;

    void Add(int line, int column, std::string message);
    // In the order of the program's text; the note that there are more stays last.
    std::vector<Diagnostic> Sorted() const;

private:
    std::vector<Diagnostic> list_;
};

} // namespace basic
