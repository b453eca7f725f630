/*
 * Checks that a device choice follows the table beneath it: its record, capped sizes and shortened
 * name hold only while the table has an entry at the chosen place.
 */
#include "programmer/core/DeviceChoice.h"
#include "programmer/core/ProgramImage.h"

#include "TestRecords.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kivoburner {
namespace {

// Builds the table through its own loader from text, so the records pass the same parsing as a
// file's.
DeviceTable tableOf(const std::vector<ChipRecord>& records)
{
    DeviceTable table;
    std::istringstream text(testing::tableText(records));
    table.load(text);
    return table;
}

// The choice names the record it points at only while the table holds it: the Chip dialog's EEPROM choice
// replaces the table's contents under it.
TEST(DeviceChoice, ChosenRecordOnlyWhileTheTableHoldsIt)
{
    ChipRecord big = testing::makeRecord("A-PART-WITH-A-VERY-LONG-NAME");
    // Both sizes are larger than the program image, so the expected values below are its limits
    // rather than these numbers.
    big.lines[ChipRecord::kRomWords] = "99999";
    big.lines[ChipRecord::kEepromBytes] = "9999";
    DeviceTable table = tableOf({testing::makeRecord("16F83"), big});
    DeviceChoice choice(table);
    EXPECT_EQ(choice.device(), nullptr);
    EXPECT_EQ(choice.words(), 0);

    choice.choose(1);
    ASSERT_EQ(choice.device(), &table.record(1));
    // The name is cut to 20 characters.
    EXPECT_EQ(choice.name(), "A-PART-WITH-A-VERY-L");
    EXPECT_EQ(choice.words(), ProgramImage::kWords);
    EXPECT_EQ(choice.dataBytes(), ProgramImage::kEepromBytes);

    // The new table has one record, so the chosen place 1 no longer exists.
    table = tableOf({testing::makeRecord("16F83")});
    EXPECT_EQ(choice.device(), nullptr);
    EXPECT_EQ(choice.words(), 0);
    EXPECT_EQ(choice.dataBytes(), 0);

    table.useSerialEeproms();
    // Places 0 and 3 lie on either side of the change from two-wire EEPROMs to the other kind.
    choice.choose(0);
    EXPECT_TRUE(choice.twoWireEeprom());
    choice.choose(3);
    EXPECT_FALSE(choice.twoWireEeprom());
    choice.clear();
    EXPECT_EQ(choice.device(), nullptr);
    EXPECT_EQ(choice.name(), "");
    EXPECT_FALSE(choice.twoWireEeprom());
}

} // namespace
} // namespace kivoburner
