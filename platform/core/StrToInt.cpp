/*
 * Leaves the parsing to std::stol and turns its failures, out-of-range numbers included, and
 * leftover characters, as in "12x", into one std::invalid_argument.
 */
#include "StrToInt.h"

#include <stdexcept>

namespace platform {

long StrToInt(const std::string& text)
{
    std::size_t used = 0;
    long value = 0;
    try {
        value = std::stol(text, &used, 10);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size()) {
        throw std::invalid_argument("'" + text + "' is not a valid integer value");
    }
    return value;
}

} // namespace platform
