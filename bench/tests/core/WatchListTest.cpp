/*
 * Checks how watched registers map to lines and texts, then the window caption and the number
 * formatters, on plain objects without a window. Each test builds its own objects, but the steps
 * within a test build on one another: lines are numbered in order of insertion, and the caption
 * keeps one file's part while the other's changes.
 */
#include "bench/core/WatchList.h"
#include "bench/core/Caption.h"
#include "bench/core/NumberText.h"

#include <gtest/gtest.h>

using namespace kivobench;

namespace {

TEST(WatchList, LineTextsByRadix)
{
    struct Case {
        WatchRadix radix;
        int value;
        const char* text;
    };
    const Case cases[] = {
        {WatchRadix::Hex, 0x5A, "COUNT: 5Ah         "},
        {WatchRadix::Binary, 5, "COUNT: b00000101         "},
        {WatchRadix::Decimal, 200, "COUNT: 200 dec         "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WatchList::lineText({"COUNT", 0x20, c.radix}, c.value), c.text);
    }
    EXPECT_EQ(WatchList::lineText({"ABCDEFGHIJK", 0x20, WatchRadix::Hex}, 1), "ABCDEFGHIJK: 01h         ");
}

TEST(WatchList, PortsTakeALatchAndAPinLine)
{
    WatchList watches;
    watches.insert(0x06, WatchRadix::Hex, "PORTB");
    ASSERT_EQ(watches.count(), 2);
    EXPECT_EQ(watches.entry(0).name, "PB Out");
    EXPECT_EQ(watches.entry(1).name, "PB In");
    EXPECT_EQ(watches.lineOf(0x06), 0);
    EXPECT_EQ(watches.lineOf(kPortBPinsCell), 1);
    EXPECT_EQ(watches.lineOf(0x86), -1); // TRISB is its own register
}

TEST(WatchList, MirroredRegistersShareTheirLine)
{
    WatchList watches;
    watches.insert(0x0C, WatchRadix::Decimal, "A_VERY_LONG_NAME");
    watches.insert(0x83, WatchRadix::Decimal, "STATUS");
    watches.insert(0x50, WatchRadix::Decimal, "HIGH");
    EXPECT_EQ(watches.entry(0).name, "A_VERY_LONG");
    // 0x8C is 0x0C plus 0x80 and finds the same line. 0xD0 is 0x50 plus 0x80 as well but finds
    // none, so a lookup can't just drop the top bit.
    EXPECT_EQ(watches.lineOf(0x8C), 0);
    EXPECT_EQ(watches.lineOf(0x03), 1);
    EXPECT_EQ(watches.lineOf(0xD0), -1);
}

TEST(WatchList, RoomCountsThePortsTwice)
{
    WatchList watches;
    // With 21 lines taken a port's two still fit, making 23; after one more only a single line is
    // left. The loop already covers 0x30, so a repeated address takes a line of its own.
    for (int i = 0; i < 21; ++i) {
        watches.insert(0x20 + i, WatchRadix::Hex, "R");
    }
    EXPECT_TRUE(watches.hasRoomFor(0x05));
    watches.insert(0x30, WatchRadix::Hex, "R");
    EXPECT_FALSE(watches.hasRoomFor(0x05));
    EXPECT_TRUE(watches.hasRoomFor(0x31));
}

TEST(Caption, PartsAreCutToFortyCharacters)
{
    Caption caption;
    EXPECT_EQ(caption.base(), "KivoBench    ");
    caption.setListFile("/home/u/blink.lst");
    EXPECT_EQ(caption.base(), "KivoBench    List File = blink    ");
    // "Circuit File = " is 15 characters, so 25 of the name fill the 40 and the closing blanks are
    // cut off too.
    caption.setCircuitFile("/x/" + std::string(30, 'c') + ".cct");
    EXPECT_EQ(caption.base(), "KivoBench    List File = blink    Circuit File = " + std::string(25, 'c'));
    EXPECT_EQ(caption.withTag(Caption::Tag::Paused), caption.base() + "    < PAUSED >");
    // The name ends at its first dot, not at the extension.
    caption.setCircuitFile("/x/my.circuit.cct");
    EXPECT_EQ(caption.base(), "KivoBench    List File = blink    Circuit File = my    ");
    caption.setCircuitFile("/x/mycircuit");
    EXPECT_EQ(caption.base(), "KivoBench    List File = blink    Circuit File = mycircuit    ");
    caption.clearCircuitFile();
    // 12 characters of label, 24 of name and 4 blanks make exactly 40, so nothing is cut.
    caption.setListFile(std::string(24, 'l') + ".lst");
    EXPECT_EQ(caption.base(), "KivoBench    List File = " + std::string(24, 'l') + "    ");
}

TEST(NumberText, HexAndPaddedTexts)
{
    EXPECT_EQ(DecToHex(0), "0000");
    EXPECT_EQ(DecToHex(1023), "03FF");
    EXPECT_EQ(DecToHex(65535), "FFFF");
    EXPECT_EQ(DecToByteHex(0x1AB), "AB");
    EXPECT_EQ(Format3("7"), "007");
    EXPECT_EQ(Format3("42"), "042");
    EXPECT_EQ(Format3("1234"), "1234");
}

} // namespace
