/*
 * Draws the values, labels, arrows and program lines that the EEPROM lessons share, and checks the
 * address the user types. Moving a value takes three stages: it is drawn, captured as a sprite,
 * then carried by one or more legs that repeat on each tick until they arrive. Functions returning
 * an Act only build a step; the drawing happens when the script reaches it. checkAddress has to
 * accept an address before typedAddress is used as an index.
 */
#include "EepromPictures.h"

#include "HardwareTutor.h"
#include "tutors/engine/core/TutorNumbers.h"

#include "tutors/engine/core/LessonEngine.h"
#include "tutors/engine/core/LessonKit.h"

namespace kivohardware::eeprom {

using tutors::Direction;
using tutors::Show;

using namespace platform::colours;

void digits(tutors::LessonEngine& e, int x, int y, const std::string& text, unsigned colour)
{
    tutors::kit::text(e, x, y, text, colour);
}

void value(tutors::LessonEngine& e, int x, int y, int number, unsigned colour)
{
    digits(e, x, y, tutors::DecToBinary(std::to_string(number), 8), colour);
}

void bitLabel(tutors::LessonEngine& e, int bit, int leaderX)
{
    const int row = kLabelRows[bit];
    // Columns further left have lower label rows, so no leader crosses another: RD drops at x 416
    // to y 280, WR at x 408 to y 295.
    e.canvas().line(leaderX, 268, leaderX, row, Lime);
    e.canvas().line(leaderX, row, 441, row, Lime);
    e.font(8, Lime);
    e.brush(Black);
    e.write(445, row - 6, kBitNames[bit]);
}

void capture(tutors::LessonEngine& e, int x, int y)
{
    // CreateImage takes the height first, while MoveImage takes the width first. The value must
    // already be on the canvas, as its pixels are what gets captured.
    e.CreateImage(kSpriteHeight, kSpriteWidth, x, y);
    e.state().SpriteX = x;
    e.state().SpriteY = y;
}

bool move(tutors::LessonEngine& e, int limit, int step, Direction direction)
{
    if (e.MoveImage(limit, kSpriteWidth, kSpriteHeight, step, direction)) {
        return true;
    }
    e.stay();
    return false;
}

tutors::Act leg(int limit, int step, Direction direction, std::function<void(tutors::LessonEngine&)> arrival)
{
    return [=](tutors::LessonEngine& e) {
        // Legs that lead straight into another leg pass no arrival, and calling an empty
        // std::function would throw.
        if (move(e, limit, step, direction) && arrival) {
            arrival(e);
        }
    };
}

tutors::Act topBitsWarning(int line, int delay, std::string text)
{
    return tutors::kit::sayThen(line, delay, std::move(text), [](tutors::LessonEngine& e) {
        tutors::kit::loop(e, 10);
        e.setInterval(300);
    });
}

tutors::Act topBitsBlink(platform::Rgb lit, platform::Rgb unlit)
{
    // The EEADR value begins at x 57, so the two characters drawn here are its bits 7 and 6.
    return tutors::kit::blink(
        [=](tutors::LessonEngine& e, bool isLit) { digits(e, 57, kValueY, "00", isLit ? lit : unlit); },
        tutors::kit::thenWait(20, 100));
}

tutors::Act arrowTo(int column, int from, int to, int offset, std::string text)
{
    return [=](tutors::LessonEngine& e) {
        // The from line must be the one the arrow now stands at, or the old arrow stays on screen.
        if (from) {
            e.Arrow(column, from, Show::Erase, Direction::Right);
        }
        e.Arrow(column, to, Show::Draw, Direction::Right);
        e.WriteText(offset, 60, text);
    };
}

void instruction(tutors::LessonEngine& e, int x, int y, const std::string& text, unsigned colour)
{
    tutors::kit::text(e, x, y, text, colour, 8);
}

void addressCode(tutors::LessonEngine& e, const HardwareTutor& tutor, unsigned colour)
{
    instruction(e, 50, 285, "MOVLW d'" + tutor.EepAddressText + "'", colour);
    instruction(e, 50, 300, "MOVWF EEADR", colour);
}

int typedAddress(const HardwareTutor& tutor)
{
    // stoi throws on text without digits, and a refused address is stored too, so the result is a
    // valid index only after checkAddress has returned true.
    return std::stoi(tutor.EepAddressText);
}

namespace {
constexpr int kLastAddress = 63;
constexpr const char* kNoData = "  - -";
} // namespace

void showRows(HardwareTutor& tutor, int first, bool withData)
{
    for (int row = 0; row < 5; ++row) {
        const int address = first + row;
        // With first at 61, rows 61 to 63 get their bytes while 64 and 65 get the dashes, so the
        // image is not read beyond address 63.
        const bool inside = withData && address <= kLastAddress;
        tutor.EepGridRows[static_cast<std::size_t>(row)] = {
            std::to_string(address),
            inside ? std::to_string(tutor.EepromImage[static_cast<std::size_t>(address)]) : kNoData};
    }
}

bool checkAddress(HardwareTutor& tutor, tutors::LessonEngine& e, int acceptDelay)
{
    e.DrawTextBox();
    std::string& text = tutor.EepEdit.caption;
    if (text.empty()) {
        text = "0";
    }
    // The box takes at most three digits, so the number is 0 to 999.
    const int address = std::stoi(text);
    // Going through the number drops leading zeros: 007 becomes 7.
    tutor.EepAddressText = std::to_string(address);
    if (address > kLastAddress) {
        e.WriteText(3, 60, "Your address is greater than the EEPROM memory space. Try again.");
        // Staying with the clock held makes this check run again at the next click, with the box
        // and the button still on screen.
        tutor.holdClockUntilStop();
        showRows(tutor, address, false);
        e.stay();
        return false;
    }
    e.WriteText(3, acceptDelay,
                "We now need to write your address [" + tutor.EepAddressText + "] to the EEADR register.");
    tutor.EepEdit.visible = false;
    tutor.StopButton.hide();
    showRows(tutor, address, true);
    return true;
}

} // namespace kivohardware::eeprom
