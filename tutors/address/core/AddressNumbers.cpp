/*
 * Converts between the lessons' numbers and their hex or binary texts, and finds shared registers
 * by arithmetic alone.
 */
#include "AddressNumbers.h"

#include "lib/numbers/NumberText.h"

namespace kivoaddress {

std::string DecToHex(int value, int digits)
{
    if (digits == 4) {
        return {kivosim::HexToAscii(value / 4096), kivosim::HexToAscii(value % 4096 / 256),
                kivosim::HexToAscii(value % 256 / 16), kivosim::HexToAscii(value % 16)};
    }
    return {kivosim::HexToAscii(value / 16), kivosim::HexToAscii(value % 16)};
}

int BinaryToDec(const std::string& text)
{
    std::string bits = text.substr(0, 10);
    // "101" becomes "00000101" and gives 4 + 1 = 5.
    if (bits.size() < 8) {
        bits.insert(0, 8 - bits.size(), '0');
    }
    int value = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        if (bits[i] == '1') {
            value += 128 >> i;
        }
    }
    return value;
}

bool DuplicateRAM(int address)
{
    if (address < 0 || address > 0xCF) {
        return false;
    }
    // Dropping bit 7 folds bank 1 onto bank 0: 8Ch becomes 0Ch, which is shared, and 85h becomes
    // 05h, which is not.
    const int inBank = address & 0x7F;
    return (inBank >= 0x02 && inBank <= 0x04) || (inBank >= 0x0A && inBank <= 0x4F);
}

} // namespace kivoaddress
