#include "platform/core/WaveLength.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

using namespace platform;

namespace {

std::string le(std::uint32_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return out;
}

std::string fmtChunk(std::uint32_t byteRate)
{
    return "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(22050, 4) + le(byteRate, 4) + le(2, 2) + le(16, 2);
}

std::string wave(const std::string& chunks)
{
    return "RIFF" + le(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

std::optional<int> lengthOf(const std::string& bytes)
{
    std::istringstream in(bytes);
    return waveLengthMs(in);
}

} // namespace

TEST(WaveLength, DataSizeOverByteRate)
{
    EXPECT_EQ(lengthOf(wave(fmtChunk(44100) + "data" + le(44100, 4))), 1000);
    // A chunk before the format chunk is skipped, an odd-sized one with its pad byte.
    EXPECT_EQ(lengthOf(wave("LIST" + le(3, 4) + "abc" + std::string(1, '\0') + fmtChunk(1000) + "data" + le(250, 4))),
              250);
}

TEST(WaveLength, NoLengthForWhatIsNotAWaveFile)
{
    const std::string cases[] = {
        "",
        "RIFF",
        "RIFF" + le(100, 4) + "AVI ",
        wave(fmtChunk(0) + "data" + le(100, 4)), // no byte rate
        wave("data" + le(100, 4)),               // data before any format
        wave(fmtChunk(44100)),                   // no data chunk
        wave("JUNK" + le(0xFFFFFFF0u, 4)),       // a chunk longer than the file
        wave(fmtChunk(44100).substr(0, 12)),     // cut inside the format chunk
    };
    for (const std::string& bytes : cases) {
        EXPECT_FALSE(lengthOf(bytes).has_value()) << bytes.size() << " bytes";
    }
}

TEST(WaveLength, HugeDataSizeStaysInRange)
{
    const auto length = lengthOf(wave(fmtChunk(1) + "data" + le(0xFFFFFFFFu, 4)));
    ASSERT_TRUE(length.has_value());
    EXPECT_GT(*length, 0);
}
