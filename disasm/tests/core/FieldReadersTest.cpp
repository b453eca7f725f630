/*
 * Checks the small helpers that turn hex text into numbers, words, labels and file stems. The
 * readers report bad or short input by -1 or an empty string, whereas ASCIIToDec returns 0 for it.
 */
#include "disasm/core/FieldReaders.h"

#include <gtest/gtest.h>

using namespace kivodisasm;

TEST(FieldReaders, HexDigitsInEitherCase)
{
    EXPECT_TRUE(TestHex('0'));
    EXPECT_TRUE(TestHex('f'));
    EXPECT_TRUE(TestHex('F'));
    EXPECT_FALSE(TestHex('g'));
    EXPECT_FALSE(TestHex(' '));
    EXPECT_EQ(ASCIIToDec('a'), 10);
    EXPECT_EQ(ASCIIToDec('F'), 15);
    EXPECT_EQ(ASCIIToDec('x'), 0);
    EXPECT_EQ(HexToDec("3ff0"), "16368");
    EXPECT_EQ(HexToDec("00FF"), "255");
    EXPECT_EQ(ExtractLineBytes("1f"), 31);
    EXPECT_EQ(ExtractLineBytes("1g"), -1);
    EXPECT_EQ(ExtractLineBytes("1"), -1);
    EXPECT_EQ(ExtractAddressBytes("FFFF"), 65535);
    EXPECT_EQ(ExtractAddressBytes("00 1"), -1);
    // The file stores the low byte first, so the two bytes change places.
    EXPECT_EQ(ExtractCodeData("0528"), "2805");
    EXPECT_EQ(ExtractCodeData("ff3f"), "3fff");
    EXPECT_EQ(ExtractCodeData("FF3"), "");
    EXPECT_EQ(ExtractCodeData("XX3F"), "");
    EXPECT_EQ(HexToBinary('a'), "1010");
    EXPECT_EQ(HexToBinary('7'), "0111");
    EXPECT_EQ(labelOf(5), "ad0005");
    EXPECT_EQ(labelOf(0x1805), "ad1805");
}

// The stem starts after the last slash or backslash and ends at the name's first dot, so
// "prog.old.hex" gives "prog".
TEST(FieldReaders, FileNameStemOfAWholePath)
{
    EXPECT_EQ(ExtractFileName("/home/me/prog.old.hex"), "prog");
    EXPECT_EQ(ExtractFileName("C:\\work\\prog.hex"), "prog");
    EXPECT_EQ(ExtractFileName("prog"), "prog");
    // No length limit: a deep path keeps its whole stem.
    const std::string deep = "/" + std::string(200, 'd') + "/" + std::string(60, 'n') + ".hex";
    EXPECT_EQ(ExtractFileName(deep), std::string(60, 'n'));
}
