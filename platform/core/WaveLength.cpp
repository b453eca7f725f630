/*
 * Walks the chunks of a RIFF stream up to the data chunk, whose announced size divided by the byte
 * rate from the format chunk gives the playing time. The samples themselves are never read. A
 * short read, or a data chunk that comes before the format, ends the walk with nothing.
 */
#include "WaveLength.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <string_view>

namespace platform {
namespace {

std::optional<std::uint32_t> readLittleEndian(std::istream& in, int bytes)
{
    std::array<unsigned char, 4> raw{};
    if (!in.read(reinterpret_cast<char*>(raw.data()), bytes)) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    // Folding from the last byte down makes the bytes 44 AC 00 00 come out as 0xAC44 = 44100. raw
    // holds four bytes, so callers may ask for no more.
    for (int i = bytes - 1; i >= 0; --i) {
        value = (value << 8) | raw[static_cast<std::size_t>(i)];
    }
    return value;
}

bool readTag(std::istream& in, std::string_view expected)
{
    std::array<char, 4> tag{};
    return in.read(tag.data(), 4) && std::string_view(tag.data(), 4) == expected;
}

} // namespace

std::optional<int> waveLengthMs(std::istream& in)
{
    if (!readTag(in, "RIFF") || !readLittleEndian(in, 4) || !readTag(in, "WAVE")) {
        return std::nullopt;
    }
    std::optional<std::uint32_t> byteRate;
    // A wave file has a handful of chunks; a bound keeps a corrupt one from spinning.
    for (int chunk = 0; chunk < 64; ++chunk) {
        std::array<char, 4> id{};
        if (!in.read(id.data(), 4)) {
            return std::nullopt;
        }
        const auto size = readLittleEndian(in, 4);
        if (!size) {
            return std::nullopt;
        }
        const std::string_view name(id.data(), 4);
        if (name == "fmt " && *size >= 16) {
            // Steps over the format tag, the channel count and the sample rate to reach the byte
            // rate.
            if (!readLittleEndian(in, 2) || !readLittleEndian(in, 2) || !readLittleEndian(in, 4)) {
                return std::nullopt;
            }
            byteRate = readLittleEndian(in, 4);
            if (!byteRate) {
                return std::nullopt;
            }
            // Twelve bytes of the chunk are used up, and an odd-sized chunk has a padding byte
            // after it: size 16 skips 4 more, size 17 skips 6.
            in.seekg(static_cast<std::streamoff>(*size - 12 + (*size & 1)), std::ios::cur);
        } else if (name == "data") {
            if (!byteRate || *byteRate == 0) {
                return std::nullopt;
            }
            // Worked in 64 bits because size * 1000 soon outgrows 32. 176400 bytes at 88200 a
            // second give 2000 ms; the result is capped at one hour.
            const std::uint64_t ms = std::uint64_t{*size} * 1000 / *byteRate;
            return static_cast<int>(std::min<std::uint64_t>(ms, 3'600'000));
        } else {
            in.seekg(static_cast<std::streamoff>(*size + (*size & 1)), std::ios::cur);
        }
        if (!in) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<int> waveLengthMs(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return waveLengthMs(in);
}

} // namespace platform
