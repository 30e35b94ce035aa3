#pragma once
// Which demo numbers the Run button can act out. Code headers of the lesson
// script name one of these, or 00 for an example that cannot be run.

inline constexpr int LastCatalogueDemo = 38;

constexpr bool IsCatalogueDemo(int number) {
    return number >= 1 && number <= LastCatalogueDemo && number != 11 && number != 23 &&
           number != 26 && number != 27;
}
