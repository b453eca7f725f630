/*
 * Computes two parity bits over the low 14 bits of a word and appends them below it.
 */
#include "Parity.h"

namespace kivoburner {

void CalculateCheckSumForPOPE(std::string& parityWork)
{
    // These count the ones at even and odd positions.
    int even = 0;
    int odd = 0;
    for (int position = 0; position <= 13; ++position) {
        if (parityWork[static_cast<std::size_t>(position)] == '1') {
            (position % 2 == 0 ? even : odd) += 1;
        }
    }
    parityWork[14] = even % 2 == 0 ? '1' : '0';
    parityWork[15] = odd % 2 == 1 ? '1' : '0';
}

std::uint16_t wordWithParity(std::uint16_t word)
{
    std::string work(16, '0');
    for (int bit = 0; bit < 16; ++bit) {
        work[static_cast<std::size_t>(bit)] = (word >> bit) & 1 ? '1' : '0';
    }
    CalculateCheckSumForPOPE(work);
    const unsigned po = work[14] == '1' ? 1 : 0;
    const unsigned pe = work[15] == '1' ? 1 : 0;
    // Bits 14 and 15 fall out in the cast. For 3FFF both counts are 7, so PO = 0, PE = 1 and the
    // result is FFFD.
    return static_cast<std::uint16_t>(4u * word + 2 * po + pe);
}

} // namespace kivoburner
