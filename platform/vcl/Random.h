#pragma once
// The class library's random numbers: one generator for the whole program,
// seeded from the clock by Randomize. Tests install a generator of their own
// to script the draws.

#include <cstdint>

// Seeds the generator from the program's clock.
void Randomize();
// A whole number drawn uniformly from 0 to range - 1; 0 when range is 0 or
// negative, without drawing.
int Random(int range);

class RandomGenerator {
  public:
    virtual ~RandomGenerator() = default;
    virtual void seed(std::uint32_t value) = 0;
    virtual int next(int range) = 0; // uniform in 0 .. range - 1, range > 0
};

// Installs a generator for the rest of the run; nullptr puts the standard one back.
void InstallRandomGenerator(RandomGenerator* generator);
