// A List File read and loaded into the chip, then, when it loads, run for a bounded number of steps.
#include "FuzzSupport.h"
#include "sim/core/Chip.h"
#include "sim/core/ListFileLoad.h"

#include <sstream>

namespace {

constexpr int kMaxSteps = 2000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static kivosim::Chip chip;
    std::istringstream in(kivofuzz::textOf(data, size));
    const kivosim::ListFileLoad load = kivosim::loadListFile(chip, in);
    if (!load.loaded) {
        return 0;
    }
    chip.InitialiseAll();
    chip.SetStartUpVariables();
    chip.NewStartUp();
    for (int step = 0; step < kMaxSteps && !chip.atJumpToSelf(); ++step) {
        const kivosim::Chip::Result result = chip.step();
        if (result == kivosim::Chip::Result::WatchdogReset) {
            chip.reset(kivosim::ResetKind::Watchdog);
        } else if (result != kivosim::Chip::Result::Ok && result != kivosim::Chip::Result::Interrupt) {
            break;
        }
    }
    return 0;
}
