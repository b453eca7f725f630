/*
 * Drives the EnterData dialog as a user would, with no window: a test opens it on a register row,
 * types or pastes text, changes the radix, then accepts or cancels. Results are read back from
 * three places: stored values from the register file, messages, beeps and sounds from a
 * FakeDesktop, and notifications from a listener that records them. The dialog keeps its mode and
 * the registers keep their values from one opening to the next, so the order of steps inside a
 * test matters. The last two tests build their own objects, to join the dialog to a Port A module
 * and to a chip that executes code.
 */
#include "sim/core/EnterData.h"
#include "platform/testing/FakeDesktop.h"
#include "sim/core/ModulePortA.h"
#include "sim/tests/core/ModuleTestProgram.h"

#include <gtest/gtest.h>

using namespace kivosim;
using platform::testing::FakeDesktop;

namespace {

// Stores callbacks as lists or counters, so a test can tell one notification from two as well as
// from none. soundWanted works the other way round: it is the answer handed to the dialog when it
// asks whether a page change may be heard.
struct RecordingListener final : EnterDataListener {
    void registerWritten(int row, const std::string& text) override { written.emplace_back(row, text); }
    void labelChanged(int row, const std::string& name) override { labels.emplace_back(row, name); }
    void prescalerCleared() override { ++prescalerClears; }
    void optionWritten() override { ++optionWrites; }
    void showRamPage(int page) override { pages.push_back(page); }
    bool pageSoundWanted() const override { return soundWanted; }
    void dialogClosed(bool accepted) override { closed.push_back(accepted); }

    std::vector<std::pair<int, std::string>> written;
    std::vector<std::pair<int, std::string>> labels;
    int prescalerClears = 0;
    int optionWrites = 0;
    std::vector<int> pages;
    bool soundWanted = true;
    std::vector<bool> closed;
};

class EnterDataTest : public ::testing::Test {
protected:
    EnterDataTest()
    {
        registers.SetRAMatClear();
        dialog.setListener(&listener);
    }

    // Opens the dialog on a row and types a value in a radix, as the user would.
    void enter(int row, int radix, const std::string& text)
    {
        // An ASSERT in a helper returns from the helper only. If the dialog does not open, the
        // failure is recorded and the calling test still goes on.
        ASSERT_TRUE(dialog.openFor(row));
        // The radix has to be set before the text, because editText checks the characters against
        // the radix in force: "7F" would be refused while decimal is chosen.
        dialog.changeRadix(radix);
        ASSERT_TRUE(dialog.editText(text));
    }

