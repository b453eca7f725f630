#pragma once

#include "bench/core/BenchOptions.h"
#include "bench/core/Circuit.h"
#include "bench/core/Placement.h"

#include <array>
#include <functional>
#include <optional>

namespace kivobench {

// The mouse on the breadboard: placing parts from the tool bar, moving them (Shift), deleting them (Ctrl),
// drawing wires from pin to pin in horizontal and vertical pieces on the 7-pixel grid, cutting wires, and
// pressing keypad keys and push buttons. Keeps the part and wire lists packed.
class BoardEditor {
public:
    enum class Button { Left, Right, Middle };
    enum class Cursor { Arrow, Crosshair, Wire, Cutter };

    // circuitStep runs the circuit after a key or button changed (a false result stops a run).
    BoardEditor(Circuit& circuit, const BenchOptions& options, std::function<void()> circuitStep)
        : m_circuit(circuit), m_options(options), m_circuitStep(std::move(circuitStep))
    {
    }

    bool placing() const { return m_placing; }
    bool wiring() const { return m_wiring; }
    bool busy() const { return m_placing || m_wiring; }
    bool schematicChanged() const { return m_schematicChanged; }
    void setSchematicChanged(bool changed) { m_schematicChanged = changed; }
    Cursor cursor() const { return m_cursor; }
    const DragBox& dragBox() const { return m_drag; }
    // The wire being drawn: its fixed points so far and the rubber band's end.
    PinPoint wireStart() const { return m_wireStart; }
    PinPoint wireEnd() const { return m_wireEnd; }
    const TWiringData& newWire() const { return m_newWire; }
    int foundComponent() const { return m_found; }
    // The part being moved, or -1.
    int movingSlot() const { return m_moving ? m_found : -1; }

    // A tool bar button: the placement starts (or is refused, Part of the catalogue's rules).
    void startPlacing(PartKind kind);
    void mouseMove(int x, int y);
    void mouseDown(int x, int y);
    void mouseUp(int x, int y, Button button, bool shift, bool ctrl);

    // Hit tests: the part whose box holds the point; its pin within 2 pixels; the wire through the point.
    int ScanImageLocation(int x, int y) const;
    int ScanImageHotSpot(int slot, int x, int y) const;
    int ScanForWire(int x, int y) const;

    void DeleteWire(int wire);
    void DeleteComponentWires(int slot, bool renumber);
    void DeleteComponent(int slot);
    bool CheckForConnections(int slot) const;
    // "Clear Screen" and a load: every part and wire gone.
    void ClearEverything();

private:
    void dropPart(Button button);
    void cancelWire();
    void clickWhileWiring(int x, int y);
    void pressKey(int slot, int x, int y);
    void pressButton(int slot);

    Circuit& m_circuit;
    const BenchOptions& m_options;
    std::function<void()> m_circuitStep;
    bool m_placing = false;
    bool m_moving = false;
    bool m_movedHadWires = false;
    bool m_wiring = false;
    bool m_schematicChanged = false;
    PartKind m_placingKind = PartKind::And;
    int m_found = -1;
    int m_cutWire = -1;
    DragBox m_drag;
    PinPoint m_wireStart;
    PinPoint m_wireEnd;
    TWiringData m_newWire;
    Cursor m_cursor = Cursor::Arrow;
    std::array<bool, 16> m_keyPressed{};
};

} // namespace kivobench
