/*
 * Reads the text fields of the board's commands: hexValue() turns hex digits into a number, and
 * parseDeviceHeader() has the boardlink parser read a device header, then copies the result field
 * by field into the board's own struct.
 */
#include "DeviceHeader.h"

#include "lib/boardlink/DeviceHeader.h"

namespace boardemu {

std::optional<int> hexValue(std::string_view digits)
{
    if (digits.empty()) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : digits) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else {
            return std::nullopt;
        }
        // "3FFF" grows as 3, 63, 1023, 16383.
        value = value * 16 + digit;
    }
    return value;
}

// The suite's one header parser; the board keeps the fields as its firmware uses them.
std::optional<DeviceHeader> parseDeviceHeader(std::string_view text)
{
    const auto parsed = boardlink::parseDeviceHeader(text);
    if (!parsed) {
        return std::nullopt;
    }
    DeviceHeader header;
    header.mode = parsed->mode;
    header.romWords = parsed->romWords;
    header.dataBytes = parsed->dataBytes;
    header.cycles = parsed->cycles;
    header.extraCycles = parsed->extraCycles;
    header.times = parsed->times;
    header.vpp = parsed->vpp;
    header.calibration = parsed->calibration;
    header.config = parsed->config;
    // The enum's numeric values must match the field's 0, 1 and 2, since they are carried over
    // unchanged.
    header.configKind = static_cast<int>(parsed->configKind);
    return header;
}

} // namespace boardemu
