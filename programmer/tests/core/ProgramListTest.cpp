#include "programmer/core/ProgramList.h"

#include "TestRecords.h"

#include <gtest/gtest.h>

namespace kivoburner {
namespace {

ChipRecord recordOf(int mode, int romWords, int eepromBytes)
{
    ChipRecord record = testing::makeRecord("PART");
    record.lines[ChipRecord::kMode] = std::to_string(mode);
    record.lines[ChipRecord::kRomWords] = std::to_string(romWords);
    record.lines[ChipRecord::kEepromBytes] = std::to_string(eepromBytes);
    return record;
}

// The rows each memory scrolls over for a chosen chip: a small EEPROM still fills a page, and a serial EEPROM
// part scrolls over its bytes from the start.
TEST(ProgramList, FitsTheRowsToTheChosenChip)
{
    const struct {
        int mode, romWords, eepromBytes;
        int rowsAtChoice, programRows, eepromRows;
    } cases[] = {
        {1, 1024, 64, 128, 128, 11},  // a 16F84: 64 bytes fill less than a page
        {1, 1024, 128, 128, 128, 16}, // the EEPROM's own rows from 88 bytes on
        {2, 0, 256, 32, 0, 32},       // a serial EEPROM lists its bytes
        {4, 512, 0, 64, 64, 32},      // without data the EEPROM rows stay as they were
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << ", " << c.romWords << " words");
        ProgramList list;
        list.showFromTop(false);
        ASSERT_TRUE(list.scroll(Press::PageDown));
        list.fitDevice(recordOf(c.mode, c.romWords, c.eepromBytes));
        EXPECT_EQ(list.top(), 0);
        EXPECT_EQ(list.rowCount(), c.rowsAtChoice);
        list.showFromTop(false);
        EXPECT_EQ(list.rowCount(), c.programRows);
        list.showFromTop(true);
        EXPECT_EQ(list.rowCount(), c.eepromRows);
        EXPECT_TRUE(list.eepromShown());
    }
}

// A held arrow moves at once, waits six ticks, then repeats until the list's end; a released one stays still.
TEST(ProgramList, HeldArrowRepeatsAfterTheDelayUpToTheEnd)
{
    ProgramList list;
    list.fitDevice(recordOf(1, 160, 64)); // 20 rows: the last page starts at row 9
    EXPECT_TRUE(list.hold(Press::LineDown));
    for (int tick = 0; tick < 6; ++tick) {
        EXPECT_FALSE(list.repeatHeld());
    }
    EXPECT_EQ(list.top(), 1);
    for (int row = 2; row <= 9; ++row) {
        EXPECT_TRUE(list.repeatHeld());
        EXPECT_EQ(list.top(), row);
    }
    EXPECT_FALSE(list.repeatHeld());
    EXPECT_EQ(list.top(), 9);
    EXPECT_FALSE(list.hold(Press::PageDown));
    EXPECT_TRUE(list.scroll(Press::PageUp));
    list.letGo();
    for (int tick = 0; tick < 8; ++tick) {
        EXPECT_FALSE(list.repeatHeld());
    }
    EXPECT_EQ(list.top(), 0);
}

} // namespace
} // namespace kivoburner
