/*
 * Random and Randomize draw through CurrentGenerator, which is the installed generator if there is
 * one, else a file-level mt19937. Random rejects non-positive ranges first, so a generator only
 * ever gets range > 0.
 */
#include "platform/vcl/Random.h"

#include "platform/win/Clock.h"

#include <random>

namespace {

class StandardGenerator : public RandomGenerator {
  public:
    void seed(std::uint32_t value) override { engine_.seed(value); }
    int next(int range) override {
        return std::uniform_int_distribution<int>(0, range - 1)(engine_);
    }

  private:
    // Default-seeded, so without Randomize each run draws the same sequence.
    std::mt19937 engine_;
};

StandardGenerator standardGenerator;
RandomGenerator* installedGenerator = nullptr;

RandomGenerator& CurrentGenerator() {
    return installedGenerator ? *installedGenerator : standardGenerator;
}

} // namespace

void Randomize() {
    CurrentGenerator().seed(CurrentClock().tickCount());
}

int Random(int range) {
    return range > 0 ? CurrentGenerator().next(range) : 0;
}

void InstallRandomGenerator(RandomGenerator* generator) {
    installedGenerator = generator;
}
