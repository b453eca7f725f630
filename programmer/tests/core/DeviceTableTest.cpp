/*
 * Exercises the device table against real files in a temporary folder, with a fake desktop that
 * records messages and gives the answers queued for it. The tests load, store and delete records,
 * then compare the file's text as well as the table in memory, since the two must change together
 * or not at all. Others cover the built-in serial EEPROM records, the table shipped with the
 * program and the fallbacks for badly written fields. An answer has to be queued before the call
 * that asks the question.
 */
#include "TestRecords.h"

#include "platform/testing/FakeDesktop.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

using kivoburner::ChipRecord;
using kivoburner::DeviceTable;
using kivoburner::testing::makeRecord;
using kivoburner::testing::tableText;
using platform::testing::FakeDesktop;
using platform::testing::TempFolder;

namespace {

// Filler lines that belong to no record, used to bring a file to a length that is not a whole
// number of records.
std::string lines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "x\r\n";
    }
    return text;
}

} // namespace

TEST(DeviceTableLoad, MissingFileIsCreatedHoldingEnd)
{
    FakeDesktop desktop;
    TempFolder folder;
    DeviceTable table;
    table.GetPICIniFile(folder.file("picps.ini"));
    EXPECT_EQ(desktop.lastMessage(), "Created new PICPS.INI file.");
    EXPECT_EQ(desktop.messages().back().type, platform::MessageType::Error);
    // The new file holds no records, and the table counts as unusable although the file was
    // created.
    EXPECT_FALSE(table.usable());
    EXPECT_TRUE(table.names().empty());
    EXPECT_EQ(folder.read("picps.ini"), "[end]\r\n");
}

