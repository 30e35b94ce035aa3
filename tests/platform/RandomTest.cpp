/*
 * Tests Random and Randomize while a VirtualClock stands in for the clock; SetUp installs it and
 * TearDown removes it, so seeds follow that clock alone. Draw collects successive Random(range)
 * values. A recording generator checks that an installed generator gets the seed and every
 * positive range until it is removed.
 */
#include "platform/vcl/Random.h"

#include "platform/win/Clock.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

class RandomTest : public testing::Test {
  protected:
    void SetUp() override { InstallClock(&clock); }
    void TearDown() override { InstallClock(nullptr); }

    static std::vector<int> Draw(int count, int range) {
        std::vector<int> draws;
        for (int i = 0; i < count; ++i)
            draws.push_back(Random(range));
        return draws;
    }

    VirtualClock clock;
};

TEST_F(RandomTest, DrawsEveryValueOfTheRangeAndNoOther) {
    Randomize();
    const std::vector<int> draws = Draw(1000, 10);
    const std::set<int> seen(draws.begin(), draws.end());
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // With a range of 1, the only value there is to draw is 0.
    EXPECT_EQ(Draw(20, 1), std::vector<int>(20, 0));
}

TEST_F(RandomTest, EmptyOrNegativeRangeGivesZero) {
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(-5), 0);
}

TEST_F(RandomTest, RandomizeSeedsFromTheClock) {
    Randomize();
    const std::vector<int> first = Draw(20, 1000);
    Randomize();
    // The same clock value gives the same seed, and so the same twenty draws; one tick later gives
    // different draws.
    EXPECT_EQ(Draw(20, 1000), first) << "the same moment gives the same draws";
    clock.advance(1);
    Randomize();
    EXPECT_NE(Draw(20, 1000), first) << "a later moment gives other draws";
}

class RecordingGenerator : public RandomGenerator {
  public:
    void seed(std::uint32_t value) override { seeds.push_back(value); }
    int next(int range) override {
        ranges.push_back(range);
        // Returning range - 1 makes each answer predictable: Random(10) gives 9.
        return range - 1;
    }
    std::vector<std::uint32_t> seeds;
    std::vector<int> ranges;
};

TEST_F(RandomTest, AnInstalledGeneratorTakesOverUntilRemoved) {
    RecordingGenerator generator;
    InstallRandomGenerator(&generator);
    Randomize();
    EXPECT_EQ(Random(10), 9);
    EXPECT_EQ(Random(0), 0);
    InstallRandomGenerator(nullptr);
    Random(10);
    EXPECT_EQ(generator.seeds, std::vector<std::uint32_t>{clock.tickCount()});
    // Only 10 is recorded: Random(0) never reached the generator, and the draw made after removal
    // did not either.
    EXPECT_EQ(generator.ranges, std::vector<int>{10});
}

} // namespace
