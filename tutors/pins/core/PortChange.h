#pragma once

#include <string>

namespace kivopins {

// PortB's change detection on RB4..RB7: after each instruction the pins (NEW) are compared with the levels
// latched at the last read of PortB (OLD), and a mismatch sets RBIF, which only software clears. Bit i of a
// nibble is RB(4 + i); the keypad's key k pulls RB(4 + k) low.
struct PortChange {
    static constexpr int kReleased = 0xF;

    int oldBits = kReleased;
    int newBits = kReleased;
    bool rbif = false;

    void press(int key) { newBits = kReleased & ~(1 << key); }
    void release() { newBits = kReleased; }
    void readPort() { oldBits = newBits; }
    void compare()
    {
        if (oldBits != newBits) {
            rbif = true;
        }
    }
    // RB4 first, as the lesson's registers show them: key 0 gives "0111".
    static std::string digits(int nibble);
};

} // namespace kivopins
