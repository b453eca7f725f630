#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace platform {

// The program's one random source (power-on values, floating pins, question order).
// A fixed seed (tests, or KIVO_SEED in the environment) makes every run repeat and turns
// "seed from the clock" into a no-op, so a sequence once started keeps going.
class Random {
public:
    static Random& program();

    void seed(std::uint32_t value);
    void seedFromClock();
    void setFixedSeed(std::optional<std::uint32_t> value);
    bool hasFixedSeed() const { return m_fixed.has_value(); }

    // A whole number from 0 to range - 1 (0 when range is 0 or less).
    int below(int range);

private:
    Random();
    std::mt19937 m_engine;
    std::optional<std::uint32_t> m_fixed;
};

} // namespace platform
