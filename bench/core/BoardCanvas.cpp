#include "BoardCanvas.h"

#include "bench/core/CircuitSolver.h"
#include "bench/core/PartPictures.h"

#include <string>

namespace kivobench {
namespace {

namespace colours = platform::colours;
constexpr platform::Rgb kBoard = colours::Silver;
constexpr platform::Rgb kButtonFace = colours::Silver;
constexpr platform::Rgb kWire = colours::Navy;

PinPoint pathPoint(const std::string& path, std::size_t index)
{
    return {std::stoi(path.substr(index * 6, 3)), std::stoi(path.substr(index * 6 + 3, 3))};
}

// A line drawn pen-to-point: the end point itself is not painted.
void penTo(platform::Raster& r, int x1, int y1, int x2, int y2, platform::Rgb colour)
{
    const int dx = (x2 > x1) - (x2 < x1);
    const int dy = (y2 > y1) - (y2 < y1);
    r.line(x1, y1, x2 - dx, y2 - dy, colour);
}

} // namespace

BoardCanvas::BoardCanvas() : m_raster(kWidth, kHeight, kBoard) {}

void BoardCanvas::PasteNewPicture(const platform::Raster& picture, int x, int y, bool paint)
{
    m_raster.draw(picture, x, y, paint ? platform::CopyMode::Or : platform::CopyMode::And);
}

void BoardCanvas::drawBoard(const Circuit& circuit)
{
    m_raster.fill(kBoard);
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
    showStates(circuit);
}

void BoardCanvas::showStates(const Circuit& circuit)
{
    for (int slot = 0; slot < circuit.ComponentTotal(); ++slot) {
        const TComponentData& part = circuit.component(slot);
        switch (part.Kind) {
        case Led:
            SetLedState(part, part.State[0]);
            break;
        case LogicState:
            DrawLogicLed(part.State[0] != 0, part.State[1] != 0, part);
            break;
        case ElectronicSwitch:
            ESwitchControl(part, part.State[0] != 0);
            break;
        case PushButton:
            SetPushButtonSwitch(part.State[0] != 0, part);
            break;
        case Keypad:
            DrawKeys(part);
            break;
        default:
            break;
        }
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
    m_raster.fillRect(part.Left + 8, part.Top + 4, part.Left + 18, part.Top + 15, pressed ? colours::Red : kButtonFace);
}

void BoardCanvas::DrawKeys(const TComponentData& part)
{
    const int held = part.State[0] ? 4 * (part.State[1] - 1) + part.State[2] - 5 : -1;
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
        if (part.Kind != Processor) {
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
