// benchspeed: cycles per second of KivoBench's engine alone and with a breadboard of 20 parts and 99 wires,
// on a program that changes port B every third cycle, so that the circuit is solved after each change.
//
//   benchspeed [CYCLES]      (default 20000000)
#include "bench/core/Bench.h"
#include "bench/core/NumberText.h"
#include "platform/core/Messages.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace kivobench;

namespace {

struct Pin {
    int slot;
    int pin;
};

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

// Ten nodes of five pins each, every pair of a node's pins joined (the last pair left out: 99 wires): port B's
// outputs feed gate, decoder, LED and logic state inputs; a gate drives port A's inputs, a pull-down holds three
// LED cathodes and RA4.
void buildBoard(Circuit& circuit)
{
    const int pic = circuit.addPart(Processor, 0, 0);
    std::vector<int> gates, leds, probes;
    for (int i = 0; i < 8; ++i) {
        gates.push_back(circuit.addPart(And, 140 + 7 * i, 20));
    }
    for (int i = 0; i < 6; ++i) {
        leds.push_back(circuit.addPart(Led, 140 + 7 * i, 60));
    }
    for (int i = 0; i < 3; ++i) {
        probes.push_back(circuit.addPart(LogicState, 140 + 7 * i, 100));
    }
    const int pullDown = circuit.addPart(PullDown, 200, 100);
    const int decoder = circuit.addPart(Decoder, 300, 200);

    std::vector<Pin> inputs;
    for (int gate : gates) {
        inputs.push_back({gate, 1});
        inputs.push_back({gate, 2});
    }
    for (int pin = 1; pin <= 7; ++pin) {
        inputs.push_back({decoder, pin});
    }
    for (int led : leds) {
        inputs.push_back({led, 1});
    }
    for (int i = 0; i < 3; ++i) {
        inputs.push_back({probes[static_cast<std::size_t>(i)], 1});
    }
    std::vector<std::vector<Pin>> nodes;
    for (int bit = 0; bit < 8; ++bit) {
        std::vector<Pin> node{{pic, 6 + bit}};
        for (int k = 0; k < 4; ++k) {
            node.push_back(inputs[static_cast<std::size_t>(bit * 4 + k)]);
        }
        nodes.push_back(node);
    }
    nodes.push_back({{pic, 1}, {pic, 2}, {pic, 3}, {pic, 4}, {gates[6], 3}});
    nodes.push_back({{pic, 5}, {pullDown, 1}, {leds[0], 2}, {leds[1], 2}, {leds[2], 2}});
    for (const auto& node : nodes) {
        for (std::size_t a = 0; a < node.size(); ++a) {
            for (std::size_t b = a + 1; b < node.size() && circuit.WireCount() < kMaxWires; ++b) {
                circuit.addWire(node[a].slot, node[a].pin, node[b].slot, node[b].pin);
            }
        }
    }
}

double cyclesPerSecond(BenchEngine& engine, std::uint64_t cycles)
{
    engine.powerOn(true, false);
    if (!engine.netlist().SetUpSchematicData()) {
        std::fprintf(stderr, "benchspeed: the circuit did not set up\n");
        std::exit(1);
    }
    const auto start = std::chrono::steady_clock::now();
    while (engine.chip().cycles() < cycles) {
        if (engine.step() != BenchEngine::Step::Ran) {
            std::fprintf(stderr, "benchspeed: the run stopped\n");
            std::exit(1);
        }
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    return static_cast<double>(engine.chip().cycles()) / seconds.count();
}

} // namespace

int main(int argc, char** argv)
{
    const std::uint64_t cycles = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 20000000;
    static BenchEngine alone;
    loadProgram(alone);
    const double aloneRate = cyclesPerSecond(alone, cycles);

    static BenchEngine wired;
    loadProgram(wired);
    buildBoard(wired.board().circuit);
    const double wiredRate = cyclesPerSecond(wired, cycles / 10);

    std::printf("parts %d  wires %d\n", wired.board().circuit.ComponentTotal(), wired.board().circuit.WireCount());
    std::printf("engine alone        %.2f million cycles per second\n", aloneRate / 1e6);
    std::printf("with the circuit    %.2f million cycles per second\n", wiredRate / 1e6);
    std::printf("circuit/alone       %.3f\n", wiredRate / aloneRate);
    return 0;
}
