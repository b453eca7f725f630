#pragma once

namespace kivobench {

inline bool portBitSet(int value, int bit)
{
    return ((value >> bit) & 1) != 0;
}

// The processor's pin n as its port bit: pins 1..5 are RA0..RA4, pins 6..13 RB0..RB7.
inline bool isPortAPin(int pin)
{
    return pin <= 5;
}

inline int portBit(int pin)
{
    return isPortAPin(pin) ? pin - 1 : pin - 6;
}

} // namespace kivobench
