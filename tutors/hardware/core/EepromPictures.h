#pragma once

#include <string>

namespace tutors {
class LessonEngine;
}

namespace kivohardware {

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
bool move(tutors::LessonEngine& e, int limit, int step, int direction);

} // namespace eeprom
} // namespace kivohardware
