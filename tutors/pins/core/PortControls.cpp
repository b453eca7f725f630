/*
 * Turns mouse clicks and the port entry box into changes of the lesson's state and picture. A
 * click is handled by the input mode that a lesson armed, tested against fixed screen bands, and
 * changes no drawing when it misses. A switch change, a pulse or a keypad hit disarms the mode, so
 * one arming accepts one of them, while the pull-up key stays armed for press and release.
 * Recolouring starts from the colour now on screen, so state and drawing have to move together.
 */
#include "PinsTutor.h"

#include "platform/core/StrToInt.h"

#include <stdexcept>

namespace kivopins {

using tutors::Paste;

using namespace platform::colours;

namespace {

// The PortA switches of the "pbsw" picture: the rows' y ranges, RA0 first.
struct Band {
    // Both ends belong to the band.
    int from;
    int to;
};
constexpr Band kSwitchRows[5] = {{244, 255}, {272, 281}, {298, 308}, {324, 335}, {351, 361}};
constexpr Band kSwitchColumns[2] = {{420, 443}, {518, 541}}; // low contact, high contact
// The keys 0 to 3 of the "keyp" keypad, one column.
constexpr Band kKeyColumn = {529, 541};
constexpr Band kKeyRows[4] = {{265, 277}, {286, 299}, {307, 319}, {328, 340}};
// The Pulse button of the RB0 Interrupt lesson.
constexpr Band kPulseColumns = {41, 76};
constexpr Band kPulseRows = {329, 352};

bool within(const Band& band, int value)
{
    return value >= band.from && value <= band.to;
}

int bandOf(const Band* bands, int count, int value)
{
    for (int i = 0; i < count; ++i) {
        if (value >= bands[i].from && value <= bands[i].to) {
            return i;
        }
    }
    // Clicks in the gaps between bands end here, such as y 260 between the first two switch rows.
    return -1;
}

} // namespace

bool PinsTutor::PortEditAccepts(char key)
{
    // Codes 8 and 13 are Backspace and Enter.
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
    // Too large an entry is changed in the box as well, so that after typing 300 the box shows the
    // 255 that was written.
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
    switch (pictureInput) {
    case PictureInput::None:
        break;
    case PictureInput::Switches: {
        const int column = bandOf(kSwitchColumns, 2, x);
        const int row = bandOf(kSwitchRows, 5, y);
        if (column >= 0 && row >= 0) {
            // Packs row and side into one number: a click at (530, 300) hits column 1 and row 2
            // and gives 5, the supply side of RA2.
            SetSwitchPosition(2 * row + column);
        }
        break;
    }
    case PictureInput::Pulse:
        pulsePressed(x, y);
        break;
    case PictureInput::Keypad:
        keypadPressed(x, y);
        break;
    case PictureInput::PullupKey:
        pullupKeyPressed(x, y);
        break;
    }
}

void PinsTutor::BgMouseUp(int, int)
{
    if (pictureInput != PictureInput::PullupKey) {
        return;
    }
    // Taken before keyDown changes, since the recolouring needs the colour the line has now.
    const platform::Rgb before = pullupPin.inputLine();
    pullupPin.keyDown = false;
    showPullupInput(before);
}

// The pulse reaches RB0: INTF closes, and with INTE and GIE closed the interrupt request lights the whole path.
void PinsTutor::pulsePressed(int x, int y)
{
    if (!within(kPulseColumns, x) || !within(kPulseRows, y)) {
        return;
    }
    PulseSeen = true;
    pictureInput = PictureInput::None;
    m_engine->playIfOn("MediaPlayer2");
    // The contact is redrawn closed in Olive before the Olive path is recoloured, so that the new
    // colour can run across it.
    m_engine->fillRect(292, 334, 305, 337, Black);
    m_engine->fillRect(292, 337, 305, 340, Olive);
    recolour(283, 228, Lime, Red);
    recolour(362, 341, Lime, Red);
    recolour(279, 341, Olive, Yellow);
    FloatRedOn();
    text(310, 135, 10, Silver, "1");
    platform::Raster& canvas = m_engine->canvas();
    canvas.line(298, 320, 298, 329, Red);
    canvas.line(298, 323, 341, 323, Red);
    canvas.line(341, 323, 341, 327, Red);
}

// A key pulls its RB4..RB7 pin low: NEW no longer matches OLD, RBIF is set and the wake-up line lights.
void PinsTutor::keypadPressed(int x, int y)
{
    // Stays -1 on a miss, and the keypad stays armed for another try.
    PressedKey = -1;
    if (!within(kKeyColumn, x)) {
        return;
    }
    for (int key = 0; key < 4; ++key) {
        if (within(kKeyRows[key], y)) {
            PressedKey = key;
        }
    }
    if (PressedKey < 0) {
        return;
    }
    // compare needs the new levels, so press comes first. With no key down at the last read, key 2
    // makes NEW 1011 in binary against OLD 1111, which sets rbif.
    portChange.press(PressedKey);
    portChange.compare();
    text(377, 83, 10, Yellow, "MISSMATCH");
    text(300, 121, 10, Aqua, PortChange::digits(portChange.newBits));
    text(533, 116, 10, Silver, "1");
    m_engine->fillRect(299, 190, 312, 193, Black);
    m_engine->fillRect(299, 193, 312, 196, Olive);
    recolour(272, 197, Olive, Red);
    ProgramLine = 0;
    pictureInput = PictureInput::None;
    if (m_engine->state().SoundOn) {
        m_engine->sound().stop("MediaPlayer1");
        m_engine->sound().play("MediaPlayer2");
    }
}

void PinsTutor::pullupKeyPressed(int x, int y)
{
    PressedKey = 0;
    if (!within(kKeyColumn, x) || !within(kKeyRows[0], y)) {
        return;
    }
    const platform::Rgb before = pullupPin.inputLine();
    pullupPin.keyDown = true;
    showPullupInput(before);
}

void PinsTutor::showPullupInput(platform::Rgb before)
{
    text(174, 287, 14, Aqua, std::to_string(pullupPin.inputLevel()));
    recolour(269, 332, before, pullupPin.inputLine());
}

void PinsTutor::SetSwitchPosition(int n)
{
    // Undoes the packing: 5 gives row 2, the high side, bit value 4 and, further down, y 305.
    const int row = n / 2;
    const bool high = n % 2 == 1;
    const int bit = 1 << row;
    // A click on the side already chosen changes nothing and leaves the switches armed, so a real
    // change is still awaited.
    if (high == ((PortAInputs & bit) != 0)) {
        return;
    }
    pictureInput = PictureInput::None;
    m_engine->playIfOn("MediaPlayer1");
    const int y = 253 + 26 * row;
    if (high) {
        m_engine->PasteThePicture("fswon", 522, y, Paste::Or);
        m_engine->fillRect(424, y, 439, y + 4, Black);
        PortAInputs |= bit;
    } else {
        m_engine->PasteThePicture("gswon", 424, y, Paste::Or);
        m_engine->fillRect(522, y, 537, y + 4, Black);
        // Clears one of the five input bits: for RA2 the mask is 31 - 4 = 27.
        PortAInputs &= 31 - bit;
    }
    text(238, 277, 10, Aqua, eightBits(PortAInputs));
    text(30, 320, 10, Lime, "MOVF PortA,W");
    // The clock is turned on last, when the new port value is already stored and on screen.
    m_engine->clock().setEnabled(true);
}

} // namespace kivopins
