#pragma once

#include <string>

namespace kivopins {

class PinsTutor;

// The bits that travel along a latch's Data In line in the latch lessons: a 20x30 cell at y 190.
// Writes the digit at the Data In end and makes it the sprite; the sprite leaves only black behind as it moves.
void launchBit(PinsTutor& tutor, const std::string& digit);
// Fills the cell black where a bit arrived at x; a cell on the Data In line keeps the line.
void eraseBitAt(PinsTutor& tutor, int x);

} // namespace kivopins
