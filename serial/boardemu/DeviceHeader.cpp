/*
 * Reads the fixed 20-character text that describes a device into a DeviceHeader, using hexValue()
 * for its hexadecimal fields. Anything malformed gives an empty result, never a partly filled
 * header.
 */
#include "DeviceHeader.h"

namespace boardemu {

// Each digit shifts the value by 16, so "1F" is 1 * 16 + 15 = 31. Empty text or a foreign
// character gives nullopt. The caller keeps the text short enough for an int; seven digits always
// fit.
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
        value = value * 16 + digit;
    }
    return value;
}

std::optional<DeviceHeader> parseDeviceHeader(std::string_view text)
{
    // The length is tested first, so the indexing after it stays inside the text.
    if (text.size() != 20 || text[0] < '0' || text[0] > '4' || (text[12] != 'T' && text[12] != 'E') || text[13] < '0' ||
        text[13] > '3' || (text[14] != '0' && text[14] != '1') || text[19] < '0' || text[19] > '2') {
        return std::nullopt;
    }
    // Field places: mode 0, ROM words 1 to 4, data bytes 5 to 7, cycles 8 and 9, extra cycles 10
    // and 11, T or E 12, vpp 13, calibration 14, config 15 to 18, its kind 19. ROM digits "0400"
    // mean 1024 words.
    const auto rom = hexValue(text.substr(1, 4));
    const auto data = hexValue(text.substr(5, 3));
    const auto cycles = hexValue(text.substr(8, 2));
    const auto extra = hexValue(text.substr(10, 2));
    const auto config = hexValue(text.substr(15, 4));
    if (!rom || !data || !cycles || !extra || !config) {
        return std::nullopt;
    }
    DeviceHeader header;
    header.mode = text[0] - '0';
    header.romWords = *rom;
    header.dataBytes = *data;
    header.cycles = *cycles;
    header.extraCycles = *extra;
    header.times = text[12] == 'T';
    header.vpp = text[13] - '0';
    header.calibration = text[14] == '1';
    header.config = static_cast<std::uint16_t>(*config);
    header.configKind = text[19] - '0';
    return header;
}

} // namespace boardemu
