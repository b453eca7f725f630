// simrun: runs a List File on the simulator's engine without any window and prints the chip's state.
//
//   simrun [--steps N] [--seed S] [--trace] FILE.lst
//
// Starts from power-on and runs until N instructions have executed (default 1000000) or the program reaches a
// GOTO to its own address. The simulator's slow clock (EEPROM write time, watchdog) runs on the chip's cycles,
// kCyclesPerSlowTick to a tick. Exits 0 after a normal end, 1 when the file cannot be loaded, 2 on a usage error,
// and 3 after a crash or a stack fault, which it names.
#include "lib/pic/ChipStateReport.h"
#include "sim/core/Chip.h"
#include "sim/core/ListFileLoad.h"
#include "sim/tools/RunArguments.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace kivosim;

namespace {

constexpr int kMaxSleepTicks = 100000;

int usage(const char* message)
{
    std::fprintf(stderr, "simrun: %s\nusage: simrun [--steps N] [--seed S] [--trace] FILE.lst\n", message);
    return 2;
}

// While asleep the slow clock alone moves on: give it ticks until something wakes the chip.
bool sleepUntilWoken(Chip& chip)
{
    for (int tick = 0; tick < kMaxSleepTicks; ++tick) {
        if (chip.core().ProcessSleepCommand()) {
            return true;
        }
        if (!chip.eepromWriting() && !chip.watchdogEnabled()) {
            return false; // nothing can wake it
        }
        chip.core().Timer2Tick();
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    unsigned long long maxSteps = 1000000;
    bool trace = false;
    const char* file = nullptr;
    for (int i = 1; i < argc; ++i) {
        unsigned long long number = 0;
        if (std::strcmp(argv[i], "--trace") == 0) {
            trace = true;
        } else if (std::strcmp(argv[i], "--steps") == 0) {
            if (!tools::parseNumber(i + 1 < argc ? argv[++i] : nullptr, number)) {
                return usage("--steps needs a whole number");
            }
            maxSteps = number;
        } else if (std::strcmp(argv[i], "--seed") == 0) {
            if (!tools::fixSeed(i + 1 < argc ? argv[++i] : nullptr)) {
                return usage("--seed needs a whole number below 2^32");
            }
        } else if (const std::string wrong = tools::takeListFile(argv[i], file); !wrong.empty()) {
            return usage(wrong.c_str());
        }
    }
    if (!file) {
        return usage("no List File given");
    }

    static Chip chip;
    const ListFileLoad load = loadListFile(chip, std::string(file));
    if (!load.loaded) {
        std::fprintf(stderr, "simrun: %s could not be loaded\n", file);
        return 1;
    }
    chip.InitialiseAll();
    chip.core().SetStartUpVariables();
    chip.registers().setRandomPins();
    chip.registers().PortAControl();
    chip.registers().PortBControl();
    chip.core().NewStartUp();
    chip.core().setTimersDone(true);
    chip.core().setSlowClockOnCycles(true);

    std::uint64_t steps = 0;
    std::string fault;
    bool asleepForGood = false;
    while (steps < maxSteps && !chip.core().atJumpToSelf()) {
        Pic16F84::Result result = Pic16F84::Result::Ok;
        if (trace) {
            const int pc = chip.pc();
            result = chip.core().step();
            if (result == Pic16F84::Result::Ok) {
                ++steps;
                const RegisterFile& r = chip.registers();
                std::printf("PC=%04X W=%02X STATUS=%02X FSR=%02X\n", pc, chip.core().w(), r.value(Row::STATUS),
                            r.value(Row::FSR));
            }
        } else {
            result = chip.core().run(steps, maxSteps, ~std::uint64_t{0});
        }
        switch (result) {
        case Pic16F84::Result::Ok:
        case Pic16F84::Result::Interrupt:
            break;
        case Pic16F84::Result::Asleep:
            if (!sleepUntilWoken(chip)) {
                std::fprintf(stderr, "simrun: asleep with nothing to wake the chip\n");
                asleepForGood = true;
            }
            break;
        case Pic16F84::Result::WatchdogReset:
            chip.reset(ResetKind::Watchdog);
            break;
        case Pic16F84::Result::Crash:
            fault = ProgramMemory::crashCaption(chip.core().crashAddress());
            break;
        case Pic16F84::Result::StackOverflow:
            fault = "Stack Overflow.";
            break;
        case Pic16F84::Result::StackUnderflow:
            fault = "Stack Underflow.";
            break;
        }
        if (!fault.empty() || asleepForGood) {
            break;
        }
    }
    printChipState(chip.core(), steps);
    if (!fault.empty()) {
        std::fprintf(stderr, "simrun: %s\n", fault.c_str());
        return 3;
    }
    return 0;
}
