/*
 * Clocks the program words into the chip in address order and then the configuration word,
 * building commands and data frames alike from single bits sent through the line and wait
 * callbacks.
 */
#include "BootProgrammer.h"

#include "HexDigits.h"

#include <algorithm>

namespace kivoburner {

void BootProgrammer::clockBit(bool one)
{
    m_setLine(Rts, false);
    m_wait(1);
    // The data changes while the clock is high; the chip takes it on the falling edge, when RTS
    // goes on. A bit takes 4 ms, so a six-bit command takes 24.
    m_setLine(Dtr, !one);
    m_wait(1);
    m_setLine(Rts, true);
    m_wait(2);
}

void BootProgrammer::PSendCommand(const std::string& bits, int count)
{
    for (int i = 0; i < count; ++i) {
        for (const char bit : bits) {
            clockBit(bit == '1');
        }
    }
}

void BootProgrammer::PSendData(const std::string& word)
{
    unsigned value = 0;
    for (const char digit : word) {
        // A character that yields a negative value counts as 0.
        value = value * 16 + static_cast<unsigned>(std::max(HexToDec(CheckASCII(digit)), 0));
    }
    PSendCommand(kLoadData, 1);
    m_wait(1);
    clockBit(false); // start bit
    for (int bit = 0; bit < 14; ++bit) {
        clockBit((value >> bit) & 1);
    }
    clockBit(false); // stop bit
    PSendCommand(kBeginProgramming, 1);
    m_wait(30);
    PSendCommand(kIncrementAddress, 1);
    m_wait(1);
}

void BootProgrammer::PExtractDataFromHexRecord(const std::vector<std::string>& words,
                                               const std::function<void(int)>& location)
{
    for (std::size_t i = 0; i < words.size(); ++i) {
        location(static_cast<int>(i));
        PSendData(words[i]);
    }
    // Load Configuration with a frame of sixteen 0 bits moves to 2000h; seven increments reach the
    // configuration word at 2007h.
    PSendCommand(kLoadConfiguration, 1);
    m_wait(1);
    m_setLine(Dtr, true);
    m_wait(1);
    for (int i = 0; i < 16; ++i) {
        m_setLine(Rts, false);
        m_wait(1);
        m_setLine(Rts, true);
        m_wait(1);
    }
    PSendCommand(kIncrementAddress, 7);
    m_wait(2);
    // Sent low bit first, 3FFA goes out as 0, 1, 0, 1 and then ten 1s.
    PSendData("3FFA");
}

} // namespace kivoburner