// Each case must be refused as a whole: no names are kept, even where the first record in the file
// is complete.
TEST(DeviceTableLoad, BrokenFilesAreCorrupt)
{
    struct Case {
        const char* what;
        std::string text;
    };
    // The false leaves out the closing [end]. Two records of 73 lines make the 146 lines of the
    // first case, so only the missing end is wrong there.
    const std::string two = tableText({makeRecord("16C61"), makeRecord("16F84")}, false);
    const Case cases[] = {
        {"146 lines without [end]", two},
        {"100 lines", tableText({makeRecord("16C61")}, false) + lines(27)},
        {"100 lines then [end]", tableText({makeRecord("16C61")}, false) + lines(27) + "[end]\r\n"},
        {"empty file", ""},
        {"a line far too long", std::string(5000, 'x') + "\r\n[end]\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh desktop and folder for each case, so a message or file left by the case before
        // cannot satisfy the checks.
        FakeDesktop desktop;
        TempFolder folder;
        folder.write("picps.ini", c.text);
        DeviceTable table;
        table.GetPICIniFile(folder.file("picps.ini"));
        EXPECT_EQ(desktop.lastMessage(), "ERROR: picps.ini - file corrupt. Please delete it.");
        EXPECT_FALSE(table.usable());
        EXPECT_TRUE(table.names().empty());
        // Nothing may be stored over a file that could not be read.
        EXPECT_FALSE(table.StoreRecord(makeRecord("16C71")).has_value());
        EXPECT_EQ(folder.read("picps.ini"), c.text);
    }
}

TEST(DeviceTableLoad, EmptyTableIsUsableAndLfLinesAreRead)
{
    FakeDesktop desktop;
    TempFolder folder;
    folder.write("picps.ini", "[end]\n");
    DeviceTable table;
    table.GetPICIniFile(folder.file("picps.ini"));
    EXPECT_TRUE(desktop.messages().empty());
    // A loaded file with nothing but [end] is usable, unlike one that had to be created; a first
    // record can be stored in it.
    EXPECT_TRUE(table.usable());
    EXPECT_EQ(table.size(), 0);
}

// The file lists 16F84 before 16c61, and the different ROM sizes show whether each name still
// leads to its own record after sorting.
TEST(DeviceTableLoad, RecordsOutOfOrderAreSortedSoNamesPairWithTheirRecords)
{
    FakeDesktop desktop;
    TempFolder folder;
    ChipRecord f84 = makeRecord("16F84");
    f84.lines[ChipRecord::kRomWords] = "1024";
    ChipRecord c61 = makeRecord("16c61");
    c61.lines[ChipRecord::kRomWords] = "512";
    folder.write("picps.ini", tableText({f84, c61}));
    DeviceTable table;
    table.GetPICIniFile(folder.file("picps.ini"));
    ASSERT_EQ(table.names(), (std::vector<std::string>{"16c61", "16F84"}));
    EXPECT_EQ(table.record(0).romWords(), 512);
    EXPECT_EQ(table.record(1).romWords(), 1024);

    // A store by name replaces the record of that name, not the one that stood at its place in the file.
    f84.lines[ChipRecord::kRomWords] = "2048";
    // The result is the record's place in the sorted table, 1, although it stood first in the
    // file.
    ASSERT_EQ(table.StoreRecord(f84), 1);
    // A second table reads the file back, so the checks see what was written and not what the
    // first table has in memory.
    DeviceTable again;
    again.GetPICIniFile(folder.file("picps.ini"));
    // The name is found in upper case although the file has it as 16c61: the search ignores case.
    EXPECT_EQ(again.record(again.find("16C61").value()).romWords(), 512);
    EXPECT_EQ(again.record(again.find("16F84").value()).romWords(), 2048);
}

// StoreRecord returns the record's place. 16C71 sorts between the other two and gets 1, which
// moves 16F84 from 1 to 2.
TEST(DeviceTableStore, NewNameAtItsSortedPlaceKnownNameInPlace)
{
    FakeDesktop desktop;
    TempFolder folder;
    folder.write("picps.ini", tableText({makeRecord("16C61"), makeRecord("16F84")}));
    DeviceTable table;
    table.GetPICIniFile(folder.file("picps.ini"));

    const ChipRecord c71 = makeRecord("16C71");
    EXPECT_EQ(table.StoreRecord(c71), 1);
    EXPECT_EQ(folder.read("picps.ini"), tableText({makeRecord("16C61"), c71, makeRecord("16F84")}));

    ChipRecord changed = makeRecord("16F84");
    changed.lines[ChipRecord::kEepromBytes] = "128";
    EXPECT_EQ(table.StoreRecord(changed), 2);
    // Storing a known name replaces its record, so the count stays at 3.
    EXPECT_EQ(table.size(), 3);
    EXPECT_EQ(folder.read("picps.ini"), tableText({makeRecord("16C61"), c71, changed}));
}

// Both changes are tried against a path that cannot be written, and the names in memory must still
// match the last good file after each.
TEST(DeviceTableStore, FailedWriteKeepsTheTableAsItWas)
{
    FakeDesktop desktop;
    TempFolder folder;
    folder.write("picps.ini", tableText({makeRecord("16F84")}));
    DeviceTable table;
    table.GetPICIniFile(folder.file("picps.ini"));
    // A folder in the file's place: the new table cannot be renamed over it.
    std::filesystem::remove(folder.file("picps.ini"));
    std::filesystem::create_directory(folder.file("picps.ini"));
    // A file inside keeps the folder from being deleted as an empty one would be, so it stays in
    // the way.
    folder.write("picps.ini/keep", "x");

    EXPECT_FALSE(table.StoreRecord(makeRecord("16C71")).has_value());
    EXPECT_NE(desktop.lastMessage().find("Cannot write"), std::string::npos);
    EXPECT_EQ(table.names(), std::vector<std::string>{"16F84"});
    // The deletion is confirmed, so its failure comes from the write and not from a refused
    // question.
    desktop.answerNext(platform::Answer::Yes);
    EXPECT_FALSE(table.DeleteRecord(0));
    EXPECT_EQ(table.names(), std::vector<std::string>{"16F84"});
}

TEST(DeviceTableDelete, AsksRefusesReservedAndEmptiesTheTable)
{
    FakeDesktop desktop;
    TempFolder folder;
    folder.write("picps.ini", tableText({makeRecord("16F84"), makeRecord("16F84ICP")}));
    DeviceTable table;
    table.GetPICIniFile(folder.file("picps.ini"));

    // Place 1 holds 16F84ICP. The last message is the refusal, and no answer has been queued for a
    // question.
    EXPECT_FALSE(table.DeleteRecord(1));
    EXPECT_EQ(desktop.lastMessage(), "This chip is reserved for the In Circuit Programming Module.");
    EXPECT_EQ(table.size(), 2);

    // Answering No must leave the record in place; the Yes further down repeats the same call and
    // removes it.
    desktop.answerNext(platform::Answer::No);
    EXPECT_FALSE(table.DeleteRecord(0));
    EXPECT_EQ(desktop.lastMessage(), "Do you really want to delete data record  [16F84]?");
    EXPECT_EQ(desktop.messages().back().type, platform::MessageType::Confirmation);
    EXPECT_EQ(desktop.messages().back().buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(table.size(), 2);

    desktop.answerNext(platform::Answer::Yes);
    EXPECT_TRUE(table.DeleteRecord(0));
    EXPECT_EQ(folder.read("picps.ini"), tableText({makeRecord("16F84ICP")}));
    EXPECT_TRUE(table.usable());
}

// Emptying the table leaves a file of [end] alone, and the table becomes unusable in memory,
// though a file with that same text loads as usable.
TEST(DeviceTableDelete, DeletingTheOnlyRecordLeavesEnd)
{
    FakeDesktop desktop;
    TempFolder folder;
    folder.write("picps.ini", tableText({makeRecord("16F84")}));
    DeviceTable table;
    table.GetPICIniFile(folder.file("picps.ini"));
    desktop.answerNext(platform::Answer::Yes);
    EXPECT_TRUE(table.DeleteRecord(0));
    EXPECT_EQ(folder.read("picps.ini"), "[end]\r\n");
    EXPECT_FALSE(table.usable());
}

// The built-in records live in memory only. While they are shown nothing may be stored, or they
// would end up in the device file; loading the file again brings its own records back.
TEST(SerialEeproms, BuiltInRecordsReplaceTheTableUntilTheFileIsReloaded)
{
    FakeDesktop desktop;
    TempFolder folder;
    folder.write("picps.ini", tableText({makeRecord("16F84")}));
    DeviceTable table;
    table.GetPICIniFile(folder.file("picps.ini"));
    table.useSerialEeproms();
    EXPECT_EQ(table.names(), (std::vector<std::string>{"24C01", "24C02", "24C04", "93C56", "93C66"}));
    EXPECT_FALSE(table.lastLineIsEnd());
    // Five records of 73 lines, 365 in all, with no [end] line after them.
    EXPECT_EQ(table.lines().size(), 5u * 73u);
    // 93C56 is the fourth entry: its record starts at line 219.
    EXPECT_EQ(table.find("93C56").value() * ChipRecord::kLines, 219);
    // Place 2 is 24C04, the last two-wire part, and place 3 is 93C56, the first of the others.
    EXPECT_FALSE(kivoburner::isTwoWireEeprom(3));
    EXPECT_TRUE(kivoburner::isTwoWireEeprom(2));
    const int sizes[] = {64, 256, 512, 256, 512};
    for (int i = 0; i < 5; ++i) {
        const ChipRecord& record = table.record(i);
        EXPECT_EQ(record.eepromBytes(), sizes[i]);
        EXPECT_EQ(record.mode(), 2);
        // With no ROM words, these records have only data bytes to program.
        EXPECT_EQ(record.romWords(), 0);
        EXPECT_EQ(record.factor(), -1);
        EXPECT_FALSE(record.hasCalibration());
    }
    // The refused store must also leave the file untouched, which the next check confirms.
    EXPECT_FALSE(table.StoreRecord(makeRecord("16C71")).has_value());
    EXPECT_EQ(folder.read("picps.ini"), tableText({makeRecord("16F84")}));

    table.GetPICIniFile(folder.file("picps.ini"));
    EXPECT_EQ(table.names(), std::vector<std::string>{"16F84"});
    EXPECT_TRUE(table.lastLineIsEnd());
}

TEST(ShippedTable, HoldsTheDevicesWithTheirDataSheetSizes)
{
    FakeDesktop desktop;
    DeviceTable table;
    table.GetPICIniFile(kivoburner::testing::shippedTable());
    // Stops here if loading raised any message, since every later check would then fail for that
    // one reason.
    ASSERT_TRUE(desktop.messages().empty());
    ASSERT_TRUE(table.usable());
    struct Case {
        const char* name;
        // The pins field is an index and not a pin count: 0 for the 12C parts, 1 to 3 for the
        // others in the list.
        int mode, rom, eeprom, pins;
        bool calibration;
    };
    const Case cases[] = {
        {"16F84", 1, 1024, 64, 1, false}, {"16F84A", 1, 1024, 64, 1, false},  {"16F83", 1, 512, 64, 1, false},
        {"16C84", 1, 1024, 64, 1, false}, {"16F627", 1, 1024, 128, 1, false}, {"16F628", 1, 2048, 128, 1, false},
        {"16C54", 4, 512, 0, 1, false},   {"16C55", 4, 512, 0, 2, false},     {"16C56", 4, 1024, 0, 1, false},
        {"16C57", 4, 2048, 0, 2, false},  {"16C58", 4, 2048, 0, 1, false},    {"12C508", 3, 512, 0, 0, true},
        {"12C509", 3, 1024, 0, 0, true},  {"16C71", 0, 1024, 0, 1, false},    {"16C74", 0, 4096, 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto index = table.find(c.name);
        // An assertion rather than an expectation, because the next line dereferences the index.
        ASSERT_TRUE(index.has_value());
        const ChipRecord& record = table.record(*index);
        EXPECT_EQ(record.mode(), c.mode);
        EXPECT_EQ(record.romWords(), c.rom);
        EXPECT_EQ(record.eepromBytes(), c.eeprom);
        EXPECT_EQ(record.pinsIndex(), c.pins);
        EXPECT_EQ(record.hasCalibration(), c.calibration);
        // Limits on the table's text: device names have at most 8 characters, and the names of all
        // 16 fuse bits at most 6.
        EXPECT_LE(record.name().size(), 8u);
        for (int bit = 0; bit < 16; ++bit) {
            EXPECT_LE(record.fuseName(bit).size(), 6u);
        }
    }
    // The file is in the order the name lists keep.
    const auto names = table.names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), DeviceTable::nameBefore));
}

