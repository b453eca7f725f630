/*
 * Checks how a device record turns into a fuse word and its icons, and how changing an icon writes
 * back into the word. Most fuse tests build a record, pass it through chosen() and then call
 * DrawIconText with an icon slot, comparing captions, kinds and the fuse string. That string has
 * sixteen characters with bit 15 first, so bit n stands at index 15 - n. The remaining tests cover
 * the parity bits, the device header text, the progress bar length and the text rows of a blank
 * image.
 */
#include "TestRecords.h"

#include "programmer/core/FuseModel.h"
#include "programmer/core/HexDigits.h"
#include "programmer/core/HexLoader.h"
#include "programmer/core/Parity.h"
#include "programmer/core/ProgrammingData.h"

#include "platform/testing/FakeDesktop.h"

#include <gtest/gtest.h>

using kivoburner::ChipRecord;
using kivoburner::FuseModel;
using kivoburner::testing::makeRecord;
using kivoburner::testing::setBitTest;
using kivoburner::testing::setIcon;
using Kind = FuseModel::IconKind;

namespace {

// CP1 and CP0 each at two positions, as the 16F62x keep them; FOSC1/FOSC0; WDTE at bit 2 on when 1.
ChipRecord twoPairDevice()
{
    // The names run from bit 15 down to bit 0, which puts CP1 at bits 13 and 11, CP0 at bits 12
    // and 10, PWRTE at bit 3 and WDTE at bit 2. A name of "0" or "1" is a bit fixed at that value.
    ChipRecord record = makeRecord("16F628", {"0", "0", "CP1", "CP0", "CP1", "CP0", "1", "1", "1", "1", "1", "1",
                                              "PWRTE", "WDTE", "FOSC1", "FOSC0"});
    // Numbered names let a caption show directly which setting the model has picked.
    for (int setting = 0; setting < 4; ++setting) {
        record.lines[static_cast<std::size_t>(ChipRecord::kCpNames + setting)] = "C" + std::to_string(setting);
        record.lines[static_cast<std::size_t>(ChipRecord::kOscNames + setting)] = "O" + std::to_string(setting);
    }
    setBitTest(record, 0, 2, true);
    setIcon(record, 0, 12, "code.bmp");
    setIcon(record, 1, 0, "osc.bmp");
    setIcon(record, 2, 2, "wdte.bmp");
    setIcon(record, 3, 3, "pwrte.bmp");
    return record;
}

// Takes a fresh model through the calls that must come before its icons can be read: select,
// redraw, then update. The check is an EXPECT because a fatal gtest assertion cannot stand in a
// function that returns a value.
FuseModel chosen(const ChipRecord& record)
{
    FuseModel fuses;
    fuses.selectDevice(record, false);
    fuses.RedrawProgrammerSettings();
    EXPECT_TRUE(fuses.UpdateNewFuseData());
    return fuses;
}

// The parity calculation rewrites its argument in place, so it works on a copy; a string whose
// parity bits are already right comes back unchanged.
bool parityHolds(const std::string& fuses)
{
    std::string work = fuses;
    kivoburner::CalculateCheckSumForPOPE(work);
    return work == fuses;
}

} // namespace

TEST(Fuses, ChoosingADeviceSetsCountsLayoutAndFixedBits)
{
    // Bits that are not fixed begin at 1, so both two-bit fields read 3, the highest of their four
    // settings.
    const FuseModel fuses = chosen(twoPairDevice());
    EXPECT_EQ(fuses.FuseString(), "0011111111111111");
    EXPECT_EQ(fuses.codeProtectCount(), 4);
    EXPECT_EQ(fuses.codeProtectOption(), 3);
    EXPECT_EQ(fuses.oscCount(), 4);
    EXPECT_EQ(fuses.oscOption(), 3);
    EXPECT_EQ(fuses.icon(0).kind, Kind::CodeProtect);
    EXPECT_EQ(fuses.icon(0).caption, "C3");
    EXPECT_EQ(fuses.icon(1).caption, "O3");
    EXPECT_EQ(fuses.icon(2).kind, Kind::On);  // WDTE 1, on when 1
    EXPECT_EQ(fuses.icon(3).kind, Kind::Off); // PWRTE 1, no bit-test slot: on when 0
    EXPECT_EQ(fuses.icon(4).kind, Kind::None);
}

