#pragma once

#include "bench/core/BenchOptions.h"
#include "bench/core/Circuit.h"
#include "bench/core/LcdDisplay.h"
#include "bench/core/PartModels.h"

#include <array>
#include <cstdint>

namespace kivobench {

constexpr int kMaxNodes = 20;
constexpr int kMaxNodeMembers = 5;

// One node: up to five members as (slot, pin number) pairs, in the order they joined.
struct TNodeData {
    std::array<std::int32_t, 2 * kMaxNodeMembers> Members{};
    std::int32_t Used = 0; // integers in use, two a member

    int members() const { return Used / 2; }
    int slotOf(int member) const { return Members[static_cast<std::size_t>(2 * member)]; }
    int pinOf(int member) const { return Members[static_cast<std::size_t>(2 * member + 1)]; }
};

// The slot of the only part of each single kind on the board, or -1.
struct PartSlots {
    int ProcessorSlot = -1;
    int LcdSlot = -1;
    int SerialToParallelSlot = -1;
    int ConverterSlot = -1;
    int AsyncSlot = -1;
    int AnalyzerSlot = -1;
    int SquareWaveSlot = -1;
    int DecoderSlot = -1;
    int SerialEepromSlot = -1;
    int StepperSlot = -1;
    int MazeSlot = -1;
};

// The processor's port registers as the circuit meets them: the engine keeps them current, the solver reads
// the latches, directions and OPTION and writes the pins the processor reads.
struct ProcessorPorts {
    std::uint8_t PORTA = 0;
    std::uint8_t PORTB = 0;
    std::uint8_t TRISA = 0x1F;
    std::uint8_t TRISB = 0xFF;
    std::uint8_t OPTION = 0xFF;
    std::uint8_t PortAPins = 0;
    std::uint8_t PortBPins = 0;
    bool TrisChanged = false; // the last instruction wrote TRISA or TRISB
};

// Everything the netlist, the solver and the part models share.
struct Breadboard {
    Circuit circuit;
    std::array<TNodeData, kMaxNodes> nodes{};
    PartSlots partSlots;
    ProcessorPorts ports;
    // The multi seven-segment display (digit d 1..4, segment s 0..6 at 7(d - 1) + s, the colon at 28) and the dot
    // matrix (column c, row r at 7c + r): 1 while lit. One of each on the board.
    std::array<std::uint8_t, 29> multiSegmentState{};
    std::array<std::uint8_t, 35> dotMatrixState{};
    // The display module's memory and screen; one on the board.
    LcdDisplay lcd;
    // The Options dialog's settings, which the part models read (and the serial EEPROM's cells, which it writes).
    BenchOptions options;
    PartModels models;
    // The converter's voltage bar: 4095 (its start) is 0 volts.
    int converterBar = ConverterModel::kTopPosition;
    // The "Initialise Circuit" solve is under way: the maze does not move then.
    bool initialisingCircuit = false;

    const TNodeData& node(int i) const { return nodes[static_cast<std::size_t>(i)]; }
    int nodeCount() const
    {
        int count = 0;
        while (count < kMaxNodes && nodes[static_cast<std::size_t>(count)].Used != 0) {
            ++count;
        }
        return count;
    }
};

} // namespace kivobench
