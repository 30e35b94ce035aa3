#include "basic/Suggestions.h"

#include <algorithm>
#include <cctype>

namespace basic {

namespace {

char Folded(char c) {
    return char(std::tolower(static_cast<unsigned char>(c)));
}

} // namespace

std::size_t SpellingDistance(std::string_view a, std::string_view b) {
    // Three rows of the table of distances between the first i letters of a
    // and the first j letters of b: two back, one back and the current one.
    std::vector<std::size_t> twoBack(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const bool same = Folded(a[i - 1]) == Folded(b[j - 1]);
            current[j] =
                std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
            if (i > 1 && j > 1 && Folded(a[i - 1]) == Folded(b[j - 2]) &&
                Folded(a[i - 2]) == Folded(b[j - 1]))
                current[j] = std::min(current[j], twoBack[j - 2] + 1);
        }
        std::swap(twoBack, previous);
        std::swap(previous, current);
    }
    return previous[b.size()];
}

std::string ClosestName(std::string_view name, const std::vector<std::string>& candidates) {
    std::string best;
    std::size_t bestDistance = 0;
    for (const std::string& candidate : candidates) {
        // The distance is at least the difference in length: a candidate
        // too far off by that alone is not worth working out.
        const std::size_t longer = std::max(name.size(), candidate.size());
        if ((longer - std::min(name.size(), candidate.size())) * 3 > longer)
            continue;
        const std::size_t distance = SpellingDistance(name, candidate);
        if (distance == 0)
            return {};
        if (distance * 3 > longer)
            continue;
        if (best.empty() || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace basic
