/*
 * Keeps the board's parts and wires in two fixed arrays, packed from slot 0, with a count for
 * each. Adding returns the new slot or -1, and removing shifts the later entries down, so slot
 * numbers held elsewhere go stale. Changes to either list raise the edit count, by which a reader
 * can tell that the circuit is no longer the one it saw.
 */
#include "Circuit.h"

#include "bench/core/NumberText.h"

namespace kivobench {
namespace {

std::string pathPoint(PinPoint point)
{
    return Format3(std::to_string(point.x)) + Format3(std::to_string(point.y));
}

} // namespace

Circuit& Circuit::operator=(const Circuit& other)
{
    // The count goes on from this circuit's own value instead of taking the other's, which could
    // equal a number already seen here for different contents.
    const std::uint32_t edits = m_edits;
    m_components = other.m_components;
    m_wires = other.m_wires;
    m_componentTotal = other.m_componentTotal;
    m_wireCount = other.m_wireCount;
    m_edits = edits + 1;
    return *this;
}

void Circuit::clear()
{
    m_components.fill(TComponentData{});
    m_wires.fill(TWiringData{});
    m_componentTotal = 0;
    m_wireCount = 0;
    ++m_edits;
}

int Circuit::addPart(PartKind kind, int left, int top)
{
    if (m_componentTotal == kMaxParts) {
        return -1;
    }
    const PartInfo& info = partInfo(kind);
    TComponentData& part = component(m_componentTotal);
    part = TComponentData{};
    part.Left = left;
    part.Top = top;
    // The box includes its last column and row: a part 10 wide at left 5 has Right 14.
    part.Right = left + info.width - 1;
    part.Bottom = top + info.height - 1;
    part.Kind = kind;
    // A fresh TComponentData has zeros here, and 0 is a valid node, so the pins must be marked
    // unwired.
    part.PinNode.fill(-1);
    ++m_edits;
    return m_componentTotal++;
}

int Circuit::addWire(int fromSlot, int fromPin, int toSlot, int toPin)
{
    if (m_wireCount == kMaxWires) {
        return -1;
    }
    const PinPoint from = pinPosition(fromSlot, fromPin);
    const PinPoint to = pinPosition(toSlot, toPin);
    TWiringData& w = wire(m_wireCount);
    w.Path = pathPoint(from);
    // The bend runs level first, then upright: (10, 20) to (50, 80) passes through (50, 20).
    if (from.x != to.x && from.y != to.y) {
        w.Path += pathPoint({to.x, from.y});
    }
    w.Path += pathPoint(to);
    w.FromComponent = fromSlot;
    w.FromPin = fromPin;
    w.ToComponent = toSlot;
    w.ToPin = toPin;
    ++m_edits;
    return m_wireCount++;
}

int Circuit::appendWire(const TWiringData& wire)
{
    if (m_wireCount == kMaxWires) {
        return -1;
    }
    this->wire(m_wireCount) = wire;
    ++m_edits;
    return m_wireCount++;
}

void Circuit::removePart(int slot)
{
    for (int i = slot; i + 1 < kMaxParts; ++i) {
        component(i) = component(i + 1);
    }
    component(kMaxParts - 1) = TComponentData{};
    --m_componentTotal;
    ++m_edits;
}

void Circuit::movePart(int slot, int left, int top)
{
    TComponentData& part = component(slot);
    // Right and Bottom shift by the distance moved, so they must change while Left and Top still
    // hold the old corner.
    part.Right += left - part.Left;
    part.Bottom += top - part.Top;
    part.Left = left;
    part.Top = top;
}

void Circuit::deleteWire(int slot)
{
    for (int i = slot; i + 1 < kWireSlots; ++i) {
        wire(i) = wire(i + 1);
    }
    wire(kWireSlots - 1) = TWiringData{};
    --m_wireCount;
    ++m_edits;
}

PinPoint Circuit::pinPosition(int slot, int pin) const
{
    const TComponentData& part = component(slot);
    const PinPoint inside = partInfo(part.Kind).pins[static_cast<std::size_t>(pin - 1)];
    return {part.Left + inside.x, part.Top + inside.y};
}

bool Circuit::kindPlaced(PartKind kind) const
{
    for (int slot = 0; slot < m_componentTotal; ++slot) {
        if (component(slot).Kind == kind) {
            return true;
        }
    }
    return false;
}

} // namespace kivobench