TEST(Fuses, CodeProtectCyclesDownAndWritesEveryPosition)
{
    FuseModel fuses = chosen(twoPairDevice());
    // CP1 is the high bit of the setting and CP0 the low one, and each pair is written alike.
    // Setting 2 is 1 0, so bits 13 to 10 become 1010; setting 1 gives 0101, setting 0 gives 0000,
    // and the next step wraps to 3.
    const char* expected[] = {"0010101111111111", "0001011111111111", "0000001111111111", "0011111111111111"};
    const int options[] = {2, 1, 0, 3};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(fuses.DrawIconText(0));
        EXPECT_EQ(fuses.codeProtectOption(), options[i]);
        EXPECT_EQ(fuses.FuseString(), expected[i]);
        EXPECT_EQ(fuses.icon(0).caption, "C" + std::to_string(options[i]));
    }
}

TEST(Fuses, TwoSettingCodeProtectAlternatesAndOscillatorWraps)
{
    // One name at ten positions, bits 13 to 4, makes a single-bit setting with two values. Turning
    // protection on clears all ten and leaves 000F; turning it off gives 3FFF again.
    ChipRecord record = makeRecord("16F84", {"0", "0", "CP0", "CP0", "CP0", "CP0", "CP0", "CP0", "CP0", "CP0", "CP0",
                                             "CP0", "PWRTE", "WDTE", "FOSC1", "FOSC0"});
    record.lines[ChipRecord::kCpNames] = "ON";
    record.lines[ChipRecord::kCpNames + 1] = "OFF";
    setIcon(record, 0, 4, "code.bmp");
    setIcon(record, 1, 0, "osc.bmp");
    FuseModel fuses = chosen(record);
    EXPECT_EQ(fuses.icon(0).caption, "OFF");
    fuses.DrawIconText(0);
    EXPECT_EQ(fuses.icon(0).caption, "ON");
    EXPECT_EQ(fuses.value(), 0x000F);
    fuses.DrawIconText(0);
    EXPECT_EQ(fuses.icon(0).caption, "OFF");
    EXPECT_EQ(fuses.value(), 0x3FFF);
    // The oscillator setting is the two lowest bits of the word, so the masked value must equal
    // the option at each step, including the wrap from 0 to 3.
    for (int expected : {2, 1, 0, 3}) {
        fuses.DrawIconText(1);
        EXPECT_EQ(fuses.oscOption(), expected);
        EXPECT_EQ(fuses.value() & 3, expected);
    }
}

TEST(Fuses, DisagreeingCodeProtectIsReplacedByAllOnesOnLoad)
{
    platform::testing::FakeDesktop desktop;
    const ChipRecord record = twoPairDevice();
    FuseModel fuses = chosen(record);
    kivoburner::ProgramImage image;
    // The configuration word has word address 2007h, which is byte address 400Eh in the file. Its
    // low byte comes first, so the data FF3B stands for 3BFF.
    auto configRecord = [](const std::string& text) { return ":" + text + kivoburner::CheckSum(text); };
    // 3BFF: the two CP0 positions (bits 12 and 10) differ.
    kivoburner::CreateHexFile({configRecord("02400E00FF3B"), ":00000001FF"}, image, fuses, &record, false);
    EXPECT_EQ(fuses.FuseString(), "0011111111111111");
    // 2BFF: both CP0 positions 0, both CP1 positions 1.
    kivoburner::CreateHexFile({configRecord("02400E00FF2B"), ":00000001FF"}, image, fuses, &record, false);
    // 2BFF has 1010 in bits 13 to 10. Both pairs agree on CP1 = 1 and CP0 = 0, so the word is
    // taken as it is and gives setting 2.
    EXPECT_EQ(fuses.FuseString(), "0010101111111111");
    EXPECT_EQ(fuses.codeProtectOption(), 2);
}

