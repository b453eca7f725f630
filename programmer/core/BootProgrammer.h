#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kivoburner {

// Writes a PIC16F84 in the board's socket through the serial port's control lines, as the chip's serial
// programming mode takes it: RTS is the clock and DTR the data, both inverted by the board (DTR on sends a 0).
// Commands and data frames go least significant bit first; each phase lasts a millisecond.
class BootProgrammer {
public:
    enum Line { Rts = 0, Dtr = 1 };
    BootProgrammer(std::function<void(int line, bool on)> setLine, std::function<void(int ms)> wait)
        : m_setLine(std::move(setLine)), m_wait(std::move(wait))
    {
    }

    // The six command bits, written Count times.
    void PSendCommand(const std::string& bits, int count);
    // Load Data with the word (four hex digits; bits 14 and 15 are not sent), Begin Programming, 30 ms,
    // Increment Address.
    void PSendData(const std::string& word);
    // Every word in turn (location reports each count first), then the configuration word 3FFA.
    void PExtractDataFromHexRecord(const std::vector<std::string>& words,
                                   const std::function<void(int location)>& location);

    static constexpr const char* kLoadConfiguration = "000000";
    static constexpr const char* kLoadData = "010000";
    static constexpr const char* kBeginProgramming = "000100";
    static constexpr const char* kIncrementAddress = "011000";

private:
    void clockBit(bool one);

    std::function<void(int, bool)> m_setLine;
    std::function<void(int)> m_wait;
};

} // namespace kivoburner
