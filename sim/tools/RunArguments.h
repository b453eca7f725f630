#pragma once

#include "platform/core/Random.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

// What simrun and benchrun read alike from their command lines: whole numbers, --seed, and the one List File.
namespace kivosim::tools {

// A whole decimal number without a sign; false for an empty text, a minus, anything after the digits or overflow.
inline bool parseNumber(const char* text, unsigned long long& value)
{
    if (!text || !*text || text[0] == '-') {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    value = std::strtoull(text, &end, 10);
    return errno == 0 && *end == '\0';
}

// --seed S fixes the program's random source, so that power-on values repeat; false when S is no whole number
// below 2^32.
inline bool fixSeed(const char* text)
{
    unsigned long long number = 0;
    if (!parseNumber(text, number) || number > 0xFFFFFFFFULL) {
        return false;
    }
    platform::Random::program().setFixedSeed(static_cast<std::uint32_t>(number));
    return true;
}

// An argument that is none of the tool's options is the List File, given once: the usage error, or an empty text.
inline std::string takeListFile(const char* argument, const char*& file)
{
    if (argument[0] == '-' && argument[1] != '\0') {
        return std::string("unknown option ") + argument;
    }
    if (file) {
        return "only one List File can be given";
    }
    file = argument;
    return {};
}

} // namespace kivosim::tools
