/*
 * Writes a nibble's lowest bit first, so key 2 pressed, 1011 in binary, reads "1101".
 */
#include "PortChange.h"

namespace kivopins {

std::string PortChange::digits(int nibble)
{
    std::string text;
    for (int bit = 0; bit < 4; ++bit) {
        text += (nibble >> bit) & 1 ? '1' : '0';
    }
    return text;
}

} // namespace kivopins
