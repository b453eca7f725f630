#pragma once

#include "bench/core/Circuit.h"

#include <vector>

namespace kivobench::tools {

struct BoardPin {
    int slot;
    int pin;
};

// Ten nodes of five pins each, every pair of a node's pins joined (the last pair left out: 99 wires): port B's
// outputs feed gate, decoder, LED and logic state inputs; a gate drives port A's inputs, a pull-down holds three
// LED cathodes and RA4.
inline void buildTwentyParts(Circuit& circuit)
{
    const int pic = circuit.addPart(PartKind::Processor, 0, 0);
    std::vector<int> gates, leds, probes;
    for (int i = 0; i < 8; ++i) {
        gates.push_back(circuit.addPart(PartKind::And, 140 + 7 * i, 20));
    }
    for (int i = 0; i < 6; ++i) {
        leds.push_back(circuit.addPart(PartKind::Led, 140 + 7 * i, 60));
    }
    for (int i = 0; i < 3; ++i) {
        probes.push_back(circuit.addPart(PartKind::LogicState, 140 + 7 * i, 100));
    }
    const int pullDown = circuit.addPart(PartKind::PullDown, 200, 100);
    const int decoder = circuit.addPart(PartKind::Decoder, 300, 200);

    std::vector<BoardPin> inputs;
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
    std::vector<std::vector<BoardPin>> nodes;
    for (int bit = 0; bit < 8; ++bit) {
        std::vector<BoardPin> node{{pic, 6 + bit}};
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

} // namespace kivobench::tools
