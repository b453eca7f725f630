/*
 * Checks the conversions between decimal, hex, binary and character texts, mainly where digits are
 * cut off or invalid.
 */
#include "asm/core/NumberText.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace kivoasm;

TEST(AsmNumberText, HexAndDecimalTexts)
{
    EXPECT_EQ(FormatFour(0), "0000");
    EXPECT_EQ(FormatFour(0x3FF), "03FF");
    EXPECT_EQ(FormatFour(65535), "FFFF");
    EXPECT_EQ(BinaryAddress(0x2810), "2810");
    EXPECT_EQ(HexToDec("3FF"), "1023");
    EXPECT_EQ(HexToDec("0C"), "12");
    EXPECT_EQ(HexToDec("c"), "0"); // lower case counts 0
    EXPECT_EQ(DecToHex("200", 1), "C8");
    EXPECT_EQ(DecToHex("300", 1), "2C"); // low byte only
    // The second argument is a width in bytes, so 2 keeps all four digits where 1 would leave 10.
    EXPECT_EQ(DecToHex("10256", 2), "2810");
    EXPECT_THROW(DecToHex("", 1), std::invalid_argument);
    EXPECT_THROW(DecToHex("12a", 1), std::invalid_argument);
}

TEST(AsmNumberText, BinaryTexts)
{
    // The second argument is the fallback: it is ignored for a hex digit and returned unchanged
    // for 'g'.
    EXPECT_EQ(AsciiToBinary('A', "x"), "1010");
    EXPECT_EQ(AsciiToBinary('g', "0110"), "0110");
    EXPECT_EQ(HexToBinary("85", 8), "10000101");
    EXPECT_EQ(HexToBinary("85", 7), "0000101"); // bank 1 address 85 gives f = 05
    EXPECT_EQ(HexToBinary("0010", 11), "00000010000");
    // Four hex digits give 16 bits, of which the low 11 are kept.
    EXPECT_EQ(HexToBinary("03FF", 11), "01111111111");
    EXPECT_EQ(ConvertBit('1', 8), 8);
    EXPECT_EQ(ConvertBit('k', 8), 0);
    EXPECT_EQ(BinaryToHex("00000101"), "05");
    EXPECT_EQ(BinaryToHex("11111111"), "FF");
}
