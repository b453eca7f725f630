/*
 * Checks the device header text in both directions against fixed strings, then the texts the
 * parser must refuse and the masking of the configuration word. The tests share no state.
 */
#include "lib/boardlink/DeviceHeader.h"

#include <gtest/gtest.h>

using boardlink::DeviceHeader;

TEST(DeviceHeader, FormatsEachFieldAtItsWidth)
{
    DeviceHeader header;
    header.mode = 1;
    header.romWords = 1024;
    header.dataBytes = 64;
    header.cycles = 1;
    header.extraCycles = 0;
    header.times = false;
    header.vpp = 3;
    header.calibration = false;
    header.config = 0x3FFA;
    EXPECT_EQ(boardlink::formatDeviceHeader(header), "104000400100E303FFA0");

    // The same header is reused, so vpp is still 3 from above. The cycles 25 and 11 must appear in
    // hex, as 19 and 0B.
    header.mode = 4;
    header.romWords = 0x800;
    header.dataBytes = 0;
    header.cycles = 25;
    header.extraCycles = 11;
    header.times = true;
    header.calibration = true;
    header.config = 0x0FF3;
    header.configKind = DeviceHeader::ConfigKind::TwelveBit;
    EXPECT_EQ(boardlink::formatDeviceHeader(header), "40800000190BT310FF32");
}

TEST(DeviceHeader, ParsesWhatItFormats)
{
    const auto header = boardlink::parseDeviceHeader("104000400100E303FFA0");
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->mode, 1);
    EXPECT_EQ(header->romWords, 1024);
    EXPECT_EQ(header->dataBytes, 64);
    EXPECT_EQ(header->vpp, 3);
    EXPECT_EQ(header->config, 0x3FFA);
    EXPECT_EQ(boardlink::formatDeviceHeader(*header), "104000400100E303FFA0");
}

TEST(DeviceHeader, RefusesMalformedText)
{
    // Each text breaks one rule: empty, one character short, mode 5, Q in place of T or E, a
    // lower-case hex digit, configuration kind 3.
    for (const char* text : {"", "104000400100E303FFA", "504000400100E303FFA0", "104000400100Q303FFA0",
                             "10400040010aE303FFA0", "104000400100E303FFA3"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(boardlink::parseDeviceHeader(text).has_value());
    }
}

TEST(DeviceHeader, ConfigurationIsMaskedByKind)
{
    EXPECT_EQ(boardlink::headerConfig(0xFFFA, 1, false), 0x3FFA);
    EXPECT_EQ(boardlink::headerConfig(0xFFFA, 1, true), 0xFFFA);
    EXPECT_EQ(boardlink::headerConfig(0xFFFA, 3, false), 0x0FFA);
    // Parity keeps all 16 bits in mode 1, but the 12-bit mask still applies in mode 4.
    EXPECT_EQ(boardlink::headerConfig(0xFFFA, 4, true), 0x0FFA);
}
