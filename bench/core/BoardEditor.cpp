/*
 * Turns mouse events into edits of the circuit, one gesture at a time: while a part is being
 * placed or moved, or a wire drawn, no other edit starts. mouseMove prepares the cursor, the wire
 * to cut, the drag box or the rubber band's end, and mouseUp acts on what the last move left, so a
 * move has to come before the click. mouseDown works keypad keys and push buttons and runs the
 * circuit step after a change. Wires store the slot numbers of their parts, so removing a part
 * means renumbering them.
 */
#include "BoardEditor.h"

#include "bench/core/NumberText.h"
#include "bench/core/PartState.h"
#include "platform/core/Messages.h"

#include <cstdlib>

namespace kivobench {
namespace {

constexpr int kRightEdge = 633;
constexpr int kBottomEdge = 453;
constexpr int kTopOfBoard = 56;

std::string pathPoint(PinPoint point)
{
    // pointAt reads fixed groups of six characters, so each coordinate has to come out exactly
    // three wide.
    return Format3(std::to_string(point.x)) + Format3(std::to_string(point.y));
}

PinPoint pointAt(const std::string& path, std::size_t index)
{
    return {std::atoi(path.substr(index * 6, 3).c_str()), std::atoi(path.substr(index * 6 + 3, 3).c_str())};
}

bool askYes(const std::string& question)
{
    platform::messageBeep(platform::BeepKind::Warning);
    return platform::showMessage(question, platform::MessageType::Confirmation, platform::MessageButtons::YesNo) ==
           platform::Answer::Yes;
}

bool between(int value, int a, int b)
{
    return value >= std::min(a, b) && value <= std::max(a, b);
}

// Keypad keys: the column by x and the row by y from the keypad's corner, or -1.
int keyBand(int offset, int first)
{
    // Each band is 11 pixels wide and starts 21 after the last, which leaves gaps of 10: with
    // first 11, offset 35 is band 1 and offset 45 hits none.
    for (int band = 0; band < 4; ++band) {
        if (offset >= first + 21 * band && offset <= first + 10 + 21 * band) {
            return band;
        }
    }
    return -1;
}

} // namespace

int BoardEditor::ScanImageLocation(int x, int y) const
{
    // Edges count as inside, and the lowest slot wins where boxes overlap.
    for (int slot = 0; slot < m_circuit.ComponentTotal(); ++slot) {
        const TComponentData& part = m_circuit.component(slot);
        if (x >= part.Left && x <= part.Right && y >= part.Top && y <= part.Bottom) {
            return slot;
        }
    }
    return -1;
}

int BoardEditor::ScanImageHotSpot(int slot, int x, int y) const
{
    const PartInfo& info = partInfo(m_circuit.component(slot).Kind);
    for (int pin = 1; pin <= info.pinCount; ++pin) {
        const PinPoint at = m_circuit.pinPosition(slot, pin);
        if (std::abs(x - at.x) <= 2 && std::abs(y - at.y) <= 2) {
            return pin;
        }
    }
    return 0;
}

int BoardEditor::ScanForWire(int x, int y) const
{
    for (int i = 0; i < m_circuit.WireCount(); ++i) {
        const std::string& path = m_circuit.wire(i).Path;
        for (std::size_t point = 1; point < path.size() / 6; ++point) {
            const PinPoint a = pointAt(path, point - 1);
            const PinPoint b = pointAt(path, point);
            // On a horizontal or vertical piece the smaller coordinate is the shared one, so the
            // point must lie exactly on the line: (20, 63) hits a piece from (14, 63) to (42, 63),
            // while (20, 64) does not.
            if ((between(x, a.x, b.x) && y == std::min(a.y, b.y)) ||
                (between(y, a.y, b.y) && x == std::min(a.x, b.x))) {
                return i;
            }
        }
    }
    return -1;
}

void BoardEditor::startPlacing(PartKind kind)
{
    if (busy()) {
        return;
    }
    if (const std::optional<DragBox> box = startPlacement(m_circuit, kind)) {
        m_drag = *box;
        m_placing = true;
        m_moving = false;
        m_placingKind = kind;
    }
}

void BoardEditor::mouseMove(int x, int y)
{
    if (m_wiring) {
        // Snaps down to the grid and keeps only the longer direction, so every piece is horizontal
        // or vertical. From (14, 63), a mouse at (30, 80) snaps to (28, 77); both distances are
        // 14, and the end becomes (14, 77).
        const int gx = std::max(x / kGrid * kGrid, kGrid);
        const int gy = std::max(y / kGrid * kGrid, kTopOfBoard);
        // Ties go vertical.
        m_wireEnd = std::abs(m_wireStart.x - gx) > std::abs(m_wireStart.y - gy) ? PinPoint{gx, m_wireStart.y}
                                                                                : PinPoint{m_wireStart.x, gy};
        return;
    }
    if (m_placing) {
        const int w = m_drag.right - m_drag.left;
        const int h = m_drag.bottom - m_drag.top;
        int gx = x / kGrid * kGrid;
        if (x / kGrid == 0) {
            gx = kGrid;
        } else {
            // Steps back whole grid squares until the box fits: 60 wide at x 600 starts from 595
            // and ends at 567, whose right side is 627.
            while (gx + w > kRightEdge) {
                gx -= kGrid;
            }
        }
        int gy = y / kGrid * kGrid;
        if (y / kGrid <= 7) {
            gy = kTopOfBoard;
        } else {
            while (gy + h > kBottomEdge) {
                gy -= kGrid;
            }
        }
        const PartInfo& info = partInfo(m_placingKind);
        // The grid point belongs to the part's anchor, not its corner, so the box is shifted by
        // the anchor and keeps its size.
        m_drag = {gx - info.anchorX, gy - info.anchorY, gx - info.anchorX + w, gy - info.anchorY + h};
        return;
    }
    const int slot = ScanImageLocation(x, y);
    m_cutWire = -1;
    // Pins are tested before wires, because wires start and end at pins and would otherwise show
    // the cutter there.
    if (slot >= 0 && ScanImageHotSpot(slot, x, y) > 0) {
        m_cursor = Cursor::Crosshair;
    } else if ((m_cutWire = ScanForWire(x, y)) >= 0) {
        m_cursor = Cursor::Cutter;
    } else {
        m_cursor = Cursor::Arrow;
    }
}

void BoardEditor::mouseDown(int x, int y)
{
    if (busy() || m_cursor != Cursor::Arrow) {
        return;
    }
    m_found = ScanImageLocation(x, y);
    if (m_found < 0) {
        return;
    }
    const TComponentData& part = m_circuit.component(m_found);
    if (part.Kind == PartKind::Keypad) {
        pressKey(m_found, x - part.Left, y - part.Top);
    } else if (part.Kind == PartKind::PushButton && between(x - part.Left, 8, 17) && between(y - part.Top, 4, 14)) {
        pressButton(m_found);
    }
}

void BoardEditor::pressKey(int slot, int dx, int dy)
{
    const int column = keyBand(dx, 11);
    const int row = keyBand(dy, 6);
    if (column < 0 || row < 0) {
        return;
    }
    const KeypadState keypad(m_circuit.component(slot));
    const int key = 4 * row + column;
    // Keys latch: one click holds a key and a second click on it releases it. While one is held, a
    // click on another returns before any change or circuit step. Row 1, column 2 is key 6, held
    // on pins 2 and 7.
    if (m_keyPressed[static_cast<std::size_t>(key)]) {
        m_keyPressed[static_cast<std::size_t>(key)] = false;
        keypad.release();
    } else {
        for (bool held : m_keyPressed) {
            if (held) {
                return; // one key at a time
            }
        }
        m_keyPressed[static_cast<std::size_t>(key)] = true;
        keypad.hold(row + 1, column + 5);
    }
    keypad.markChanged();
    m_circuitStep();
}

void BoardEditor::pressButton(int slot)
{
    SwitchState(m_circuit.component(slot)).toggle();
    m_circuitStep();
}

void BoardEditor::mouseUp(int x, int y, Button button, bool shift, bool ctrl)
{
    // Shift only picks the part up; returning here keeps the same release from reaching the drop
    // below, which waits for the next one.
    if (shift && !ctrl && !busy()) {
        const int slot = ScanImageLocation(x, y);
        if (slot >= 0) {
            const TComponentData& part = m_circuit.component(slot);
            m_found = slot;
            m_movedHadWires = CheckForConnections(slot);
            m_drag = {part.Left, part.Top, part.Right, part.Bottom};
            m_placingKind = part.Kind;
            m_moving = m_placing = m_schematicChanged = true;
            return;
        }
    }
    if (!busy()) {
        if (ctrl && !shift && m_circuit.ComponentTotal() > 0) {
            if (const int slot = ScanImageLocation(x, y); slot >= 0) {
                DeleteComponent(slot);
                m_schematicChanged = true;
                return;
            }
        }
        // The index is cleared with the cut, since the wire list closes up and the number may then
        // mean another wire.
        if (m_cursor == Cursor::Cutter && m_cutWire >= 0) {
            m_cursor = Cursor::Arrow;
            DeleteWire(m_cutWire);
            m_cutWire = -1;
            m_schematicChanged = true;
            return;
        }
    }
    if (m_placing) {
        dropPart(button);
        return;
    }
    if (!m_wiring && m_cursor == Cursor::Crosshair) {
        const int slot = ScanImageLocation(x, y);
        const int pin = slot >= 0 ? ScanImageHotSpot(slot, x, y) : 0;
        if (pin == 0) {
            return;
        }
        if (m_circuit.WireCount() == kMaxWires) {
            platform::messageBeep(platform::BeepKind::Warning);
            platform::showMessage("Wire Connection Buffer is full", platform::MessageType::Error);
            return;
        }
        m_wiring = m_schematicChanged = true;
        // Starts at the pin's own position, as the hit test lets the mouse be 2 pixels off. The
        // zeros for the far end stand until a pin is reached.
        m_wireStart = m_wireEnd = m_circuit.pinPosition(slot, pin);
        m_newWire = TWiringData{pathPoint(m_wireStart), slot, pin, 0, 0};
        m_cursor = Cursor::Wire;
        return;
    }
    if (m_wiring && button == Button::Right) {
        cancelWire();
    } else if (m_wiring) {
        clickWhileWiring(x, y);
    }
}

void BoardEditor::dropPart(Button button)
{
    // Another button abandons the gesture; the circuit has not been touched, so a moved part is
    // still in its old place.
    if (button != Button::Left) {
        m_placing = m_moving = m_movedHadWires = false;
        return;
    }
    m_schematicChanged = true;
    if (m_moving) {
        if (!m_movedHadWires || !m_options.componentMoveWarn ||
            askYes("Moving this component will delete some wiring. Continue?")) {
            if (m_movedHadWires) {
                // No renumbering: the part keeps its slot. Its wires go because their paths are
                // fixed points that would not follow the pins.
                DeleteComponentWires(m_found, false);
            }
            m_circuit.movePart(m_found, m_drag.left, m_drag.top);
        }
    } else {
        m_circuit.addPart(m_placingKind, m_drag.left, m_drag.top);
    }
    m_placing = m_moving = m_movedHadWires = false;
}

void BoardEditor::cancelWire()
{
    m_newWire = TWiringData{};
    m_wiring = false;
    m_cursor = Cursor::Arrow;
    m_schematicChanged = true;
}

void BoardEditor::clickWhileWiring(int x, int y)
{
    if (std::abs(x - m_wireStart.x) <= 2 && std::abs(y - m_wireStart.y) <= 2) {
        return;
    }
    // Points take six characters, so 41 of them (246) may still grow to 42 (252); the next click
    // is refused and drops the wire.
    if (m_newWire.Path.size() >= 251) {
        platform::messageBeep(platform::BeepKind::Warning);
        platform::showMessage("Wire complexity error.", platform::MessageType::Error);
        cancelWire();
        return;
    }
    // Uses the snapped end from the last mouseMove rather than x and y. Without a pin there it
    // becomes a bend and the start of the next piece.
    m_newWire.Path += pathPoint(m_wireEnd);
    const int slot = ScanImageLocation(m_wireEnd.x, m_wireEnd.y);
    const int pin = slot >= 0 ? ScanImageHotSpot(slot, m_wireEnd.x, m_wireEnd.y) : 0;
    if (pin == 0) {
        m_wireStart = m_wireEnd;
        return;
    }
    m_newWire.ToComponent = slot;
    m_newWire.ToPin = pin;
    m_circuit.appendWire(m_newWire);
    m_newWire = TWiringData{};
    m_wiring = false;
    m_cursor = Cursor::Arrow;
}

void BoardEditor::DeleteWire(int wire)
{
    m_circuit.deleteWire(wire);
}

bool BoardEditor::CheckForConnections(int slot) const
{
    for (int i = 0; i < m_circuit.WireCount(); ++i) {
        if (m_circuit.wire(i).FromComponent == slot || m_circuit.wire(i).ToComponent == slot) {
            return true;
        }
    }
    return false;
}

void BoardEditor::DeleteComponentWires(int slot, bool renumber)
{
    // The index stays put after a deletion, as the next wire moves into its place.
    for (int i = 0; i < m_circuit.WireCount();) {
        const TWiringData& w = m_circuit.wire(i);
        if (w.FromComponent == slot || w.ToComponent == slot) {
            m_circuit.deleteWire(i);
        } else {
            ++i;
        }
    }
    if (!renumber) {
        return;
    }
    // Parts above the slot are about to move down by one: with slot 3 going, a wire from 5 to 7
    // becomes 4 to 6.
    for (int i = 0; i < m_circuit.WireCount(); ++i) {
        TWiringData& w = m_circuit.wire(i);
        w.FromComponent -= w.FromComponent > slot ? 1 : 0;
        w.ToComponent -= w.ToComponent > slot ? 1 : 0;
    }
}

void BoardEditor::DeleteComponent(int slot)
{
    if (CheckForConnections(slot) && m_options.componentDeleteWarn &&
        !askYes("Removing this component will delete some wiring. Continue?")) {
        return;
    }
    // Wires go first, while the slot numbers still match the parts, and the kind is read before
    // the part is gone. Held keys are forgotten with the keypad, or the one-key rule would block
    // the next one.
    DeleteComponentWires(slot, true);
    if (m_circuit.component(slot).Kind == PartKind::Keypad) {
        m_keyPressed.fill(false);
    }
    m_circuit.removePart(slot);
}

void BoardEditor::ClearEverything()
{
    m_circuit.clear();
    m_keyPressed.fill(false);
}

} // namespace kivobench
