/*
 * Checks the conversions from decimal text to binary and hexadecimal digits, with their limits and
 * the refusal of text that is not a number.
 */
#include "tutors/engine/core/TutorNumbers.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace tutors;

TEST(TutorNumbers, DecToBinaryFollowsItsWidthCode)
{
    struct Case {
        const char* decimal;
        int code;
        const char* digits;
    };
    // Code 3 gives 13 digits. A value out of range goes to the nearest end: 300 becomes 255 and -3
    // becomes 0.
    const Case cases[] = {
        {"5", 4, "0101"},       {"300", 8, "11111111"}, {"5", 3, "0000000000101"},   {"-3", 5, "00000"},
        {"255", 8, "11111111"}, {"64", 7, "1000000"},   {"1024", 11, "10000000000"}, {"0", 10, "0000000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecToBinary(c.decimal, c.code), c.digits) << c.decimal << " code " << c.code;
    }
    EXPECT_THROW(DecToBinary("x", 8), std::invalid_argument);
}

TEST(TutorNumbers, DecToHexGivesFourDigits)
{
    EXPECT_EQ(DecToHex("60"), "003C");
    EXPECT_EQ(DecToHex("55"), "0037");
    EXPECT_EQ(DecToHex("0"), "0000");
    EXPECT_EQ(DecToHex("65535"), "FFFF");
    // The second character is the letter O: digits followed by other text are refused too.
    EXPECT_THROW(DecToHex("1O"), std::invalid_argument);
}
