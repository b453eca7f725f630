/*
 * Checks the rules that a chip record typed into the editor must pass, and how it is turned into a
 * stored record and back. Each test starts from one set of fields known to pass and changes what
 * it is about. CheckNewData reports the first failure as a text and also completes the fields it
 * is given, so it has to run before recordOf when a finished record is wanted. The last test also
 * covers how the number of pins decides the package.
 */
#include "programmer/core/EditorRecord.h"

#include <functional>
#include <gtest/gtest.h>

using kivoburner::CheckNewData;
using kivoburner::EditorFields;

namespace {

// A 14-bit PIC PROM record that passes: CP0 on bit 4, FOSC1/FOSC0 on bits 1 and 0, four oscillator names.
EditorFields good()
{
    // The numbers for mode, pins, package, factor and Vpp are choices, with -1 for none made. The
    // fuses are indexed by bit, unlike the lines of a chip record, which run from bit 15 down.
    EditorFields f;
    f.name = "16C71";
    f.mode = 0;
    f.rom = "1024";
    f.eeprom = "";
    f.pins = 1;
    f.package = 0;
    f.cycles = "25";
    f.extraCycles = "3";
    f.factor = 1;
    f.vpp = 3;
    f.fuses[4] = "CP0";
    f.fuses[3] = "PWRTE";
    f.fuses[2] = "WDTE";
    f.fuses[1] = "FOSC1";
    f.fuses[0] = "FOSC0";
    // The counts must fit the fuses: CP0 alone needs two names, and FOSC1 with FOSC0 needs four.
    f.cp = {"ON", "OFF", "", ""};
    f.osc = {"LP", "XT", "HS", "RC", "", "", "", ""};
    return f;
}

} // namespace

