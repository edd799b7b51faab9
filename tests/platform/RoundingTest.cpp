#include "platform/support/Rounding.h"

#include <bit>
#include <random>

#include <gtest/gtest.h>

namespace {

// Equal as bits, which tells -0 from 0; any NaN matches any other.
template <std::floating_point F>
bool Same(F a, F b)
{
    using Bits = std::conditional_t<sizeof(F) == sizeof(uint32), uint32, uint64>;
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<Bits>(a) == std::bit_cast<Bits>(b);
}

// Every kind of value: halves, either side of them, the last values with fractions, the first whole ones
// beyond, zeros, infinities and NaN.
template <std::floating_point F>
std::vector<F> Cases()
{
    constexpr F kAllWhole = F(1) / std::numeric_limits<F>::epsilon();
    std::vector<F> cases = {0,
                            0.25,
                            0.5,
                            1.5,
                            2.5,
                            3.5,
                            254.5,
                            1e6,
                            kAllWhole - F(0.5),
                            kAllWhole,
                            kAllWhole + 1,
                            std::numeric_limits<F>::max(),
                            std::numeric_limits<F>::min(),
                            std::numeric_limits<F>::denorm_min(),
                            std::numeric_limits<F>::infinity(),
                            std::numeric_limits<F>::quiet_NaN()};
    for (const F value : std::vector(cases)) {
        cases.push_back(std::nextafter(value, F(0)));
        cases.push_back(std::nextafter(value, std::numeric_limits<F>::infinity()));
    }
    for (const F value : std::vector(cases))
        cases.push_back(-value);
    return cases;
}

template <std::floating_point F>
void ExpectRoundingAsCmath()
{
    std::vector<F> values = Cases<F>();
    // And values of every magnitude, from bits taken at random.
    using Bits = std::conditional_t<sizeof(F) == sizeof(uint32), uint32, uint64>;
    std::mt19937_64 random(24);
    for (int i = 0; i < 200000; i++)
        values.push_back(std::bit_cast<F>(Bits(random())));
    // And the hundredths and halves around small whole numbers, where most values that are rounded lie.
    for (int hundredths = -100000; hundredths <= 100000; hundredths++)
        values.push_back(F(hundredths) / 100);

    for (const F value : values) {
        EXPECT_TRUE(Same(RoundHalfAway(value), std::round(value))) << value;
        EXPECT_TRUE(Same(RoundHalfEven(value), std::nearbyint(value))) << value;
    }
}

}  // namespace

TEST(Rounding, GivesWhatCmathGivesForFloats)
{
    ExpectRoundingAsCmath<float>();
}

TEST(Rounding, GivesWhatCmathGivesForDoubles)
{
    ExpectRoundingAsCmath<double>();
}

TEST(Rounding, TakesHalvesAwayFromZeroOrToEven)
{
    const struct {
        double value, halfAway, halfEven;
    } cases[] = {
        {0.5, 1, 0}, {1.5, 2, 2}, {2.5, 3, 2}, {-0.5, -1, -0.0}, {-2.5, -3, -2}, {0.49999999999999994, 0, 0},
    };
    for (const auto& [value, halfAway, halfEven] : cases) {
        EXPECT_TRUE(Same(RoundHalfAway(value), halfAway)) << value;
        EXPECT_TRUE(Same(RoundHalfEven(value), halfEven)) << value;
    }
}