// A bad number does not make a record unreadable: ROM words fall back to 0 and the mode to 1. An
// icon's folder part is dropped, so the name cannot lead outside the folder it is looked up in.
TEST(ChipRecordFields, BadNumbersReadAsFallbacksAndIconNamesAsBaseNames)
{
    ChipRecord record = makeRecord("X");
    record.lines[ChipRecord::kRomWords] = "lots";
    record.lines[ChipRecord::kMode] = "";
    kivoburner::testing::setIcon(record, 0, 2, "../../etc/wdte.bmp");
    // Backslashes separate folders as well, whatever platform the test runs on.
    kivoburner::testing::setIcon(record, 1, 3, "C:\\pics\\pwrte.bmp");
    // A bare ".." has no file name left in it and gives an empty one.
    kivoburner::testing::setIcon(record, 2, 4, "..");
    EXPECT_EQ(record.romWords(), 0);
    EXPECT_EQ(record.mode(), 1);
    EXPECT_EQ(record.iconSlot(0).file, "wdte.bmp");
    EXPECT_EQ(record.iconSlot(1).file, "pwrte.bmp");
    EXPECT_EQ(record.iconSlot(2).file, "");
}

// A folder stands where the file should be, so the path exists but cannot be read. That must not
// be taken for a missing file, which would be created anew.
TEST(DeviceTableLoad, ATableThatCannotBeReadIsNeverReplaced)
{
    FakeDesktop desktop;
    TempFolder folder;
    std::filesystem::create_directory(folder.file("picps.ini"));
    DeviceTable table;
    table.GetPICIniFile(folder.file("picps.ini"));
    EXPECT_NE(desktop.lastMessage().find("picps.ini"), std::string::npos);
    EXPECT_NE(desktop.lastMessage(), "Created new PICPS.INI file.");
    EXPECT_FALSE(table.usable());
    // Storing is refused after a failed load, as a table that was never read must not overwrite
    // what is there.
    EXPECT_FALSE(table.StoreRecord(makeRecord("16C71")).has_value());
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("picps.ini")));
}
