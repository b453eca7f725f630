/*
 * Checks the conversions between numbers and their hexadecimal and binary texts, including values
 * too wide for the digits asked for and characters that are no digits.
 */
#include "basic/core/NumberText.h"

#include <gtest/gtest.h>

using namespace kivolingo;

TEST(LingoNumberText, MyIntToHexWritesAssemblerConstants)
{
    struct Case {
        int value;
        int digits;
        const char* text;
    };
    // A text that would start with a letter takes the 0x form, since A0h would read as a name.
    // Higher digits are cut off: 256 in two digits is 00h, and 300 (12Ch) asked for in three gives
    // just 2Ch.
    const Case cases[] = {{10, 2, "0Ah"},       {160, 2, "0xA0"},     {255, 2, "0xFF"},  {0, 2, "00h"},
                          {9, 2, "09h"},        {256, 2, "00h"},      {256, 4, "0100h"}, {4660, 4, "1234h"},
                          {43981, 4, "0xABCD"}, {65535, 4, "0xFFFF"}, {300, 3, "2Ch"}};
    for (const Case& c : cases) {
        EXPECT_EQ(MyIntToHex(c.value, c.digits), c.text) << c.value << "/" << c.digits;
    }
}

TEST(LingoNumberText, DigitsAndBinaryTexts)
{
    EXPECT_EQ(ToHex(0), '0');
    EXPECT_EQ(ToHex(14), 'E');
    EXPECT_EQ(ToHex(15), 'F');
    EXPECT_EQ(ToHex(-1), 'F');
    EXPECT_EQ(ToHex(99), 'F');
    EXPECT_EQ(HexToDec('f'), 15);
    EXPECT_EQ(HexToDec('A'), 10);
    EXPECT_EQ(HexToDec('9'), 9);
    EXPECT_EQ(HexToDec('g'), -1);
    EXPECT_EQ(DecToBinary(5, 8), "00000101");
    EXPECT_EQ(DecToBinary(5, 3), "101");
    EXPECT_EQ(DecToBinary(0x1FF, 8), "11111111");
    EXPECT_EQ(BinaryToDec("1111111111111111"), "65535");
    EXPECT_EQ(BinaryToDec("0010"), "2");
    // Any character other than 1 counts as 0, so 1x1 reads as 101, which is 5.
    EXPECT_EQ(BinaryToDec("1x1"), "5");
    EXPECT_EQ(BinaryToDec(""), "0");
}