TEST(Fuses, FunctionIconsFollowTheirBitTestFlags)
{
    struct Case {
        const char* what;
        int slotFlag; // -1 no bit-test slot, 0 "False", 1 "True"
        char bit2;
        Kind shown;
    };
    // The flag names the bit value that means on. Without a slot the bit behaves as with "False":
    // a 1 shows as off.
    const Case cases[] = {
        {"True, bit 1", 1, '1', Kind::On},  {"True, bit 0", 1, '0', Kind::Off},     {"False, bit 1", 0, '1', Kind::Off},
        {"False, bit 0", 0, '0', Kind::On}, {"no slot, bit 1", -1, '1', Kind::Off},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChipRecord record = makeRecord("X", std::vector<std::string>(16, "F"));
        if (c.slotFlag >= 0) {
            setBitTest(record, 0, 2, c.slotFlag == 1);
        }
        setIcon(record, 0, 2, "wdte.bmp");
        FuseModel fuses = chosen(record);
        // FFFB is all ones with bit 2 alone cleared. The update that follows brings the icons in
        // line with the value set here.
        fuses.setValue(c.bit2 == '1' ? 0xFFFF : 0xFFFB);
        ASSERT_TRUE(fuses.UpdateNewFuseData());
        EXPECT_EQ(fuses.icon(2).kind, c.shown);
        const Kind before = fuses.icon(2).kind;
        fuses.DrawIconText(2);
        EXPECT_NE(fuses.icon(2).kind, before);
        // Index 13 of the string is bit 2, which the icon must have flipped whatever its flag
        // says; the flag affects only what is shown.
        EXPECT_EQ(fuses.FuseString()[13], c.bit2 == '1' ? '0' : '1');
    }
}

TEST(Fuses, KnownPicturesTakeFixedSlotsOthersTheFirstFree)
{
    // The pictures are listed out of slot order on purpose. wdte.bmp belongs in slot 2 and osc.bmp
    // in slot 1. lvp.bmp takes slot 0, and cpd.bmp gets slot 3 although osc.bmp, which holds slot
    // 1, comes after it in the record.
    ChipRecord record = makeRecord("X");
    setIcon(record, 0, 2, "wdte.bmp");
    setIcon(record, 1, 7, "lvp.bmp");
    setIcon(record, 2, 8, "cpd.bmp");
    setIcon(record, 3, 0, "osc.bmp");
    const FuseModel fuses = chosen(record);
    EXPECT_EQ(fuses.icon(2).file, "wdte.bmp");
    EXPECT_EQ(fuses.icon(1).file, "osc.bmp");
    EXPECT_EQ(fuses.icon(0).file, "lvp.bmp");
    EXPECT_EQ(fuses.icon(0).bit, 7);
    EXPECT_EQ(fuses.icon(3).file, "cpd.bmp");
    EXPECT_EQ(fuses.icon(4).file, "");
}

TEST(Fuses, ParityBitsHoldAfterEveryChange)
{
    // PO and PE take the two lowest bits here, so the oscillator names move up to bits 3 and 2.
    // Any change to another bit can upset the parity.
    ChipRecord record = makeRecord(
        "14000", {"CP1", "CP0", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "FOSC1", "FOSC0", "PO", "PE"});
    setIcon(record, 0, 0, "code.bmp");
    setIcon(record, 1, 0, "osc.bmp");
    setIcon(record, 2, 13, "wdte.bmp");
    setIcon(record, 3, 9, "pwrte.bmp");
    FuseModel fuses = chosen(record);
    EXPECT_TRUE(parityHolds(fuses.FuseString()));
    // Slots come up more than once, so bits are changed in both directions and from different
    // starting words.
    for (int slot : {0, 1, 2, 3, 0, 2, 1, 3, 3}) {
        fuses.DrawIconText(slot);
        EXPECT_TRUE(parityHolds(fuses.FuseString())) << fuses.FuseString();
    }
    // A program word: PO makes the even positions odd, PE the odd positions even.
    EXPECT_EQ(kivoburner::wordWithParity(0x0000), 0x0002);
    // The word moves up two bits to make room for PO in bit 1 and PE in bit 0. 0001 becomes 0004,
    // whose single one already makes the even positions odd, so neither is set. 0002 becomes 0008:
    // PO is needed for the even positions and PE to pair the one in bit 3, giving 000B.
    EXPECT_EQ(kivoburner::wordWithParity(0x0001), 0x0004);
    EXPECT_EQ(kivoburner::wordWithParity(0x0002), 0x000B);
}

