/*
 * Checks how a pair of files, one with the high bytes and one with the low bytes of each word,
 * becomes a single HEX file. ConvertSplitHexToHex takes the low file's path, finds the .hxh
 * partner beside it and writes prog.dsm; ConvertSplitToSingle merges one pair of lines, and
 * splitAddressesAreBytes decides whether addresses must be doubled. A pair that does not fit
 * together is reported in the problem text, while a file that cannot be read or must not be
 * written is an ioError.
 */
#include "disasm/core/SplitHexMerge.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

using namespace kivodisasm;
using platform::testing::TempFolder;

TEST(SplitHexMerge, MergesThePairIntoRecords)
{
    TempFolder folder;
    // Two records of 3 and 16 words, then the end record. The low file's address fields are not used.
    const std::string highData3 = "282830";
    const std::string lowData3 = "050600";
    std::string high16, low16;
    for (int i = 0; i < 16; ++i) {
        high16 += "30";
        // The std::string around "0" is needed: a literal plus a char would move a pointer instead
        // of joining text.
        low16 += i < 10 ? "0" + std::to_string(i) : std::string("0") + char('A' + i - 10);
    }
    folder.write("prog.hxh", ":03000000" + highData3 + "CC\n:10001000" + high16 + "CC\n:00000001FF\n");
    // The CRLF line ends differ from the high file's on purpose; both must be accepted.
    folder.write("prog.hxl", ":03999900" + lowData3 + "CC\r\n:10999900" + low16 + "CC\r\n:00000001FF\r\n");
    const MergeResult result = ConvertSplitHexToHex(folder.file("prog.hxl"));
    ASSERT_TRUE(result.merged);
    EXPECT_FALSE(result.ioError);
    EXPECT_EQ(result.mergedFileName, folder.file("prog.dsm"));
    std::string first16, second16;
    for (int i = 0; i < 8; ++i) {
        // Each word is written low byte first, then its high byte 30.
        first16 += low16.substr(i * 2, 2) + "30";
        second16 += low16.substr(16 + i * 2, 2) + "30";
    }
    // Three words become count 06. Sixteen words make 32 bytes, split into two records of 10h;
    // word address 0010 doubles to 0020, and the second half follows at 0030. The first data byte
    // 00 is part of the literal, hence substr(2). Checksums are written as XX.
    EXPECT_EQ(folder.read("prog.dsm"), ":060000000528062800"
                                       "30XX\n"
                                       ":1000200000" +
                                           first16.substr(2) + "XX\n:10003000" + second16 + "XX\n:00000001FF\n");
}

TEST(SplitHexMerge, LineMergeMakesAtMostTwoRecords)
{
    std::vector<std::string> records;
    ASSERT_TRUE(ConvertSplitToSingle(":03001000AABBCCXX", ":03000000112233YY", records));
    // Records come back without the colon and the line end.
    EXPECT_EQ(records, (std::vector<std::string>{"06002000" + std::string("11AA22BB33CC") + "XX"}));
    records.clear();
    EXPECT_FALSE(ConvertSplitToSingle(":03001000AABBCXX", ":03000000112233Y", records)); // half a byte left
    EXPECT_FALSE(ConvertSplitToSingle("03001000AABBCCXX", ":03000000112233YY", records));
    // The G makes the address field unreadable as hex.
    EXPECT_FALSE(ConvertSplitToSingle(":0300G000AABBCCXX", ":03000000112233YY", records));
    // A merged address past FFFF cannot be written in four digits.
    EXPECT_FALSE(ConvertSplitToSingle(":01800000AAXX", ":0100000011YY", records));
}

TEST(SplitHexMerge, AddressFieldsAreJudgedFromTheRecords)
{
    struct Case {
        const char* name;
        std::vector<std::string> high;
        bool bytes;
    };
    // A count of 10h words followed by a step of 20h means byte addresses, a step of 10h word
    // addresses. Byte addresses of words are even, so 2007 in the fourth row settles it although
    // the later records advance by 20h.
    const Case cases[] = {
        {"gpasm: records advance by twice their count", {":10000000", ":10002000", ":04004000"}, true},
        {"word addresses advance by their count", {":10000000", ":10001000", ":04002000"}, false},
        {"gpasm's configuration word at 400Eh", {":02000000", ":01400E00"}, true},
        {"an odd address is a word address", {":01200700", ":10000000", ":10002000", ":10004000"}, false},
        {"nothing tells: word addresses", {":04000000"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(splitAddressesAreBytes(c.high), c.bytes);
    }
    std::vector<std::string> records;
    // With the last argument true the address 400E is kept; doubling it would give 801C.
    ASSERT_TRUE(ConvertSplitToSingle(":01400E003F72", ":01400E00F1C0", records, true));
    EXPECT_EQ(records, (std::vector<std::string>{"02400E00F13FXX"}));
}

TEST(SplitHexMerge, FailuresOfThePair)
{
    struct Case {
        const char* name;
        std::string high; // empty: no .hxh file
        std::string low;
    };
    // The long line has 17 data bytes, which agrees with its count of 11h but exceeds the 16 a
    // record may hold. The short one has 8 characters, one fewer than the colon, count, address
    // and type need.
    const Case cases[] = {
        {"missing high file", "", ":00000001FF\n"},
        {"lengths differ", ":0100000028D7\n:00000001FF\n", ":0100000005FA00\n:00000001FF\n"},
        {"no end record", ":0100000028D7\n", ":0100000005FA\n"},
        {"low file ends first", ":0100000028D7\n:00000001FF\n", ":0100000005FA\n"},
        {"line too short", ":0000000\n", ":0000000\n"},
        {"line too long", ":11000000" + std::string(36, '0') + "\n", ":11000000" + std::string(36, '0') + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that no file left by an earlier one can hide a missing
        // partner or look like output.
        TempFolder folder;
        if (!c.high.empty()) {
            folder.write("prog.hxh", c.high);
        }
        folder.write("prog.hxl", c.low);
        const MergeResult result = ConvertSplitHexToHex(folder.file("prog.hxl"));
        EXPECT_FALSE(result.merged);
        EXPECT_FALSE(result.ioError);
        EXPECT_EQ(result.problem, c.high.empty() ? "The file " + folder.file("prog.hxh").string() + " is missing."
                                                 : "The pair " + folder.file("prog.hxl").string() + " and " +
                                                       folder.file("prog.hxh").string() + " does not match.");
        // A failed merge writes nothing.
        EXPECT_FALSE(std::filesystem::exists(folder.file("prog.dsm")));
    }
    TempFolder folder;
    // A missing low file is an ioError, unlike a missing high file, which is a problem of the
    // pair.
    const MergeResult unreadable = ConvertSplitHexToHex(folder.file("none.hxl"));
    EXPECT_FALSE(unreadable.merged);
    EXPECT_TRUE(unreadable.ioError);
}

TEST(SplitHexMerge, NeverWritesOverThePair)
{
    // prog.dsm chosen as the low-byte file: creating the merged prog.dsm would empty it.
    TempFolder folder;
    const std::string low = ":0200000083856B\n:00000001FF\n";
    folder.write("prog.hxh", ":0200000016003C\n:00000001FF\n");
    folder.write("prog.dsm", low);
    // The partner prog.hxh exists and matches, so the clash of input and output names is what
    // stops the merge.
    const MergeResult result = ConvertSplitHexToHex(folder.file("prog.dsm"));
    EXPECT_FALSE(result.merged);
    EXPECT_TRUE(result.ioError);
    EXPECT_EQ(folder.read("prog.dsm"), low);
}