    // Declaration order matters here. The dialog is built from registers and labels, so both come
    // before it, and since members are destroyed in reverse order it goes before them and before
    // the listener whose address it was given.
    FakeDesktop desktop;
    RegisterFile registers;
    RegisterLabels labels;
    RecordingListener listener;
    EnterData dialog{registers, labels};
};

TEST_F(EnterDataTest, ConversionsAndLimits)
{
    struct Case {
        int from;
        const char* typed;
        int to; // 0: only the entry check
        const char* shown;
    };
    // The limit is one byte: 300 becomes 255, and on the way to binary 11111111. The width of the
    // result follows the radix: two digits in hex, eight in binary, no leading zeros in decimal.
    // An empty entry counts as 0.
    const Case cases[] = {
        {Radix::Decimal, "300", 0, "255"},
        {Radix::Decimal, "007", 0, "7"},
        {Radix::Decimal, "", 0, "0"},
        {Radix::Hex, "f", 0, "0F"},
        {Radix::Binary, "1", 0, "00000001"},
        {Radix::Decimal, "10", Radix::Hex, "0A"},
        {Radix::Hex, "0A", Radix::Binary, "00001010"},
        {Radix::Binary, "1", Radix::Decimal, "1"},
        {Radix::Decimal, "300", Radix::Binary, "11111111"},
        {Radix::Binary, "11111111", Radix::Hex, "FF"},
        {Radix::Hex, "", Radix::Decimal, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " to radix " + std::to_string(c.to));
        enter(Row::ofAddress(0x20), c.from, c.typed);
        if (c.to == 0) {
            // This check rewrites the entry in its own radix, while a change of radix below
            // applies the same limit and converts as well.
            dialog.DataValueCheck();
        } else {
            dialog.changeRadix(c.to);
            EXPECT_EQ(dialog.radix(), c.to);
        }
        EXPECT_EQ(dialog.entry(), c.shown);
        // Cancelling ends the case without a store, so the next one opens the dialog afresh on an
        // unchanged register.
        dialog.CanButClick();
    }
    // Cutting a value down to 255 is silent. Only characters that are no digits of the radix bring
    // a message.
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(EnterDataTest, ThreeHundredStoresTwoFiftyFive)
{
    enter(Row::ofAddress(0x20), Radix::Decimal, "300");
    EXPECT_TRUE(dialog.OkButtClick());
    EXPECT_EQ(registers.value(Row::ofAddress(0x20)), 255);
    // 0xA0 is 0x20 with the bank bit 0x80 added. A general register is seen in both banks, so one
    // store must show at both rows.
    EXPECT_EQ(registers.value(Row::ofAddress(0xA0)), 255);
    EXPECT_EQ(dialog.caption(), "RAM Data");
}

TEST_F(EnterDataTest, EntryLengthFollowsTheRadix)
{
    // The row opens in decimal, where three characters are enough for 255. Hex needs two for FF
    // and binary eight for 11111111. A label may have ten, and as it is no number the radix choice
    // is disabled.
    ASSERT_TRUE(dialog.openFor(Row::ofAddress(0x20)));
    EXPECT_EQ(dialog.maxLength(), 3);
    dialog.HexRBClick();
    EXPECT_EQ(dialog.maxLength(), 2);
    dialog.BinRBClick();
    EXPECT_EQ(dialog.maxLength(), 8);
    dialog.TexRBClick();
    EXPECT_EQ(dialog.maxLength(), 10);
    EXPECT_FALSE(dialog.radixEnabled());
}

TEST_F(EnterDataTest, KeyFilterByRadix)
{
    struct Case {
        int radix;
        char key;
        bool passes;
        const char* message;
    };
    // Backspace and Enter have to pass although they are no digits, or an entry could be neither
    // corrected nor confirmed from the keyboard. A space gets no such exception. Hex takes letters
    // of both cases.
    const Case cases[] = {
        {Radix::Decimal, '7', true, ""},
        {Radix::Decimal, '\b', true, ""},
        {Radix::Decimal, '\r', true, ""},
        {Radix::Decimal, 'A', false, "Use 0..9 only!"},
        {Radix::Hex, 'c', true, ""},
        {Radix::Hex, 'F', true, ""},
        {Radix::Hex, 'G', false, "Use Hex Numbers only!"},
        {Radix::Binary, '1', true, ""},
        {Radix::Binary, '2', false, "Use Binary Numbers only!"},
        {Radix::Binary, ' ', false, "Use Binary Numbers only!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("key ") + c.key);
        // The log is emptied for each case, since the checks below expect exactly one message and
        // one beep from a refused key.
        desktop.clear();
        enter(Row::ofAddress(0x20), c.radix, "");
        EXPECT_EQ(dialog.Edit1KeyPress(c.key), c.passes);
        if (c.passes) {
            EXPECT_TRUE(desktop.messages().empty());
        } else {
            ASSERT_EQ(desktop.messages().size(), 1u);
            EXPECT_EQ(desktop.lastMessage(), c.message);
            EXPECT_EQ(desktop.messages().back().type, platform::MessageType::Information);
            ASSERT_EQ(desktop.beeps().size(), 1u);
            EXPECT_EQ(desktop.beeps().back(), platform::BeepKind::Information);
        }
        dialog.CanButClick();
    }
}

TEST_F(EnterDataTest, LabelModeLetsEveryKeyPass)
{
    ASSERT_TRUE(dialog.openFor(Row::ofAddress(0x20)));
    // In label mode the digit filter is off: 'x' and the space in "count 1" would both be refused
    // in decimal.
    dialog.SetTextMode();
    EXPECT_TRUE(dialog.Edit1KeyPress('x'));
    EXPECT_TRUE(dialog.editText("count 1"));
    EXPECT_EQ(dialog.entry(), "count 1");
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(EnterDataTest, PastedTextThatIsNoNumberIsRefusedInPlace)
{
    struct Case {
        int radix;
        const char* pasted;
        const char* message;
    };
    // One wrong character condemns the whole text, wherever it stands: "0102" is not cut to "010".
    // A minus sign is no digit either, so negative numbers cannot be entered.
    const Case cases[] = {
        {Radix::Decimal, "1x", "Use 0..9 only!"},
        {Radix::Decimal, "-5", "Use 0..9 only!"},
        {Radix::Hex, "0x", "Use Hex Numbers only!"},
        {Radix::Binary, "0102", "Use Binary Numbers only!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        desktop.clear();
        // "1" is valid in all three radixes and means 1 in each, so one expected value serves
        // every case when the kept entry is stored.
        enter(Row::ofAddress(0x20), c.radix, "1");
        EXPECT_FALSE(dialog.editText(c.pasted));
        EXPECT_EQ(dialog.entry(), "1");
        EXPECT_EQ(desktop.lastMessage(), c.message);
        // The entry kept is still a number: accepting it stores it.
        EXPECT_TRUE(dialog.OkButtClick());
        EXPECT_EQ(registers.value(Row::ofAddress(0x20)), 1);
    }
}

TEST_F(EnterDataTest, AnEntryThatIsNoNumberNeverReachesAConversion)
{
    ASSERT_TRUE(dialog.openFor(Row::ofAddress(0x20)));
    const std::uint8_t before = registers.value(Row::ofAddress(0x20));
    // setEntry puts the text in place without the check editText makes, which lets the test reach
    // the later checks in the radix change and in OK.
    dialog.setEntry("1?");
    dialog.HexRBClick();
    // The conversion is refused as a whole: the dialog stays in decimal and does not end up in hex
    // with a decimal entry.
    EXPECT_EQ(dialog.radix(), Radix::Decimal);
    EXPECT_EQ(desktop.lastMessage(), "Use 0..9 only!");
    EXPECT_FALSE(dialog.OkButtClick());
    EXPECT_EQ(registers.value(Row::ofAddress(0x20)), before);
    // No dialogClosed call of either kind has come, so a refused OK is not reported as a close.
    EXPECT_TRUE(listener.closed.empty());
}

TEST_F(EnterDataTest, CancelWritesNothing)
{
    registers.setValueOnly(Row::ofAddress(0x30), 42);
    enter(Row::ofAddress(0x30), Radix::Hex, "7F");
    dialog.CanButClick();
    EXPECT_EQ(registers.value(Row::ofAddress(0x30)), 42);
    // The radix picked in the dialog belongs to the row only after OK. Cancel drops it together
    // with the value.
    EXPECT_EQ(labels.radix(Row::ofAddress(0x30)), Radix::Decimal);
    EXPECT_TRUE(listener.written.empty());
    EXPECT_EQ(listener.closed, std::vector<bool>{false});
    EXPECT_EQ(dialog.caption(), "RAM Data");
}

TEST_F(EnterDataTest, ValueWrittenInARadixShowsInBothBanksInThatRadix)
{
    enter(Row::ofAddress(0x0C), Radix::Hex, "3C");
    ASSERT_TRUE(dialog.OkButtClick());
    EXPECT_EQ(registers.value(Row::ofAddress(0x8C)), 0x3C);
    EXPECT_EQ(labels.valueText(registers, Row::ofAddress(0x0C)), "3C");
    EXPECT_EQ(labels.valueText(registers, Row::ofAddress(0x8C)), "3C");
    EXPECT_FALSE(registers.stored(Row::ofAddress(0x0C))); // no store to show in black
    // Two rows now show the new value, but the listener is told once, with the row the dialog was
    // opened on.
    ASSERT_EQ(listener.written.size(), 1u);
    EXPECT_EQ(listener.written[0], std::make_pair(Row::ofAddress(0x0C), std::string("3C")));
    EXPECT_EQ(listener.closed, std::vector<bool>{true});
}

TEST_F(EnterDataTest, StatusWriteKeepsToAndPd)
{
    // The mask 0xE7 leaves out bits 3 and 4, which a write must not change. Starting from 0x10,
    // writing FF gives 0xE7 | 0x10 = 0xF7, and writing 0 then gives 0x10 again. The three start
    // values have both bits set, both clear, and only one set.
    for (std::uint8_t before : {std::uint8_t{0x18}, std::uint8_t{0x00}, std::uint8_t{0x10}}) {
        SCOPED_TRACE(int(before));
        registers.setValueOnly(Row::STATUS, before);
        enter(Row::STATUS1, Radix::Hex, "FF");
        ASSERT_TRUE(dialog.OkButtClick());
        EXPECT_EQ(registers.value(Row::STATUS), (0xFF & 0xE7) | before);
        EXPECT_EQ(registers.value(Row::STATUS1), registers.value(Row::STATUS));
        enter(Row::STATUS, Radix::Decimal, "0");
        ASSERT_TRUE(dialog.OkButtClick());
        EXPECT_EQ(registers.value(Row::STATUS), before);
    }
}

TEST_F(EnterDataTest, PageSoundPlaysOnceOnAnRp0Change)
{
    desktop.setWaveOutputs(1);
    registers.setValueOnly(Row::STATUS, 0x18);
    // Going from 0x18 to 0x38 changes bit 5, so the page moves to 1 with one sound. The step to
    // 0x39 changes bit 0 alone and must give neither a sound nor a page notification.
    enter(Row::STATUS, Radix::Hex, "38"); // RP0 set
    ASSERT_TRUE(dialog.OkButtClick());
    enter(Row::STATUS, Radix::Hex, "39"); // RP0 still set
    ASSERT_TRUE(dialog.OkButtClick());
    ASSERT_EQ(desktop.sounds().size(), 1u);
    EXPECT_NE(desktop.sounds()[0].find("pape.wav"), std::string::npos);
    EXPECT_EQ(listener.pages, std::vector<int>{1});
    EXPECT_EQ(dialog.ramPage(), 1);

    listener.soundWanted = false; // "&Visual" unchecked or sound off: the picture changes silently
    // Bits 3 and 4 survive the write, so STATUS becomes 0x18 and bit 5 is cleared: the page goes
    // back to 0 while the sound count stays at 1.
    enter(Row::STATUS, Radix::Decimal, "0");
    ASSERT_TRUE(dialog.OkButtClick());
    EXPECT_EQ(desktop.sounds().size(), 1u);
    EXPECT_EQ(listener.pages, (std::vector<int>{1, 0}));
}

TEST_F(EnterDataTest, PageIndicatorWithoutSound)
{
    desktop.setWaveOutputs(1);
    registers.setValueOnly(Row::STATUS, 0x38);
    // The page comes from bit 5 of the STATUS value 0x38. With false as the argument the listener
    // is told of it and no sound is played, though a wave output is available.
    dialog.SetRamPage(false);
    EXPECT_EQ(listener.pages, std::vector<int>{1});
    EXPECT_TRUE(desktop.sounds().empty());
}

TEST_F(EnterDataTest, LabelOnAGeneralRegisterNamesItsTwin)
{
    ASSERT_TRUE(dialog.openFor(Row::ofAddress(0x0C)));
    dialog.TexRBClick();
    // A general register without a name of its own offers its address in decimal: 0x0C gives "12".
    EXPECT_EQ(dialog.entry(), "12");
    ASSERT_TRUE(dialog.editText("count"));
    ASSERT_TRUE(dialog.OkButtClick());
    EXPECT_EQ(labels.name(Row::ofAddress(0x0C)), "count");
    EXPECT_EQ(labels.name(Row::ofAddress(0x8C)), "count");
    EXPECT_FALSE(dialog.dataEnabled());
    EXPECT_FALSE(dialog.labelEnabled());
    ASSERT_EQ(listener.labels.size(), 1u);

    ASSERT_TRUE(dialog.openFor(Row::TMR0));
    EXPECT_TRUE(dialog.dataEnabled());
    EXPECT_FALSE(dialog.dataMode()); // the mode chosen last time stays
    ASSERT_TRUE(dialog.editText("ticks"));
    ASSERT_TRUE(dialog.OkButtClick());
    EXPECT_EQ(labels.name(Row::TMR0), "ticks");
    // TMR0 at 0x01 and OPTION at 0x81 differ only in the bank bit but are separate registers, so
    // naming one must leave the other's name alone.
    EXPECT_EQ(labels.name(Row::OPTION), "OPTION");
}

TEST_F(EnterDataTest, CaptionsByRegister)
{
    struct Case {
        int row;
        const char* caption;
    };
    const Case cases[] = {{Row::TMR0, "RTCC"},     {Row::STATUS, "STATUS"}, {Row::STATUS1, "RAM [Status]"},
                          {Row::OPTION, "OPTION"}, {Row::EECON2, "EECON2"}, {Row::ofAddress(0x20), "RAM [32]"}};
    // The mode outlasts an opening, so choosing data once before the loop holds for all the rows
    // in it.
    dialog.DatRBClick();
    for (const Case& c : cases) {
        ASSERT_TRUE(dialog.openFor(c.row));
        EXPECT_EQ(dialog.caption(), c.caption);
        dialog.CanButClick();
    }
}

TEST_F(EnterDataTest, UnimplementedLocationsAndIndf)
{
    // 0x50 is the first address past the general registers, which end at 0x4F. A refused opening
    // leaves nothing to cancel, so the loop goes straight to the next row.
    for (int row : {Row::Unused07, Row::Unused87, Row::ofAddress(0x50), Row::ofAddress(0xFF)}) {
        SCOPED_TRACE(row);
        desktop.clear();
        EXPECT_FALSE(dialog.openFor(row));
        EXPECT_EQ(desktop.lastMessage(), "Unimplemented RAM location.");
        EXPECT_EQ(desktop.beeps(), std::vector<platform::BeepKind>{platform::BeepKind::Warning});
    }
    // INDF does open, but only for its label: there is no data entry, and the dialog switches to
    // label mode by itself.
    ASSERT_TRUE(dialog.openFor(Row::INDF));
    EXPECT_FALSE(dialog.dataEnabled());
    EXPECT_FALSE(dialog.dataMode());
    EXPECT_EQ(dialog.entry(), "INDF");
}

TEST_F(EnterDataTest, WEntryFromTheWPanel)
{
    labels.setRadix(Row::W, Radix::Hex);
    // The text for W is handed over before the row is opened, and openFor then shows it as the
    // entry in the radix set for W.
    dialog.openForW("1F");
    ASSERT_TRUE(dialog.openFor(Row::W));
    EXPECT_EQ(dialog.caption(), "W Reg Data");
    EXPECT_FALSE(dialog.labelEnabled());
    EXPECT_EQ(dialog.radix(), Radix::Hex);
    EXPECT_EQ(dialog.entry(), "1F");
    ASSERT_TRUE(dialog.editText("a5"));
    ASSERT_TRUE(dialog.OkButtClick());
    EXPECT_EQ(registers.value(Row::W), 0xA5);
    EXPECT_EQ(labels.valueText(registers, Row::W), "A5");
    // Label entry was disabled for W alone. Closing the dialog has to enable it again for the next
    // row.
    EXPECT_TRUE(dialog.labelEnabled());
    EXPECT_EQ(listener.written.back(), std::make_pair(Row::W, std::string("A5")));
    EXPECT_EQ(dialog.caption(), "RAM Data");
}

TEST_F(EnterDataTest, SideEffectsByRegister)
{
    enter(Row::TMR0, Radix::Decimal, "5");
    ASSERT_TRUE(dialog.OkButtClick());
    EXPECT_EQ(listener.prescalerClears, 1);

    enter(Row::OPTION, Radix::Hex, "7F"); // RBPU = 0: pull-ups hold the inputs high
    ASSERT_TRUE(dialog.OkButtClick());
    EXPECT_EQ(listener.optionWrites, 1);
    // With bit 7 of OPTION clear, a pin set as input reads high and an output pin follows its
    // latch, which is PORTB OR the TRISB shadow.
    EXPECT_EQ(registers.PortBPins, 0xFF & (registers.value(Row::PORTB) | registers.TrisBShadow));

    enter(Row::TRISB, Radix::Decimal, "0");
    ASSERT_TRUE(dialog.OkButtClick());
    EXPECT_EQ(registers.TrisBShadow, 0);
    // TRISB = 0 makes all eight pins outputs, so no pull-up counts any more and the pins equal the
    // latch.
    EXPECT_EQ(registers.PortBPins, registers.value(Row::PORTB));

    enter(Row::TRISA, Radix::Decimal, "255");
    ASSERT_TRUE(dialog.OkButtClick());
    // Port A has five pins, so 255 is stored as 0x1F, in the register and in its shadow alike.
    EXPECT_EQ(registers.value(Row::TRISA), 0x1F);
    EXPECT_EQ(registers.TrisAShadow, 0x1F);
}

TEST(EnterDataSchmitt, PortaWriteSettlesTheTrigger)
{
    RegisterFile registers;
    registers.SetRAMatClear();
    RegisterLabels labels;
    ModulePortA schmitt(registers);
    schmitt.choose(PortAModuleKind::Ra4Schmitt);
    // The module is chosen and hooked in before PortAControl runs, so that call already passes the
    // pins through it. The lambda holds schmitt by reference, so schmitt must exist for as long as
    // the port is used.
    registers.setPortAModule([&](std::uint8_t pins) { return schmitt.pins(pins); });
    registers.PortAControl(); // reports the output switched low
    EXPECT_EQ(schmitt.SchmittState(), 0);

    EnterData dialog(registers, labels, nullptr, &schmitt);
    ASSERT_TRUE(dialog.openFor(Row::PORTA));
    ASSERT_TRUE(dialog.editText("0"));
    ASSERT_TRUE(dialog.OkButtClick());
    EXPECT_EQ(registers.PortAPins & 0x10, 0); // the key is up and the charge is 0: RA4 reads low
    EXPECT_EQ(schmitt.SchmittState(), 0);
}

TEST(EnterDataOnTheChip, NextInstructionReadsTheEnteredW)
{
    FakeDesktop desktop;
    Chip chip;
    kivosim::testing::loadProgram(chip, {{0, 0x00A0}, {1, 0x2801}}); // movwf 20h; goto $
    EnterData dialog(chip.registers(), chip.labels());
    dialog.openForW(chip.labels().valueText(chip.registers(), Row::W));
    ASSERT_TRUE(dialog.openFor(Row::W));
    ASSERT_TRUE(dialog.editText("99"));
    ASSERT_TRUE(dialog.OkButtClick());
    // One step executes the movwf alone. Finding 99 at 20h shows that the core takes W from the
    // register the dialog wrote, not from a copy made earlier.
    chip.core().step();
    EXPECT_EQ(chip.registers().value(Row::ofAddress(0x20)), 99);
}

} // namespace
