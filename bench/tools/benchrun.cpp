// benchrun: runs a List File on KivoBench's engine without any window and prints the chip's state.
//
//   benchrun [--cycles N] [--seed S] [--circuit FILE.cct] FILE.lst
//
// Starts from power-on (with the circuit and its option lines set up and checked, the maze's dog and bone placed
// as a run start places them) and runs until N instruction cycles have passed (default 1000000) or the program
// reaches a GOTO to its own address. Prints the lines simrun prints, then the port pins.
#include "bench/core/Bench.h"
#include "bench/core/SchematicFile.h"
#include "lib/pic/ChipStateReport.h"
#include "sim/tools/RunArguments.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

using namespace kivobench;
namespace Row = kivosim::Row;
namespace tools = kivosim::tools;

namespace {

constexpr int kMaxSleepTurns = 10000000;

int usage(const char* message)
{
    std::fprintf(stderr, "benchrun: %s\nusage: benchrun [--cycles N] [--seed S] [--circuit FILE.cct] FILE.lst\n",
                 message);
    return 2;
}

void printState(const kivosim::Pic16F84& chip, std::uint64_t steps)
{
    kivosim::printChipState(chip, steps);
    std::printf("PINS A=%02X B=%02X\n", chip.registers().PortAPins, chip.registers().PortBPins);
}

// The sleep wait: turns of the engine's timer until the chip wakes; false when nothing can wake it.
bool sleepUntilWoken(BenchEngine& engine)
{
    for (int turn = 0; turn < kMaxSleepTurns; ++turn) {
        if (!engine.canWake()) {
            return false;
        }
        if (engine.wait()) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    unsigned long long maxCycles = 1000000;
    const char* file = nullptr;
    const char* circuit = nullptr;
    for (int i = 1; i < argc; ++i) {
        unsigned long long number = 0;
        if (std::strcmp(argv[i], "--cycles") == 0) {
            if (!tools::parseNumber(i + 1 < argc ? argv[++i] : nullptr, number)) {
                return usage("--cycles needs a whole number");
            }
            maxCycles = number;
        } else if (std::strcmp(argv[i], "--seed") == 0) {
            if (!tools::fixSeed(i + 1 < argc ? argv[++i] : nullptr)) {
                return usage("--seed needs a whole number below 2^32");
            }
        } else if (std::strcmp(argv[i], "--circuit") == 0) {
            circuit = i + 1 < argc ? argv[++i] : nullptr;
            if (!circuit) {
                return usage("--circuit needs a schematic file");
            }
        } else if (const std::string wrong = tools::takeListFile(argv[i], file); !wrong.empty()) {
            return usage(wrong.c_str());
        }
    }
    if (!file) {
        return usage("no List File given");
    }

    static Bench bench;
    if (!bench.loadListFile(file)) {
        std::fprintf(stderr, "benchrun: %s could not be loaded\n", file);
        return 1;
    }
    BenchEngine& engine = bench.engine();
    if (circuit) {
        std::ifstream in(circuit, std::ios::binary);
        const SchematicRead read = in ? readSchematic(in, circuit, bench.options())
                                      : SchematicRead{std::nullopt, std::string("cannot open ") + circuit};
        if (!read.schematic) {
            std::fprintf(stderr, "benchrun: %s\n", read.error.c_str());
            return 1;
        }
        bench.circuit() = read.schematic->circuit;
        if (read.schematic->options) {
            bench.options() = *read.schematic->options;
        }
    }
    engine.powerOn(bench.options().initialiseEeprom, bench.options().enableWdt);
    if (!engine.netlist().SetUpSchematicData()) {
        return 3; // the set-up has said why
    }
    engine.SetMazeDogAndBone();
    int status = 0;
    while (engine.chip().cycles() < maxCycles && !engine.chip().atJumpToSelf()) {
        const BenchEngine::Step step = engine.run(maxCycles, false, true);
        if (step == BenchEngine::Step::Stopped) {
            status = 3;
            break;
        }
        if (step == BenchEngine::Step::Asleep && !sleepUntilWoken(engine)) {
            std::fprintf(stderr, "benchrun: asleep with nothing to wake the chip\n");
            break;
        }
    }
    printState(engine.chip(), engine.instructions());
    return status;
}
