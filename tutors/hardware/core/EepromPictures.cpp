#include "EepromPictures.h"

#include "HardwareNumbers.h"

#include "tutors/engine/core/LessonEngine.h"

namespace kivohardware::eeprom {

using namespace platform::colours;

void digits(tutors::LessonEngine& e, int x, int y, const std::string& text, unsigned colour)
{
    e.font(10, colour);
    e.brush(Black);
    e.write(x, y, text);
}

void value(tutors::LessonEngine& e, int x, int y, int number, unsigned colour)
{
    digits(e, x, y, DecToBinary(std::to_string(number), 8), colour);
}

void bitLabel(tutors::LessonEngine& e, int bit, int leaderX)
{
    const int row = kLabelRows[bit];
    e.canvas().line(leaderX, 268, leaderX, row, Lime);
    e.canvas().line(leaderX, row, 441, row, Lime);
    e.font(8, Lime);
    e.brush(Black);
    e.write(445, row - 6, kBitNames[bit]);
}

void capture(tutors::LessonEngine& e, int x, int y)
{
    e.CreateImage(kSpriteHeight, kSpriteWidth, x, y);
    e.state().SpriteX = x;
    e.state().SpriteY = y;
}

bool move(tutors::LessonEngine& e, int limit, int step, int direction)
{
    if (e.MoveImage(limit, kSpriteWidth, kSpriteHeight, step, direction)) {
        return true;
    }
    e.stay();
    return false;
}

} // namespace kivohardware::eeprom
