/*
 * Keeps problems in the order they are added, up to Limit. The next one after that is replaced by
 * a single "too many" note, and all later ones are dropped; Sorted returns the problems ordered by
 * line, then column.
 */
#include "basic/Diagnostics.h"

#include <algorithm>

namespace basic {

void Diagnostics::Add(int line, int column, std::string message, ProblemKind kind, std::string subject) {
    Add({line, column, std::move(message), kind, std::move(subject), {}});
}

void Diagnostics::Add(Diagnostic problem) {
    // With Limit 50, problems 1 to 50 are kept, the 51st becomes the note, and nothing is added
    // from the 52nd on.
    if (list_.size() > Limit)
        return;
    if (list_.size() == Limit) {
        list_.push_back({problem.line, problem.column, "Too many problems: fix these first, then check again",
                         ProblemKind::TooManyProblems, {}, {}});
        return;
    }
    list_.push_back(std::move(problem));
}

std::vector<Diagnostic> Diagnostics::Sorted() const {
    std::vector<Diagnostic> sorted = list_;
    // Only the first Limit entries are sorted, so the note stays last. A stable sort keeps
    // problems at the same position in the order they were found.
    const auto end = sorted.size() > Limit ? sorted.begin() + Limit : sorted.end();
    std::stable_sort(sorted.begin(), end, [](const Diagnostic& a, const Diagnostic& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return sorted;
}

} // namespace basic
