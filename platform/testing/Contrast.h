#pragma once

#include "platform/core/Colours.h"

#include <algorithm>
#include <cmath>

namespace platform::testing {

// The contrast ratio of two colours as readability guidelines measure it: 1 (the same) to 21 (black on white).
// Body text wants at least 4.5.
inline double contrastRatio(Rgb first, Rgb second)
{
    const auto luminance = [](Rgb colour) {
        const auto linear = [](unsigned channel) {
            const double c = channel / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear((colour >> 16) & 0xFF) + 0.7152 * linear((colour >> 8) & 0xFF) +
               0.0722 * linear(colour & 0xFF);
    };
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace platform::testing