TEST(CheckNewData, EachStepWithItsText)
{
    struct Case {
        const char* what;
        // Spoils one point of a passing record, so that the text returned belongs to that check
        // and not to an earlier one.
        std::function<void(EditorFields&)> change;
        const char* message; // nullptr: accepted
    };
    const Case cases[] = {
        {"accepted", [](EditorFields&) {}, nullptr},
        {"no mode", [](EditorFields& f) { f.mode = -1; }, "Missing Programming Mode"},
        {"no ROM", [](EditorFields& f) { f.rom.clear(); }, "Missing ROM Size"},
        {"ROM 9000", [](EditorFields& f) { f.rom = "9000"; }, "ROM Size is > 8192"},
        {"ROM 255", [](EditorFields& f) { f.rom = "255"; }, "ROM Size is < 256"},
        {"16C5X without EEPROM size", [](EditorFields& f) { f.mode = 4; }, "Missing EEPROM Size"},
        {"EEPROM 513", [](EditorFields& f) { f.eeprom = "513"; }, "EEPROM Size is > 512"},
        {"no pins", [](EditorFields& f) { f.pins = -1; }, "Missing Pins"},
        {"no package", [](EditorFields& f) { f.package = -1; }, "Missing Package"},
        {"no program cycles", [](EditorFields& f) { f.cycles.clear(); }, "Missing Program Cycles"},
        {"zero program cycles", [](EditorFields& f) { f.cycles = "00"; }, "Zero Program Cycles"},
        {"no additional cycles", [](EditorFields& f) { f.extraCycles.clear(); }, "Missing Additional Cycles"},
        {"no factor", [](EditorFields& f) { f.factor = -1; }, "Missing Additional Cycles Factor"},
        {"no Vpp", [](EditorFields& f) { f.vpp = -1; }, "Missing Vpp"},
        {"no CP0", [](EditorFields& f) { f.fuses[4].clear(); }, "Code Protect fuse declaration CP0 is missing"},
        {"CP1 with two names", [](EditorFields& f) { f.fuses[13] = "CP1"; },
         "Code Protect declarations CP00 - CP11 do not match fuse data"},
        {"one CP name", [](EditorFields& f) { f.cp[1].clear(); },
         "Code Protect declarations CP00 - CP01 do not match fuse data"},
        {"FOSC2 without 100-111", [](EditorFields& f) { f.fuses[5] = "FOSC2"; },
         "Oscillator declarations 000 - 111 do not match fuse data"},
        {"FOSC2 without FOSC1",
         [](EditorFields& f) {
             // FOSC1 gives way to another name while FOSC2 and FOSC0 stay, so the gap itself is
             // reported and not the number of oscillator names.
             f.fuses[5] = "FOSC2";
             f.fuses[1] = "X";
         },
         "Oscillator fuse FOSC1 is missing"},
        {"no oscillator", [](EditorFields& f) { f.fuses[1] = f.fuses[0] = "X"; }, "Oscillator fuses are missing"},
        {"FOSC1 alone", [](EditorFields& f) { f.fuses[0] = "X"; }, "Oscillator fuse FOSC0 is missing"},
        {"three oscillator names", [](EditorFields& f) { f.osc[3].clear(); },
         "Oscillator declarations 000 - 011 do not match fuse data"},
        {"two icons on FOSC",
         [](EditorFields& f) {
             // Bits 0 and 1 are FOSC0 and FOSC1, which form one function, so they cannot have an
             // icon each.
             f.icons[0] = {0, "a.bmp"};
             f.icons[1] = {1, "b.bmp"};
         },
         "Duplicated function for icon on FOSC"},
        {"icon on a fixed bit",
         [](EditorFields& f) {
             f.fuses[9] = "1";
             f.icons[0] = {9, "a.bmp"};
         },
         "Icon ascociated with SET 0 or SET 1 fuse"},
        {"bit test on FOSC",
         [](EditorFields& f) {
             f.bitTests[0] = {1, true};
         },
         "Bit Test on FOSC fuse"},
        {"bit test on CP",
         [](EditorFields& f) {
             f.bitTests[0] = {4, true};
         },
         "Bit Test on CP fuse"},
        {"bit test on an empty bit",
         [](EditorFields& f) {
             // Bit 7 has no name in the passing record, and an empty bit is treated like a fixed 0
             // or 1.
             f.bitTests[0] = {7, true};
         },
         "Bit Test ascociated with 0 or 1 fuse"},
        {"PO without the other names",
         [](EditorFields& f) {
             // The oscillator names move to bits 3 and 2, so that those checks still find both and
             // the one for PO is reached.
             f.fuses[1] = "PO";
             f.fuses[3] = "FOSC1";
             f.fuses[2] = "FOSC0";
         },
         "16 bit data was entered with missing data."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, because CheckNewData changes the fields it is given.
        EditorFields f = good();
        c.change(f);
        const auto failure = CheckNewData(f);
        if (!c.message) {
            // The text is read only if the expectation fails, and then there is a failure to take
            // it from.
            EXPECT_FALSE(failure.has_value()) << failure->text;
        } else {
            ASSERT_TRUE(failure.has_value());
            EXPECT_EQ(failure->text, c.message);
        }
    }
}

TEST(CheckNewData, CompletesTheFieldsItChecks)
{
    EditorFields f = good();
    // The leading zero is dropped; the size is decimal, and 400 lies within the limits of 256 and
    // 8192.
    f.rom = "0400";
    ASSERT_FALSE(CheckNewData(f).has_value());
    EXPECT_EQ(f.rom, "400");
    EXPECT_EQ(f.eeprom, "0"); // PIC PROM without an EEPROM size
    // Empty bits are filled in: 5 to 13 become 1, and 14 and 15 lie outside the 14-bit word and
    // become 0.
    for (int bit = 5; bit <= 13; ++bit) {
        EXPECT_EQ(f.fuses[static_cast<std::size_t>(bit)], "1") << bit;
    }
    EXPECT_EQ(f.fuses[14], "0");
    EXPECT_EQ(f.fuses[15], "0");

    EditorFields eeprom = good();
    eeprom.mode = 1;
    eeprom.eeprom = "64";
    // Mode 1 accepts these counts but replaces them with fixed ones and clears the factor.
    eeprom.cycles = "7";
    eeprom.extraCycles = "9";
    ASSERT_FALSE(CheckNewData(eeprom).has_value());
    EXPECT_EQ(eeprom.cycles, "1");
    EXPECT_EQ(eeprom.extraCycles, "0");
    EXPECT_EQ(eeprom.factor, -1);

    EditorFields twelve = good();
    // With 12 bits the fixed zeros begin at bit 12.
    twelve.mode = 3;
    ASSERT_FALSE(CheckNewData(twelve).has_value());
    EXPECT_EQ(twelve.fuses[12], "0");
    EXPECT_EQ(twelve.fuses[13], "0");

    EditorFields parity = good();
    parity.fuses[1] = "PO";
    // The result is not checked, as this is about the completion alone: PO on bit 1 puts PE on bit
    // 0, in place of FOSC0.
    CheckNewData(parity);
    EXPECT_EQ(parity.fuses[0], "PE");
}

TEST(EditorRecord, RecordRoundTripAndPackageRules)
{
    EditorFields f = good();
    ASSERT_FALSE(CheckNewData(f).has_value());
    const kivoburner::ChipRecord record = kivoburner::recordOf(f);
    EXPECT_EQ(record.romWords(), 1024);
    EXPECT_EQ(record.fuseName(4), "CP0");
    // Comparing all lines after record, fields and record again shows that neither conversion
    // loses or alters one.
    EXPECT_EQ(kivoburner::recordOf(kivoburner::fieldsOf(record)).lines, record.lines);
    // Pins choice 3 turns package 0 into 1 and choice 0 turns package 1 into 0, while choice 2
    // keeps the package it is given.
    EXPECT_EQ(kivoburner::packageForPins(3, 0), 1);
    EXPECT_EQ(kivoburner::packageForPins(0, 1), 0);
    EXPECT_EQ(kivoburner::packageForPins(2, 1), 1);
    EXPECT_EQ(kivoburner::packageForPins(2, 0), 0);
}
