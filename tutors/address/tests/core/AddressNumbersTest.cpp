/*
 * Pins the number helpers that turn addresses into text and back: hex digits, bits typed as text,
 * and whether a register answers in both RAM banks.
 */
#include "tutors/address/core/AddressNumbers.h"

#include <gtest/gtest.h>

using namespace kivoaddress;

TEST(AddressNumbers, DecToHexGivesTwoDigitsOrFour)
{
    EXPECT_EQ(DecToHex(12, 2), "0C");
    EXPECT_EQ(DecToHex(127, 2), "7F");
    EXPECT_EQ(DecToHex(255, 2), "FF");
    EXPECT_EQ(DecToHex(0, 2), "00");
    EXPECT_EQ(DecToHex(0x1BFF, 4), "1BFF");
    EXPECT_EQ(DecToHex(60, 4), "003C");
    EXPECT_EQ(DecToHex(0x85, 3), "85"); // any count but 4 gives two
}

TEST(AddressNumbers, DecToHexOutOfRangeGivesZeroDigitsNotGarbage)
{
    EXPECT_EQ(DecToHex(256, 2), "00"); // 16 is no hex digit
    EXPECT_EQ(DecToHex(-5, 2), "00");
}

TEST(AddressNumbers, BinaryToDecReadsTheFirstEightOfTheLeftPaddedText)
{
    // Short text is padded with zeros on the left and only the first eight characters then count,
    // so 0000000011 gives 0, not 3. A character other than 1 adds nothing: 2x01 becomes 00002x01,
    // which is 1.
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"", 0},
        {"1", 1},
        {"0000101", 5},
        {"101", 5},
        {"10000000", 128},
        {"1111111111", 255},
        {"11111111110", 255},
        {"2x01", 1},
        {"0000000011", 0},
        {"11111111", 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BinaryToDec(c.text), c.value);
    }
}

TEST(AddressNumbers, DuplicateRAMIsTrueOnlyForRegistersInBothBanks)
{
    for (int address : {0x00, 0x80, 0x01, 0x05, 0x06, 0x07, 0x08, 0x09, 0x50, 0x7F, 0x81, 0x85, 0x87, 0x89, 0xD0, 0xFF,
                        0x100, -1, -128}) {
        EXPECT_FALSE(DuplicateRAM(address)) << address;
    }
    // Bank 1 repeats bank 0 at +80h: 4Fh and CFh are one register, while 05h and 85h are two.
    for (int address : {0x02, 0x03, 0x04, 0x0A, 0x0C, 0x4F, 0x82, 0x84, 0x8A, 0x8C, 0xCF}) {
        EXPECT_TRUE(DuplicateRAM(address)) << address;
    }
}
