/*
 * Supplies one shared generator, seeded on first use from KIVO_SEED or else from the clock. A
 * fixed seed blocks later clock seeding, but an explicit seed() still takes effect.
 */
#include "Random.h"

#include <chrono>
#include <cstdlib>
#include <string>

namespace platform {

Random& Random::program()
{
    static Random instance;
    return instance;
}

Random::Random()
{
    if (const char* text = std::getenv("KIVO_SEED")) {
        try {
            // stoul reads a leading number, so "12abc" gives 12; text without one throws.
            setFixedSeed(static_cast<std::uint32_t>(std::stoul(text)));
            return;
        } catch (const std::exception&) {
            // An unreadable seed is treated as no seed at all.
        }
    }
    seedFromClock();
}

void Random::seed(std::uint32_t value)
{
    m_engine.seed(value);
}

void Random::seedFromClock()
{
    if (m_fixed) {
        return;
    }
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    m_engine.seed(static_cast<std::uint32_t>(now) ^ static_cast<std::uint32_t>(now >> 32));
}

void Random::setFixedSeed(std::optional<std::uint32_t> value)
{
    // An empty value lifts the block but leaves the engine's current sequence running.
    m_fixed = value;
    if (m_fixed) {
        m_engine.seed(*m_fixed);
    }
}

int Random::below(int range)
{
    if (range <= 0) {
        return 0;
    }
    // Both bounds are inclusive, hence range - 1.
    return std::uniform_int_distribution<int>(0, range - 1)(m_engine);
}

} // namespace platform