TEST(DeviceHeaderOfRecord, MatchesTheBoardsExample)
{
    ChipRecord record = makeRecord("16F84");
    // The first character is the mode, and the fuse word stands in hex just before the last
    // character: 0011111111111010 is 3FFA.
    EXPECT_EQ(kivoburner::CreateHeader(record, "0011111111111010"), "104000400100E303FFA0");
    // Index 14 is bit 1. A fuse named PO changes the closing digit from 0 to 1.
    record.lines[ChipRecord::kFuseNames + 14] = "PO";
    EXPECT_EQ(kivoburner::CreateHeader(record, "1111111111111010"), "104000400100E30FFFA1");
    record.lines[ChipRecord::kMode] = "3";
    record.lines[ChipRecord::kCalibration] = "yes";
    record.lines[ChipRecord::kFactor] = "1";
    // The same fuse string now goes out as 0FFA, without its top four bits, and the closing digit
    // is 2 although PO is still named.
    EXPECT_EQ(kivoburner::CreateHeader(record, "1111111111111010"), "304000400100T310FFA2");
}

TEST(ProgressBar, ScalesToFiftyAndNeverDividesByZero)
{
    ChipRecord record = makeRecord("16F84");
    EXPECT_EQ(kivoburner::programBarLength(record, 0, 0), 0);
    // The two counts are added and measured against the device's words and bytes together: 1056 of
    // 1088 times fifty is 48.5, cut down to 48.
    EXPECT_EQ(kivoburner::programBarLength(record, 1024, 32), 48);
    EXPECT_EQ(kivoburner::programBarLength(record, 1024, 64), 50);
    record.lines[ChipRecord::kMode] = "2";
    record.lines[ChipRecord::kEepromBytes] = "0";
    EXPECT_EQ(kivoburner::programBarLength(record, 0, 10), 0);
    record.lines[ChipRecord::kMode] = "0";
    record.lines[ChipRecord::kRomWords] = "0";
    EXPECT_EQ(kivoburner::programBarLength(record, 5, 0), 0);
    // Sizes from a hand-edited picps.ini (found by the fuzz target) whose products overflow an int.
    record.lines[ChipRecord::kMode] = "1";
    record.lines[ChipRecord::kRomWords] = "2147483647";
    record.lines[ChipRecord::kEepromBytes] = "2147483647";
    EXPECT_EQ(kivoburner::programBarLength(record, 2147483647, 2147483647), 50);
    // 777778289 times 50 is about 38.9 thousand million, and the two sizes add up to 4294967294.
    // Neither fits a 32-bit int; the quotient is 9.05, so the bar is 9.
    EXPECT_EQ(kivoburner::programBarLength(record, 777778289, 0), 9);
}

TEST(EepromRows, SixtyFourBytesScrollOverElevenRows)
{
    kivoburner::ProgramImage image;
    // Each row holds eight bytes, so row 10 starts at 050h. The 46 characters are five for the
    // address, five for each byte and a closing blank.
    for (int row = 0; row < 11; ++row) {
        EXPECT_EQ(image.eepromRow(row).substr(0, 5), "-" + kivoburner::hexText(8u * row, 3) + ":");
        EXPECT_EQ(image.eepromRow(row).size(), 46u);
    }
    EXPECT_EQ(image.programRow(1), "0008: 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF");
    // Row numbers count eight words each, so row 1024 begins at word 2000h.
    EXPECT_EQ(image.programRow(1024), "2000: 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF");
}
