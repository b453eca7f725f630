/*
 * Gives the text of one stack level: its entry in hexadecimal, or a dash outside 0 to m_depth - 1.
 */
#include "ReturnStack.h"

#include "sim/numbers/NumberText.h"

namespace kivosim {

std::string ReturnStack::entryText(int level) const
{
    if (level < 0 || level >= m_depth) {
        return "    -";
    }
    return FormatFour(DecToHex(std::to_string(entry(level))));
}

} // namespace kivosim
