#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The programmer board's protocol pieces that the chip programmer, the compiler and the software board share.
namespace boardlink {

// The 20 characters after "PH" that tell the board which device it programs:
// mode, ROM words, data bytes, cycles, extra/times, Vpp, calibration flag, configuration word and its kind.
struct DeviceHeader {
    enum class ConfigKind : std::uint8_t { FourteenBit = 0, WithParity = 1, TwelveBit = 2 };

    int mode = 1; // 0 PIC PROM, 1 PIC EEPROM, 2 serial EEPROM, 3 serial 12-bit, 4 16C5X
    int romWords = 0;
    int dataBytes = 0;
    int cycles = 0;
    int extraCycles = 0;
    bool times = false; // the additional cycles count as a factor, else as extra cycles
    int vpp = 0;        // 0 none, 1 to 3
    bool calibration = false;
    std::uint16_t config = 0x3FFF; // as sent, already masked for its kind
    ConfigKind configKind = ConfigKind::FourteenBit;

    bool twelveBit() const { return mode == 3 || mode == 4; }
    // An erased word, which is also the mask of a program word.
    std::uint16_t blankWord() const { return twelveBit() ? 0x0FFF : 0x3FFF; }
    std::uint16_t wordMask() const { return blankWord(); }
    // Mode 3 addresses the calibration word past the last program word, the others at the last one.
    int calibrationAddress() const { return mode == 3 ? romWords : romWords - 1; }
};

inline constexpr std::size_t kDeviceHeaderLength = 20;

// Upper-case hex, fields cut to their width: "104000400100E303FFA0".
std::string formatDeviceHeader(const DeviceHeader& header);

// The header's fields, or nothing when the text is not a well-formed header.
std::optional<DeviceHeader> parseDeviceHeader(std::string_view text);

// The configuration word as the header carries it: 14 bits unless the device keeps parity bits, 12 bits for the
// 12-bit modes.
std::uint16_t headerConfig(std::uint16_t fuses, int mode, bool parity);

} // namespace boardlink
