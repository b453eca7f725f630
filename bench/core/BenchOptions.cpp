/*
 * Turns the text of the number boxes into usable integers, falling back to a minimum, and writes
 * that minimum back.
 */
#include "BenchOptions.h"

namespace kivobench {
namespace {

constexpr long long kLargest = 1000000000;

void raise(std::string& box, int minimum)
{
    if (boxValue(box, minimum) == minimum) {
        box = std::to_string(minimum);
    }
}

} // namespace

int boxValue(const std::string& box, int minimum)
{
    long long value = 0;
    for (char c : box) {
        if (c < '0' || c > '9') {
            return minimum;
        }
        // Capping at each digit keeps long digit strings from overflowing and lets the result fit
        // an int.
        value = std::min(value * 10 + (c - '0'), kLargest);
    }
    return box.empty() || value < minimum ? minimum : static_cast<int>(value);
}

void raiseToMinimums(BenchOptions& options)
{
    raise(options.stepDelay, 500);
    raise(options.logicWindow, 200);
    raise(options.mark, 200);
    raise(options.space, 200);
}

} // namespace kivobench
