// A List File read and loaded into the chip, then, when it loads, run for a bounded number of steps, once step
// by step and once through run(), which must leave the same chip.
#include "FuzzSupport.h"
#include "platform/core/Random.h"
#include "sim/core/Chip.h"
#include "sim/core/ListFileLoad.h"

#include <sstream>

namespace {

constexpr int kMaxSteps = 2000;
constexpr std::uint32_t kSeed = 1;

bool sameChip(const kivosim::Chip& a, const kivosim::Chip& b)
{
    if (a.pc() != b.pc() || a.core().cycles() != b.core().cycles() || a.stack().depth() != b.stack().depth()) {
        return false;
    }
    for (int row = 1; row < kivosim::Row::Count; ++row) {
        if (a.registers().value(row) != b.registers().value(row)) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static kivosim::Chip chip;
    std::istringstream in(kivofuzz::textOf(data, size));
    const kivosim::ListFileLoad load = kivosim::loadListFile(chip, in);
    if (!load.loaded) {
        return 0;
    }
    platform::Random::program().setFixedSeed(kSeed);
    chip.InitialiseAll();
    chip.core().SetStartUpVariables();
    chip.core().NewStartUp();
    static kivosim::Chip byRun;
    byRun = chip;
    platform::Random::program().setFixedSeed(kSeed); // floating pins: the same levels on both runs
    std::uint64_t steps = 0;
    kivosim::Pic16F84::Result last = kivosim::Pic16F84::Result::Ok;
    while (steps < kMaxSteps && !chip.core().atJumpToSelf()) {
        last = chip.core().step();
        if (last == kivosim::Pic16F84::Result::Ok) {
            ++steps;
        } else if (last != kivosim::Pic16F84::Result::Interrupt) {
            break;
        }
    }
    platform::Random::program().setFixedSeed(kSeed);
    std::uint64_t runSteps = 0;
    const kivosim::Pic16F84::Result expected =
        last == kivosim::Pic16F84::Result::Interrupt ? kivosim::Pic16F84::Result::Ok : last;
    FUZZ_REQUIRE(byRun.core().run(runSteps, kMaxSteps, ~std::uint64_t{0}) == expected);
    FUZZ_REQUIRE(runSteps == steps && sameChip(chip, byRun));
    return 0;
}
