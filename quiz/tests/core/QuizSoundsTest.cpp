/*
 * Checks the playing times of the wave files in the folder named by KIVO_BIN_DIR, and that a
 * missing file gives no length.
 */
#include "platform/core/WaveLength.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using platform::waveLengthMs;

TEST(QuizSounds, GeneratedSoundsHaveTheirLength)
{
    // The variable must be set: a null pointer cannot make a path.
    const std::filesystem::path bin = std::getenv("KIVO_BIN_DIR");
    EXPECT_EQ(waveLengthMs(bin / "bell.wav"), 1500);
    EXPECT_EQ(waveLengthMs(bin / "zap.wav"), 700);
    for (const char* spoken : {"a.wav", "b.wav", "c.wav", "d.wav", "e.wav", "f.wav", "g.wav"}) {
        const auto length = waveLengthMs(bin / spoken);
        ASSERT_TRUE(length.has_value()) << spoken;
        EXPECT_GT(*length, 1000) << spoken;
    }
    EXPECT_FALSE(waveLengthMs(bin / "no-such-sound.wav").has_value());
}
