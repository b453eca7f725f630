#pragma once

#include "platform/link/LessonRequest.h"

#include <string>

namespace kivoclass {

using platform::link::BoardOperation;

// The lesson's result kept to 8 bits; the rotates take the board's carry in.
int boardAnswer(BoardOperation operation, int numberA, int numberB, int carryBit);

// The Scribble Pad's padding: a text shorter than 8 characters gets "0"s in front up to 8.
std::string DataValueCheck(const std::string& text);

// The value of a number box: its first eight characters, each "1" adding 128, 64, ... 1.
int BinaryToDec(const std::string& text);

// The eight binary digits of 0..255, most significant first (the simulator's routine).
std::string DecToBinary(int value);

} // namespace kivoclass
