// benchspeed: cycles per second of KivoBench's engine alone and with a breadboard of 20 parts and 99 wires, on a
// program that changes port B every third cycle, so that the circuit is solved after each change.
//
//   benchspeed [CYCLES]          (default 20000000)
//   benchspeed --board FILE.cct  writes that breadboard as a schematic file, for benchrun
#include "bench/core/Bench.h"
#include "bench/core/NumberText.h"
#include "bench/core/SchematicFile.h"
#include "bench/tools/TwentyParts.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

using namespace kivobench;

namespace {

// bsf STATUS,RP0; clrf TRISB; bcf STATUS,RP0; loop: incf PORTB,f; goto loop
const std::vector<std::uint16_t> kProgram = {0x1683, 0x0186, 0x1283, 0x0A86, 0x2803};

void loadProgram(BenchEngine& engine)
{
    kivosim::ProgramMemory& memory = engine.program();
    memory.clear();
    for (std::size_t i = 0; i < kProgram.size(); ++i) {
        kivosim::ListLine line;
        line.kind = kivosim::ListLine::Kind::ProgramWord;
        line.address = static_cast<int>(i);
        line.opcode = DecToHex(kProgram[i]);
        line.text = "    w";
        memory.ExtractInstructionData(line);
    }
    engine.programChanged();
}

double cyclesPerSecond(BenchEngine& engine, std::uint64_t cycles)
{
    engine.powerOn(true, false);
    if (!engine.netlist().SetUpSchematicData()) {
        std::fprintf(stderr, "benchspeed: the circuit did not set up\n");
        std::exit(1);
    }
    const auto start = std::chrono::steady_clock::now();
    if (engine.run(cycles) != BenchEngine::Step::Ran) {
        std::fprintf(stderr, "benchspeed: the run stopped\n");
        std::exit(1);
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    return static_cast<double>(engine.chip().cycles()) / seconds.count();
}

int writeBoard(const char* path)
{
    Circuit circuit;
    tools::buildTwentyParts(circuit);
    std::ofstream out(path, std::ios::binary);
    out << schematicText(circuit, nullptr);
    if (!out) {
        std::fprintf(stderr, "benchspeed: %s could not be written\n", path);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--board") == 0) {
        return writeBoard(argv[2]);
    }
    const std::uint64_t cycles = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 20000000;
    static BenchEngine alone;
    loadProgram(alone);
    const double aloneRate = cyclesPerSecond(alone, cycles);

    static BenchEngine wired;
    loadProgram(wired);
    tools::buildTwentyParts(wired.board().circuit);
    const double wiredRate = cyclesPerSecond(wired, cycles / 10);

    std::printf("parts %d  wires %d\n", wired.board().circuit.ComponentTotal(), wired.board().circuit.WireCount());
    std::printf("engine alone        %.2f million cycles per second\n", aloneRate / 1e6);
    std::printf("with the circuit    %.2f million cycles per second\n", wiredRate / 1e6);
    std::printf("circuit/alone       %.3f\n", wiredRate / aloneRate);
    return 0;
}
