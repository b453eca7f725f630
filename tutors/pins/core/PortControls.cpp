#include "PinsTutor.h"

#include "platform/core/StrToInt.h"

#include <stdexcept>

namespace kivopins {

using namespace platform::colours;

namespace {

// The PortA switches of the "pbsw" picture: the rows' y ranges, RA0 first.
struct Band {
    int from;
    int to;
};
constexpr Band kSwitchRows[5] = {{244, 255}, {272, 281}, {298, 308}, {324, 335}, {351, 361}};
constexpr Band kSwitchColumns[2] = {{420, 443}, {518, 541}}; // low contact, high contact

int bandOf(const Band* bands, int count, int value)
{
    for (int i = 0; i < count; ++i) {
        if (value >= bands[i].from && value <= bands[i].to) {
            return i;
        }
    }
    return -1;
}

} // namespace

bool PinsTutor::PortEditAccepts(char key)
{
    return (key >= '0' && key <= '9') || key == 8 || key == 13;
}

void PinsTutor::WriteSBClick()
{
    long value = 0;
    try {
        value = platform::StrToInt(controls.PortEdit);
    } catch (const std::invalid_argument&) {
        return;
    }
    if (value > 255) {
        value = 255;
        controls.PortEdit = "255";
    }
    const int byte = static_cast<int>(value);
    m_engine->playIfOn("MediaPlayer1");
    const std::string digits = eightBits(byte);
    m_engine->fillRect(18, 208, 197, 250, Black);
    text(20, 210, 10, Lime, "MOVLW b'" + digits + "'");
    text(20, 230, 10, Lime, "MOVWF PortB");
    text(238, 123, 10, Lime, digits);
    text(496, 123, 10, Green, byte == 0 ? "1" : "0");
    text(238, 277, 10, Aqua, digits);
    Draw7Segment(byte, 0);
}

void PinsTutor::ExWriteSBClick()
{
    m_engine->StopAll();
    m_engine->DrawTextBox();
}

void PinsTutor::BgMouseDown(int x, int y)
{
    if (!SwitchInput) {
        return;
    }
    const int column = bandOf(kSwitchColumns, 2, x);
    const int row = bandOf(kSwitchRows, 5, y);
    if (column >= 0 && row >= 0) {
        SetSwitchPosition(2 * row + column);
    }
}

void PinsTutor::SetSwitchPosition(int n)
{
    const int row = n / 2;
    const bool high = n % 2 == 1;
    const int bit = 1 << row;
    if (high == ((PortAInputs & bit) != 0)) {
        return;
    }
    SwitchInput = false;
    m_engine->playIfOn("MediaPlayer1");
    const int y = 253 + 26 * row;
    if (high) {
        m_engine->PasteThePicture("fswon", 522, y, 1);
        m_engine->fillRect(424, y, 439, y + 4, Black);
        PortAInputs |= bit;
    } else {
        m_engine->PasteThePicture("gswon", 424, y, 1);
        m_engine->fillRect(522, y, 537, y + 4, Black);
        PortAInputs &= 31 - bit;
    }
    text(238, 277, 10, Aqua, eightBits(PortAInputs));
    text(30, 320, 10, Lime, "MOVF PortA,W");
    m_engine->clock().setEnabled(true);
}

} // namespace kivopins
