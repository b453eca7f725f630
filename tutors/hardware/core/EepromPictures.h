#pragma once

#include "tutors/engine/core/DrawingArgs.h"
#include "tutors/engine/core/Script.h"

#include "platform/core/Colours.h"

#include <functional>
#include <string>

namespace tutors {
class LessonEngine;
}

namespace kivohardware {

class HardwareTutor;

// The EEPROM lessons' register row and values, shared by the Memory, Read and Write lessons.
namespace eeprom {

constexpr int kRowY = 225;
constexpr int kValueY = 247;
constexpr int kSpriteWidth = 66;
constexpr int kSpriteHeight = 15;

// EECON1's bit columns: RD, WR, WREN, WRERR, EEIF.
constexpr int kBitColumns[] = {413, 405, 397, 389, 381};
constexpr int kLabelRows[] = {280, 295, 310, 325, 340};
constexpr const char* kBitNames[] = {"RD", "WR", "WREN", "WRERR", "EEIF"};

// A register value as eight binary digits, 10 pt on black.
void value(tutors::LessonEngine& e, int x, int y, int number, unsigned colour);
void digits(tutors::LessonEngine& e, int x, int y, const std::string& text, unsigned colour);
// A lime leader from an EECON1 bit down to its label row, and the label.
void bitLabel(tutors::LessonEngine& e, int bit, int leaderX);
// Captures the 66 x 15 value at (x, y) as the sprite.
void capture(tutors::LessonEngine& e, int x, int y);
// One leg of a sprite's move; true on arrival.
bool move(tutors::LessonEngine& e, int limit, int step, tutors::Direction direction);
// A leg as a script step; on arrival the value is drawn where it lands and the wait set.
tutors::Act leg(int limit, int step, tutors::Direction direction,
                std::function<void(tutors::LessonEngine&)> arrival = {});
// EEADR's upper two bits, which must stay 0: the narration line that says so opens a blink of ten frames, one
// every 300 ms, and the blink step shows them `lit` and `unlit` in turn, ending lit.
tutors::Act topBitsWarning(int line, int delay, std::string text);
tutors::Act topBitsBlink(platform::Rgb lit, platform::Rgb unlit);
// The arrow beside the lesson's program at `column` moves from the line at y `from` (0: none yet) to the line at
// y `to`, and the narration, `offset` pixels down the box, says what that instruction does; then a wait of 60.
tutors::Act arrowTo(int column, int from, int to, int offset, std::string text);
// An instruction of the lesson's program, 8 pt at (x, y).
void instruction(tutors::LessonEngine& e, int x, int y, const std::string& text, unsigned colour);
// The program's first two lines, which put the typed address into EEADR.
void addressCode(tutors::LessonEngine& e, const HardwareTutor& tutor, unsigned colour);
// The typed EEPROM address once checkAddress has taken it.
int typedAddress(const HardwareTutor& tutor);

// The typed EEPROM address: above 63 it is refused, the view shows the rows from it empty and the lesson waits
// (clock off) for the next click; otherwise the view shows the bytes from it. True when accepted.
bool checkAddress(HardwareTutor& tutor, tutors::LessonEngine& e, int acceptDelay);
// The EEPROM view's five rows from `first`, with the simulated EEPROM's bytes ("  - -" beyond 63, or for all
// rows when `withData` is false).
void showRows(HardwareTutor& tutor, int first, bool withData);

} // namespace eeprom
} // namespace kivohardware
