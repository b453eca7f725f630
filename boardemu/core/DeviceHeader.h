#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace boardemu {

// The 20 characters after "PH": mode, ROM words, data bytes, cycles, extra/times, Vpp, calibration flag,
// configuration word and its kind.
struct DeviceHeader {
    int mode = 1; // 0 PIC PROM, 1 PIC EEPROM, 2 serial EEPROM, 3 12-bit, 4 16C5X
    int romWords = 0;
    int dataBytes = 0;
    int cycles = 0;
    int extraCycles = 0;
    bool times = false;
    int vpp = 0;
    bool calibration = false;
    std::uint16_t config = 0x3FFF;
    int configKind = 0; // 0 14-bit, 1 full 16 bits, 2 12-bit

    bool twelveBit() const { return mode == 3 || mode == 4; }
    std::uint16_t blankWord() const { return twelveBit() ? 0x0FFF : 0x3FFF; }
    std::uint16_t wordMask() const { return blankWord(); }
    // Mode 3 addresses the calibration word past the last program word.
    int calibrationAddress() const { return mode == 3 ? romWords : romWords - 1; }
};

std::optional<DeviceHeader> parseDeviceHeader(std::string_view text);
std::optional<int> hexValue(std::string_view digits);

} // namespace boardemu
