#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// Helpers every fuzz target shares. Linking kivo_fuzz_support also silences the message boxes readers show, so a
// run is not flooded with their text.
namespace kivofuzz {

inline std::string textOf(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The input cut at its first NUL byte into two texts (the second empty when there is none), for readers of pairs.
inline std::pair<std::string, std::string> splitAtNul(const std::uint8_t* data, std::size_t size)
{
    const std::string text = textOf(data, size);
    const auto nul = text.find('\0');
    if (nul == std::string::npos) {
        return {text, {}};
    }
    return {text.substr(0, nul), text.substr(nul + 1)};
}

// A broken round-trip property is a finding like a crash: libFuzzer keeps the input.
[[noreturn]] inline void propertyFailed(const char* what)
{
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    std::abort();
}

} // namespace kivofuzz

#define FUZZ_REQUIRE(condition)                                                                                        \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            kivofuzz::propertyFailed(#condition);                                                                      \
        }                                                                                                              \
    } while (false)
