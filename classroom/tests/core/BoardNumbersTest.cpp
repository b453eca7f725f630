/*
 * Checks the number routines and the Scribble Pad without opening a window. The arithmetic runs
 * through a table of cases, the conversions through single texts at their edges, and the key
 * filter against a fake desktop that records messages and beeps.
 */
#include "classroom/core/BoardNumbers.h"
#include "classroom/core/ScribblePad.h"
#include "platform/testing/FakeDesktop.h"

#include <gtest/gtest.h>

using namespace kivoclass;

TEST(BoardNumbers, EachOperationKeepsItsResultToEightBits)
{
    struct Case {
        BoardOperation operation;
        int a;
        int b;
        int carry;
        int answer;
    };
    // The cases sit on the edges of the 8-bit range and also pass values an operation has to
    // ignore: swapping 0xA5 with b = 0xFF and carry 1 still gives 0x5A. Rotating 128 left with
    // carry 0 gives 0, because the top bit leaves and nothing comes in.
    const Case cases[] = {
        {BoardOperation::Add, 3, 5, 0, 8},
        {BoardOperation::Add, 1, 255, 0, 0},
        {BoardOperation::Add, 128, 128, 0, 0},
        {BoardOperation::Add, 0, 0, 1, 0}, // no carry in
        {BoardOperation::Subtract, 3, 5, 0, 254},
        {BoardOperation::Subtract, 0, 1, 0, 255},
        {BoardOperation::Subtract, 9, 9, 0, 0},
        {BoardOperation::And, 0xF0, 0x3C, 0, 0x30},
        {BoardOperation::Or, 0xF0, 0x0F, 0, 0xFF},
        {BoardOperation::Xor, 0xFF, 0x0F, 0, 0xF0},
        {BoardOperation::RotateLeft, 128, 0, 0, 0},
        {BoardOperation::RotateLeft, 0, 0, 1, 1},
        {BoardOperation::RotateLeft, 255, 0, 0, 254},
        {BoardOperation::RotateRight, 1, 0, 0, 0},
        {BoardOperation::RotateRight, 0, 0, 1, 128},
        {BoardOperation::Swap, 15, 0, 0, 240},
        {BoardOperation::Swap, 0xA5, 0xFF, 1, 0x5A},
        {BoardOperation::Complement, 0, 9, 0, 255},
        {BoardOperation::Complement, 0x55, 0, 1, 0xAA},
    };
    for (const Case& t : cases) {
        // All cases share one EXPECT_EQ, so the trace tells which operation and operands failed.
        SCOPED_TRACE(::testing::Message() << "op " << static_cast<int>(t.operation) << " a=" << t.a << " b=" << t.b);
        EXPECT_EQ(boardAnswer(t.operation, t.a, t.b, t.carry), t.answer);
    }
}

TEST(BoardNumbers, PadsReadsAndWritesEightDigits)
{
    EXPECT_EQ(DataValueCheck("101"), "00000101");
    EXPECT_EQ(DataValueCheck(""), "00000000");
    EXPECT_EQ(DataValueCheck("11111111"), "11111111");
    // Padding only lengthens: nine characters come back uncut, and the characters are not checked
    // for being binary.
    EXPECT_EQ(DataValueCheck("123456789"), "123456789");
    EXPECT_EQ(BinaryToDec("00000101"), 5);
    EXPECT_EQ(BinaryToDec("11111111"), 255);
    // The '1's at positions 0, 2, 4 and 6 add 128 + 32 + 8 + 2 = 170, which is 0xAA; the ninth
    // character adds nothing.
    EXPECT_EQ(BinaryToDec("1x1x1x1x1"), 0xAA); // only the first eight count, "1" alone adds
    EXPECT_EQ(DecToBinary(251), "11111011");
    EXPECT_EQ(DecToBinary(0), "00000000");
    EXPECT_EQ(DecToBinary(128), "10000000");
}

TEST(ScribblePad, OkPadsBothBoxesAndReadsThem)
{
    ScribblePad pad;
    pad.entry1 = "101";
    pad.entry2 = "";
    // Eight binary digits can never give -1, so a 0 in b shows that accept() really wrote it for
    // the empty box.
    int a = -1;
    int b = -1;
    pad.accept(a, b);
    EXPECT_EQ(pad.entry1, "00000101");
    EXPECT_EQ(pad.entry2, "00000000");
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 0);
}

TEST(ScribblePad, ShowsTheBoxesTheLessonNeeds)
{
    ScribblePad pad;
    EXPECT_EQ(pad.caption, "Scribble Pad");
    pad.prepareFor(lessonInfo(BoardOperation::RotateLeft));
    EXPECT_EQ(pad.caption, "Rotate Left");
    EXPECT_FALSE(pad.numberBShown);
    EXPECT_TRUE(pad.previousAnswerShown);
    // Reusing the same pad shows that a two-number lesson turns both flags back after a one-number
    // lesson.
    pad.prepareFor(lessonInfo(BoardOperation::Xor));
    EXPECT_EQ(pad.caption, "Exculsive Or");
    EXPECT_TRUE(pad.numberBShown);
    EXPECT_FALSE(pad.previousAnswerShown);
}

TEST(ScribblePad, OnlyBinaryDigitsAndEditingKeysPass)
{
    // The fake desktop has to exist before the first refused key, so that it can record the beep
    // and the message.
    platform::testing::FakeDesktop desktop;
    for (const char key : {'0', '1', '\b', '\r'}) {
        EXPECT_TRUE(passNumberKey(1, key));
        EXPECT_TRUE(passNumberKey(2, key));
    }
    // This must come before the refused keys, as it shows that the accepted ones raised no
    // message.
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_FALSE(passNumberKey(1, '2'));
    EXPECT_EQ(desktop.lastMessage(), "Use Binary Numbers [0  1] only!");
    EXPECT_FALSE(passNumberKey(2, 'a'));
    EXPECT_EQ(desktop.lastMessage(), "Use Binary Numbers only!");
    // Two refused keys make two beeps, so the eight accepted key presses made none.
    EXPECT_EQ(desktop.beeps().size(), 2u);
}
