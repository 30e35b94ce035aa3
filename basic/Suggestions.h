#pragma once
// "Did you mean ...": the known name closest in spelling to one that the
// program got wrong.

#include <string>
#include <string_view>
#include <vector>

namespace basic {

// How many letters must be added, dropped, changed or swapped with their
// neighbour to turn one name into the other, case ignored.
std::size_t SpellingDistance(std::string_view a, std::string_view b);

// The candidate closest to name, as the candidate is written; empty when none
// is close enough to be a likely slip (about one wrong letter in three) or
// when the name is already one of them.
std::string ClosestName(std::string_view name, const std::vector<std::string>& candidates);

} // namespace basic
