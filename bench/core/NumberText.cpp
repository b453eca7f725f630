/*
 * Fixed-width number texts: the hex forms mask the value before hexDigits fills the zeros from the
 * right, four bits at a time.
 */
#include "NumberText.h"

namespace kivobench {
namespace {

std::string hexDigits(unsigned value, int digits)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = kDigits[value & 0x0F];
        value >>= 4;
    }
    return text;
}

} // namespace

std::string DecToHex(int value)
{
    // The mask makes other values wrap: -1 gives FFFF and 65536 gives 0000.
    return hexDigits(static_cast<unsigned>(value) & 0xFFFF, 4);
}

std::string DecToByteHex(int value)
{
    return hexDigits(static_cast<unsigned>(value) & 0xFF, 2);
}

std::string Format3(const std::string& text)
{
    return text.size() >= 3 ? text : std::string(3 - text.size(), '0') + text;
}

} // namespace kivobench
