#pragma once

#include "bench/core/PartCatalogue.h"

#include <array>
#include <cstdint>
#include <string>

namespace kivobench {

constexpr int kMaxParts = 20;
constexpr int kWireSlots = 100; // the last slot stays empty as the end mark
constexpr int kMaxWires = 99;

// One placed part. Left = -1 marks a free slot.
struct TComponentData {
    std::int32_t Left = -1;
    std::int32_t Right = -1;
    std::int32_t Top = -1;
    std::int32_t Bottom = -1;
    PartKind Kind = PartKind::And;
    std::array<std::int32_t, kMaxPins + 1> PinNode{}; // by pin number from 1; -1 when no wire reaches the pin
    std::array<std::int32_t, 8> State{};              // the part model's words
};

// One wire: its path ("xxxyyy" a point) and the two pins it joins.
struct TWiringData {
    std::string Path;
    std::int32_t FromComponent = 0;
    std::int32_t FromPin = 0;
    std::int32_t ToComponent = 0;
    std::int32_t ToPin = 0;
};

// The parts and wires on the board, each list packed from slot 0.
class Circuit {
public:
    Circuit() { clear(); }
    Circuit(const Circuit&) = default;
    // A copy over this circuit changes its parts and wires.
    Circuit& operator=(const Circuit& other);

    void clear();

    int ComponentTotal() const { return m_componentTotal; }
    // Counts the changes to the part and wire lists (a move is none: no solve sees where a part stands).
    std::uint32_t edits() const { return m_edits; }
    int WireCount() const { return m_wireCount; }
    TComponentData& component(int slot) { return m_components[static_cast<std::size_t>(slot)]; }
    const TComponentData& component(int slot) const { return m_components[static_cast<std::size_t>(slot)]; }
    TWiringData& wire(int slot) { return m_wires[static_cast<std::size_t>(slot)]; }
    const TWiringData& wire(int slot) const { return m_wires[static_cast<std::size_t>(slot)]; }

    // Places a part with its picture's top-left corner at (left, top); -1 when the board is full.
    int addPart(PartKind kind, int left, int top);
    // A straight (or one-bend) wire between two pins; -1 when the wire list is full.
    int addWire(int fromSlot, int fromPin, int toSlot, int toPin);
    // A wire as drawn in the editor; -1 when the wire list is full.
    int appendWire(const TWiringData& wire);
    void deleteWire(int slot);
    // Takes a part off the board; the later parts move down one slot (their wires are the caller's).
    void removePart(int slot);
    // Moves a part's box so that its top-left corner is at (left, top).
    void movePart(int slot, int left, int top);
    // Where a pin of a placed part is on the board.
    PinPoint pinPosition(int slot, int pin) const;
    // Whether a part of a single-instance kind is on the board.
    bool kindPlaced(PartKind kind) const;

private:
    std::array<TComponentData, kMaxParts> m_components;
    std::array<TWiringData, kWireSlots> m_wires;
    int m_componentTotal = 0;
    int m_wireCount = 0;
    std::uint32_t m_edits = 0;
};

} // namespace kivobench
