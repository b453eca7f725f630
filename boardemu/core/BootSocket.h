#pragma once

#include "ChipModel.h"
#include "serial/core/LineDriver.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace boardemu {

// The board's socket for the boot chip: a PIC16F84 in serial programming mode, clocked by RTS with its data on
// DTR, both inverted by the board (asserted = 0). Data is taken on each falling clock edge, least significant
// bit first: a 6-bit command, and for Load Configuration and Load Data a 16-bit frame (start bit, 14 data
// bits, stop bit). A pseudo-terminal has no modem lines, so this is a line driver for programs in one process.
// Models: Load Configuration, Load Data, Begin Programming, Increment Address. Leaves out: reads, erases,
// programming times.
class BootSocket final : public serial::LineDriver {
public:
    bool setLine(int fd, serial::ModemLine line, bool on) override;
    std::optional<serial::ModemInputs> readInputs(int) override { return std::nullopt; }

    ChipModel chip() const;
    // The commands seen, by name: "Load Configuration", "Load Data 3FFA", "Begin Programming", ...
    std::vector<std::string> commands() const;
    int address() const;

private:
    void clockIn(bool bit);
    void finishCommand();

    mutable std::mutex m_mutex;
    ChipModel m_chip;
    std::optional<bool> m_rts;
    bool m_dtr = false;
    std::uint32_t m_shift = 0;
    int m_bits = 0;
    int m_command = -1; // the command whose data frame is coming
    std::uint16_t m_latch = 0x3FFF;
    int m_address = 0;
    std::vector<std::string> m_commands;
};

} // namespace boardemu
