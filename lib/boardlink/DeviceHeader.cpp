/*
 * Converts between a DeviceHeader and the board's 20-character text, both directions working from
 * the same fixed positions. Writing cuts each value to its field, so the length stays 20. Reading
 * checks the length, the one-character fields and the hex fields before it fills a header, so a
 * caller gets a whole header or none. The configuration word is carried as given; masking it with
 * headerConfig has to come first.
 */
#include "DeviceHeader.h"

namespace boardlink {
namespace {

// Works from the top digit down and drops higher bits: 0x12345 at four digits gives "2345".
void appendHex(std::string& out, unsigned value, int digits)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        out += kDigits[(value >> shift) & 0xF];
    }
}

// Accepts upper case only, as appendHex writes it. Overflow needs no check because the fields here
// have at most four digits.
std::optional<unsigned> hexField(std::string_view digits)
{
    unsigned value = 0;
    for (const char c : digits) {
        unsigned digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
        value = value * 16 + digit;
    }
    return value;
}

bool digitIn(char c, char low, char high)
{
    return c >= low && c <= high;
}

} // namespace

std::string formatDeviceHeader(const DeviceHeader& header)
{
    std::string text;
    text.reserve(kDeviceHeaderLength);
    text += static_cast<char>('0' + (header.mode & 0x7));
    appendHex(text, static_cast<unsigned>(header.romWords), 4);
    appendHex(text, static_cast<unsigned>(header.dataBytes), 3);
    appendHex(text, static_cast<unsigned>(header.cycles), 2);
    appendHex(text, static_cast<unsigned>(header.extraCycles), 2);
    text += header.times ? 'T' : 'E';
    text += static_cast<char>('0' + (header.vpp & 0x3));
    text += header.calibration ? '1' : '0';
    appendHex(text, header.config, 4);
    text += static_cast<char>('0' + static_cast<int>(header.configKind));
    return text;
}

std::optional<DeviceHeader> parseDeviceHeader(std::string_view text)
{
    // The length is tested first because the other tests index fixed positions.
    if (text.size() != kDeviceHeaderLength || !digitIn(text[0], '0', '4') || (text[12] != 'T' && text[12] != 'E') ||
        !digitIn(text[13], '0', '3') || !digitIn(text[14], '0', '1') || !digitIn(text[19], '0', '2')) {
        return std::nullopt;
    }
    const auto rom = hexField(text.substr(1, 4));
    const auto data = hexField(text.substr(5, 3));
    const auto cycles = hexField(text.substr(8, 2));
    const auto extra = hexField(text.substr(10, 2));
    const auto config = hexField(text.substr(15, 4));
    if (!rom || !data || !cycles || !extra || !config) {
        return std::nullopt;
    }
    DeviceHeader header;
    header.mode = text[0] - '0';
    header.romWords = static_cast<int>(*rom);
    header.dataBytes = static_cast<int>(*data);
    header.cycles = static_cast<int>(*cycles);
    header.extraCycles = static_cast<int>(*extra);
    header.times = text[12] == 'T';
    header.vpp = text[13] - '0';
    header.calibration = text[14] == '1';
    header.config = static_cast<std::uint16_t>(*config);
    // The digit was checked to be 0 to 2 above, so the cast gives a named ConfigKind.
    header.configKind = static_cast<DeviceHeader::ConfigKind>(text[19] - '0');
    return header;
}

std::uint16_t headerConfig(std::uint16_t fuses, int mode, bool parity)
{
    std::uint16_t value = parity ? fuses : static_cast<std::uint16_t>(fuses & 0x3FFF);
    // The 12-bit mask applies even with parity: FFFAh in mode 4 becomes 0FFAh.
    if (mode == 3 || mode == 4) {
        value &= 0x0FFF;
    }
    return value;
}

} // namespace boardlink
