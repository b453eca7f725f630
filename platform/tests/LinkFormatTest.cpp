/*
 * Pins down the bytes of a link frame and the text of a lesson request by encoding them, cutting
 * them up and reading them back. The frame tests feed a reader in pieces and drain it after each;
 * the request tests go from numbers to text and back, with damaged texts too.
 */
#include "platform/link/LessonRequest.h"
#include "platform/link/LinkFrame.h"

#include <gtest/gtest.h>

using namespace platform::link;

TEST(LinkFrame, CarriesTagLengthAndBytesThroughAnySplit)
{
    const LinkMessage sent = textMessage("done");
    // The length is given because a plain literal would end at the zero byte. All three bytes
    // travel, but messageText below stops at the zero.
    const std::string frame = encodeLinkFrame(sent) + encodeLinkFrame({7, std::string("a\0b", 3)});
    // Tag 0, then length 5 with its low byte first: "done" and its closing zero.
    ASSERT_EQ(frame.substr(0, 8), std::string("\0\0\0\0\5\0\0\0", 8));
    for (std::size_t piece = 1; piece <= frame.size(); ++piece) {
        LinkFrameReader reader;
        std::vector<LinkMessage> got;
        for (std::size_t at = 0; at < frame.size(); at += piece) {
            reader.feed(std::string_view(frame).substr(at, piece));
            // One piece can complete both messages, as when the whole frame is fed at once.
            while (auto message = reader.next()) {
                got.push_back(*message);
            }
        }
        ASSERT_EQ(got.size(), 2u) << "pieces of " << piece;
        EXPECT_EQ(got[0].tag, 0u);
        EXPECT_EQ(got[0].bytes, std::string("done\0", 5));
        EXPECT_EQ(messageText(got[0]), "done");
        EXPECT_EQ(got[1].tag, 7u);
        EXPECT_EQ(messageText(got[1]), "a");
    }
}

TEST(LinkFrame, RefusesAnOversizedFrameForGood)
{
    LinkFrameReader reader;
    // A length of 0x7FFFFFFF, low byte first.
    reader.feed(std::string("\0\0\0\0\xFF\xFF\xFF\x7F", 8));
    EXPECT_FALSE(reader.next().has_value());
    EXPECT_TRUE(reader.failed());
    // Even a valid frame yields nothing once the reader has failed.
    reader.feed(encodeLinkFrame(textMessage("done")));
    EXPECT_FALSE(reader.next().has_value());
}

TEST(LinkFrame, TextWithoutTerminatorIsReadToItsEnd)
{
    EXPECT_EQ(messageText({0, "abc"}), "abc");
    EXPECT_EQ(messageText({0, ""}), "");
}

TEST(LessonRequest, FormatsTheOperationAndBothNumbers)
{
    EXPECT_EQ(formatLessonRequest(BoardOperation::Add, 3, 5), "0,00000011,00000101");
    EXPECT_EQ(formatLessonRequest(BoardOperation::Complement, 255, 128), "8,11111111,10000000");
    // One operation digit, two commas and twice eight digits.
    EXPECT_EQ(formatLessonRequest(BoardOperation::Add, 0, 0).size(), kLessonRequestLength);
}

TEST(LessonRequest, ReadsAsTheBoardDoes)
{
    struct Case {
        const char* text;
        std::optional<BoardOperation> operation;
        int a;
        int b;
    };
    // Digits are read from the left, so "1111" becomes 11110000, which is 0xF0.
    const Case cases[] = {
        {"0,00000011,00000101", BoardOperation::Add, 3, 5},
        {"7,10100101,11111111", BoardOperation::Swap, 0xA5, 0xFF},
        {"9,00000001,00000010", std::nullopt, 1, 2},    // no such operation: the lesson chosen before
        {"x,1x1x1x1x,22222222", std::nullopt, 0xAA, 0}, // any character but "1" counts as 0
        {"1,11111111,11111111trailing", BoardOperation::Subtract, 255, 255},
        {"2,1111", BoardOperation::And, 0xF0, 0}, // short: the missing digits are 0
        {"", std::nullopt, 0, 0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.text);
        const LessonRequest request = parseLessonRequest(t.text);
        EXPECT_EQ(request.operation, t.operation);
        EXPECT_EQ(request.numberA, t.a);
        EXPECT_EQ(request.numberB, t.b);
        EXPECT_EQ(request.digitsA.size(), 8u);
        // Holds for odd input only if the digits are kept cleaned: "22222222" must be stored as
        // "00000000".
        EXPECT_EQ(parseLessonRequest(formatLessonRequest(BoardOperation::Or, request.numberA, request.numberB)).digitsB,
                  request.digitsB);
    }
}
