/*
 * Pins the number conversions to fixed results, many of them at range edges or on malformed input.
 * The first test takes single digits, the second whole texts.
 */
#include "lib/numbers/NumberText.h"

#include <gtest/gtest.h>

using namespace kivosim;

TEST(NumberText, DigitConversions)
{
    EXPECT_EQ(HexToAscii(0), '0');
    EXPECT_EQ(HexToAscii(9), '9');
    EXPECT_EQ(HexToAscii(10), 'A');
    EXPECT_EQ(HexToAscii(15), 'F');
    EXPECT_EQ(HexToAscii(16), '0');
    EXPECT_EQ(HexToAscii(255), '0');
    EXPECT_EQ(HexToAscii(-1), '0');

    struct Case {
        char digit;
        int ascii, hx;
    };
    // Both digit functions see the same characters. They agree up to 'F' and part on the rest,
    // where ASCIIToDec gives 0 and HxToDc 15.
    const Case cases[] = {
        {'0', 0, 0},   {'1', 1, 1},  {'9', 9, 9},  {'A', 10, 10}, {'E', 14, 14},
        {'F', 15, 15}, {'a', 0, 15}, {'f', 0, 15}, {' ', 0, 15},  {'G', 0, 15},
    };
    for (const Case& c : cases) {
        // Names the digit in a failure message, which the loop's line alone would not show.
        SCOPED_TRACE(std::string(1, c.digit));
        EXPECT_EQ(ASCIIToDec(c.digit), c.ascii);
        EXPECT_EQ(HxToDc(c.digit), c.hx);
    }
}

TEST(NumberText, TextConversions)
{
    EXPECT_EQ(FormatFour(""), "");
    EXPECT_EQ(FormatFour("7"), "0007");
    EXPECT_EQ(FormatFour("3F"), "003F");
    EXPECT_EQ(FormatFour("3FF"), "03FF");
    EXPECT_EQ(FormatFour("12345"), "12345");

    // Lower-case digits count as 0, so this reads as 0300h, which is 768.
    EXPECT_EQ(HexToDec("3ff"), "768");
    EXPECT_EQ(HexToDec("FF"), "255");
    // Only 1234h is read, which is 4660.
    EXPECT_EQ(HexToDec("12345"), "4660");
    EXPECT_EQ(HexToDec(""), "0");
    EXPECT_EQ(HexToDec("03FF"), "1023");

    EXPECT_EQ(DecToHex("0"), "00");
    EXPECT_EQ(DecToHex("5"), "05");
    EXPECT_EQ(DecToHex("255"), "FF");
    // The single leading zero of "0100" goes, leaving three digits.
    EXPECT_EQ(DecToHex("256"), "100");
    EXPECT_EQ(DecToHex("1023"), "3FF");
    EXPECT_EQ(DecToHex("1024"), "400");
    EXPECT_EQ(DecToHex("4096"), "1000");
    EXPECT_EQ(DecToHex("65535"), "FFFF");
    EXPECT_THROW(DecToHex("x1"), std::invalid_argument);
    EXPECT_THROW(DecToHex(""), std::invalid_argument);

    EXPECT_EQ(DecToBinary("0"), "00000000");
    EXPECT_EQ(DecToBinary("5"), "00000101");
    EXPECT_EQ(DecToBinary("255"), "11111111");
    EXPECT_THROW(DecToBinary("five"), std::invalid_argument);

    EXPECT_EQ(BinaryToDec(""), "0");
    EXPECT_EQ(BinaryToDec("10000001"), "129");
    // The 'x' adds nothing but keeps its place: 128 + 32 = 160.
    EXPECT_EQ(BinaryToDec("1x1"), "160");
    // The ninth digit is ignored.
    EXPECT_EQ(BinaryToDec("111111111"), "255");

    // Past 255 the result stays at eight ones, and below zero at eight zeros.
    EXPECT_EQ(PreScaleBinary(256), "11111111");
    EXPECT_EQ(PreScaleBinary(3), "00000011");
    EXPECT_EQ(PreScaleBinary(-4), "00000000");
    EXPECT_EQ(PreScaleBinary(170), "10101010");
}
