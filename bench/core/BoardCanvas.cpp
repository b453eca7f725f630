/*
 * Paints the breadboard into one raster and then keeps it current by recolouring small areas in
 * place. drawBoard lays down the background, parts and wires and ends with the states that the
 * circuit's parts hold; the displays, EEPROM lamps, stepper pointer, analyser trace and maze need
 * showStates with a Breadboard afterwards, and the power lamp needs PowerLed. Lamps and segments
 * are flood-filled from the colour of their opposite state, so the pixels themselves carry the
 * last state shown.
 */
#include "BoardCanvas.h"

#include "bench/core/CircuitSolver.h"
#include "bench/core/LcdFont.h"
#include "bench/core/PartPictures.h"
#include "bench/core/PartState.h"
#include "bench/core/StepperModel.h"

#include <array>
#include <optional>

#include <string>

namespace kivobench {
namespace {

namespace colours = platform::colours;
constexpr platform::Rgb kBoard = colours::Silver;
constexpr platform::Rgb kGridDot = 0x808080;
constexpr platform::Rgb kButtonFace = colours::Silver;
constexpr platform::Rgb kWire = colours::Navy;

// A path is a run of six-character points, three for x and three for y: in "014063021063" index 1
// gives (21, 63). The index must stay below path.size() / 6, and std::stoi throws on a group that
// holds no number.
PinPoint pathPoint(const std::string& path, std::size_t index)
{
    return {std::stoi(path.substr(index * 6, 3)), std::stoi(path.substr(index * 6 + 3, 3))};
}

// A line drawn pen-to-point: the end point itself is not painted.
void penTo(platform::Raster& r, int x1, int y1, int x2, int y2, platform::Rgb colour)
{
    // Each sign is -1, 0 or 1, so the end is pulled back one pixel along the direction of travel:
    // from (21, 13) to (27, 19) the last point painted is (26, 18).
    const int dx = (x2 > x1) - (x2 < x1);
    const int dy = (y2 > y1) - (y2 < y1);
    r.line(x1, y1, x2 - dx, y2 - dy, colour);
}

} // namespace

BoardCanvas::BoardCanvas() : m_raster(kWidth, kHeight, kBoard) {}

void BoardCanvas::PasteNewPicture(const platform::Raster& picture, int x, int y, bool paint)
{
    // And keeps the board where the mask's bits are set and clears it elsewhere; Or then adds the
    // picture into the cleared area. Pasted the other way round, the mask would wipe out the
    // picture.
    m_raster.draw(picture, x, y, paint ? platform::CopyMode::Or : platform::CopyMode::And);
}

void BoardCanvas::drawBoard(const Circuit& circuit)
{
    m_raster.fill(kBoard);
    drawGrid();
    // Slots are painted in order, so where parts overlap the higher slot lies on top, and the
    // wires go over every part.
    for (int slot = 0; slot < circuit.ComponentTotal(); ++slot) {
        const TComponentData& part = circuit.component(slot);
        const PartPicture& art = partPicture(part.Kind);
        PasteNewPicture(art.mask, part.Left, part.Top, false);
        PasteNewPicture(art.picture, part.Left, part.Top, true);
    }
    for (int i = 0; i < circuit.WireCount(); ++i) {
        const std::string& path = circuit.wire(i).Path;
        for (std::size_t point = 1; point < path.size() / 6; ++point) {
            const PinPoint a = pathPoint(path, point - 1);
            const PinPoint b = pathPoint(path, point);
            m_raster.line(a.x, a.y, b.x, b.y, kWire);
        }
    }
    // Has to come last: the state fills work on the colours of the pictures just pasted.
    showStates(circuit);
}

void BoardCanvas::drawGrid()
{
    // Dots run from x 7 to 630 and y 56 to 448, the multiples of 7 to which BoardEditor snaps.
    for (int y = kBoardTop; y < kHeight; y += kGrid) {
        for (int x = kGrid; x < kWidth; x += kGrid) {
            m_raster.setPixel(x, y, kGridDot);
        }
    }
}

void BoardCanvas::showStates(const Circuit& circuit)
{
    for (int slot = 0; slot < circuit.ComponentTotal(); ++slot) {
        const TComponentData& part = circuit.component(slot);
        switch (part.Kind) {
        case PartKind::Led:
            SetLedState(part, LampState(part).mode());
            break;
        case PartKind::LogicState:
            DrawLogicLed(ProbeState(part).lowLit(), ProbeState(part).highLit(), part);
            break;
        case PartKind::ElectronicSwitch:
            ESwitchControl(part, SwitchState(part).closed());
            break;
        case PartKind::PushButton:
            SetPushButtonSwitch(SwitchState(part).closed(), part);
            break;
        case PartKind::Keypad:
            DrawKeys(part);
            break;
        default:
            break;
        }
    }
}

void BoardCanvas::showStates(const Breadboard& board)
{
    showStates(board.circuit);
    for (int slot = 0; slot < board.circuit.ComponentTotal(); ++slot) {
        const TComponentData& part = board.circuit.component(slot);
        showDisplay(board, part);
        switch (part.Kind) {
        case PartKind::SerialEeprom:
            showSerialEepromLamps(board.models.serialEeprom, part);
            break;
        case PartKind::Stepper:
            showStepperPointer(part);
            break;
        case PartKind::LogicAnalyser:
            m_raster.draw(board.models.analyser.trace(), part.Left + LogicAnalyserModel::kTraceCorner.x,
                          part.Top + LogicAnalyserModel::kTraceCorner.y, platform::CopyMode::Copy);
            break;
        case PartKind::Maze:
            // A maze picture of width 0 is not drawn, and the part's own sprite stays visible.
            if (board.models.maze.picture().width() != 0) {
                m_raster.draw(board.models.maze.picture(), part.Left, part.Top, platform::CopyMode::Copy);
            }
            break;
        default:
            break;
        }
    }
}

void BoardCanvas::showSerialEepromLamps(const SerialEepromModel& model, const TComponentData& part)
{
    // Lamps and heights pair up by index, so both lists must keep the order SEL, WEN, BUSY.
    const std::array<bool, 3> lit{model.selLamp(), model.wenLamp(), model.busyLamp()};
    const std::array<int, 3> y{29, 43, 57};
    for (std::size_t lamp = 0; lamp < lit.size(); ++lamp) {
        if (lit[lamp]) {
            m_raster.floodFillSurface(part.Left + 60, part.Top + y[lamp], colours::Maroon, colours::Red);
        } else {
            m_raster.floodFillSurface(part.Left + 60, part.Top + y[lamp], colours::Red, colours::Maroon);
        }
    }
}

void BoardCanvas::showStepperPointer(const TComponentData& part)
{
    const int cx = part.Left + StepperModel::kCentre.x;
    const int cy = part.Top + StepperModel::kCentre.y;
    // Before a set-up (or after a move) the words hold no end of this part: the pointer shows up.
    PinPoint shown{cx, part.Top + 7};
    // Wipes the old pointer without remembering it: every end that the coil patterns 1 to 15 can
    // give is overdrawn in black. On the way the end matching the part's state is picked out; the
    // inner end is a board position, the outer one is relative to the part.
    for (int coils = 1; coils < 16; ++coils) {
        if (const std::optional<PinPoint> end = StepperModel::pointerEnd(coils)) {
            const PinPoint at{part.Left + end->x, part.Top + end->y};
            m_raster.line(cx, cy, at.x, at.y, colours::Black);
            if (const PinPoint end = StepperModel::pointerAt(part); at.x == end.x && at.y == end.y) {
                shown = at;
            }
        }
    }
    m_raster.line(cx, cy, shown.x, shown.y, colours::Yellow);
}

namespace {

// Lit turns silver to lime, dark lime to silver, overload either to yellow.
void recolour(platform::Raster& r, int x, int y, int mode)
{
    // Yellow is never a source colour here, so an overloaded segment stays yellow until drawBoard
    // pastes the picture afresh.
    if (mode == kLedLit) {
        r.floodFillSurface(x, y, colours::Silver, colours::Lime);
    } else if (mode == kLedOff) {
        r.floodFillSurface(x, y, colours::Lime, colours::Silver);
    } else {
        r.floodFillSurface(x, y, colours::Lime, colours::Yellow);
        r.floodFillSurface(x, y, colours::Silver, colours::Yellow);
    }
}

} // namespace

void BoardCanvas::showDisplay(const Breadboard& board, const TComponentData& part)
{
    if (part.Kind == PartKind::SevenSegment || part.Kind == PartKind::SevenSegmentResistors) {
        for (int s = 0; s < 8; ++s) {
            const PinPoint p = segmentPoint(s);
            recolour(m_raster, part.Left + p.x, part.Top + p.y, LampState(part).mode(s));
        }
    } else if (part.Kind == PartKind::MultiSevenSegment) {
        // States lie digit by digit, seven to a digit: digit 3, segment 2 is 7 * 2 + 2 = 16. The
        // digits use entries 0 to 27, and entry 28 drives the two spots at heights 20 and 40
        // together.
        for (int digit = 1; digit <= 4; ++digit) {
            for (int s = 0; s < 7; ++s) {
                const PinPoint p = segmentPoint(s);
                recolour(m_raster, part.Left + p.x + digitOffset(digit), part.Top + p.y,
                         board.multiSegmentState[static_cast<std::size_t>(7 * (digit - 1) + s)]);
            }
        }
        for (int y : {20, 40}) {
            recolour(m_raster, part.Left + 75, part.Top + y, board.multiSegmentState[28]);
        }
    } else if (part.Kind == PartKind::LcdModule) {
        showLcd(board.lcd, part);
    } else if (part.Kind == PartKind::DotMatrix) {
        // Stored column by column, so column 4, row 6 is entry 34, the last one read.
        for (int c = 0; c < 5; ++c) {
            for (int row = 0; row < 7; ++row) {
                const PinPoint p = dotPoint(c, row);
                recolour(m_raster, part.Left + p.x, part.Top + p.y,
                         board.dotMatrixState[static_cast<std::size_t>(7 * c + row)]);
            }
        }
    }
}

void BoardCanvas::showLcd(const LcdDisplay& lcd, const TComponentData& part)
{
    for (int c = 0; c < LcdDisplay::kColumns; ++c) {
        const int x = part.Left + 18 + 16 * c;
        const LcdGlyph& glyph = lcdGlyph(lcd.shownCode(c));
        for (int r = 0; r < 7; ++r) {
            for (int k = 0; k < 5; ++k) {
                // Bit 4 of a glyph row is the leftmost dot, so a row value of 16 sets only k = 0.
                // Dots sit 3 pixels apart and are 2 wide, making a cell 14 wide with 2 pixels left
                // before the next.
                const bool set = (glyph[static_cast<std::size_t>(r)] >> (4 - k)) & 1;
                const int left = x + 3 * k;
                const int top = part.Top + 25 + 3 * r;
                m_raster.fillRect(left, top, left + 2, top + 2, set ? colours::Black : colours::Gray);
            }
        }
        m_raster.fillRect(x, part.Top + 48, x + 14, part.Top + 50,
                          lcd.underlineShown(c) ? colours::Black : colours::Gray);
    }
}

void BoardCanvas::SetLedState(const TComponentData& part, int mode)
{
    const int x = part.Left + 7;
    const int y = part.Top + 17;
    if (mode == kLedOff) {
        m_raster.floodFillSurface(x, y, colours::Red, colours::Maroon);
    } else if (mode == kLedLit) {
        m_raster.floodFillSurface(x, y, colours::Maroon, colours::Red);
    } else {
        // The LED may be dark or lit when the overload comes, so both colours are tried.
        m_raster.floodFillSurface(x, y, colours::Maroon, colours::Yellow);
        m_raster.floodFillSurface(x, y, colours::Red, colours::Yellow);
    }
}

void BoardCanvas::DrawLogicLed(bool lowLit, bool highLit, const TComponentData& part)
{
    const int x = part.Left + 9;
    if (highLit) {
        m_raster.floodFillSurface(x, part.Top + 9, colours::Maroon, colours::Red);
    } else {
        m_raster.floodFillSurface(x, part.Top + 9, colours::Red, colours::Maroon);
    }
    if (lowLit) {
        m_raster.floodFillSurface(x, part.Top + 23, colours::Green, colours::Lime);
    } else {
        m_raster.floodFillSurface(x, part.Top + 23, colours::Lime, colours::Green);
    }
}

void BoardCanvas::ESwitchControl(const TComponentData& part, bool closed)
{
    const int l = part.Left;
    const int t = part.Top;
    // Paints out the blade of the other position as well as drawing this one, so a change needs no
    // new sprite.
    if (closed) {
        penTo(m_raster, l + 21, t + 13, l + 27, t + 19, kButtonFace);
        penTo(m_raster, l + 27, t + 12, l + 27, t + 19, colours::Black);
    } else {
        penTo(m_raster, l + 27, t + 12, l + 27, t + 19, kButtonFace);
        penTo(m_raster, l + 21, t + 13, l + 27, t + 19, colours::Black);
    }
}

void BoardCanvas::SetPushButtonSwitch(bool pressed, const TComponentData& part)
{
    // Covers x 8 to 17 and y 4 to 14 of the part, the area BoardEditor::mouseDown accepts as a
    // press; the two must change together.
    m_raster.fillRect(part.Left + 8, part.Top + 4, part.Left + 18, part.Top + 15, pressed ? colours::Red : kButtonFace);
}

void BoardCanvas::DrawKeys(const TComponentData& part)
{
    const KeypadState keypad(part);
    // Undoes BoardEditor::pressKey, which holds row + 1 and column + 5: row pin 2 with column pin
    // 7 gives 4 + 7 - 5 = 6. With no key held, -1 matches no marker.
    const int held = keypad.keyHeld() ? 4 * (keypad.rowPin() - 1) + keypad.columnPin() - 5 : -1;
    for (int key = 0; key < 16; ++key) {
        const PinPoint at = keypadMarker(key);
        const int x = part.Left + at.x;
        const int y = part.Top + at.y;
        if (key == held) {
            m_raster.floodFillSurface(x, y, colours::Black, colours::Red);
        } else {
            m_raster.floodFillSurface(x, y, colours::Red, colours::Black);
        }
    }
}

void BoardCanvas::PowerLed(const Circuit& circuit, bool on)
{
    for (int slot = 0; slot < circuit.ComponentTotal(); ++slot) {
        const TComponentData& part = circuit.component(slot);
        // Goes on after a match, so the lamp of each processor in the circuit is set.
        if (part.Kind != PartKind::Processor) {
            continue;
        }
        const int x = part.Left + 86;
        const int y = part.Top + 117;
        if (on) {
            m_raster.floodFillSurface(x, y, colours::Green, colours::Lime);
        } else {
            m_raster.floodFillSurface(x, y, colours::Lime, colours::Green);
        }
    }
}

} // namespace kivobench
