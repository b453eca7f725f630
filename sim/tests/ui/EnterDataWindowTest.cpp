// The Enter Data dialog as the simulator's windows open it: a List File loaded through "&Open List", a register
// panel or the RAM grid double-clicked, keys typed into the dialog, OK or Cancel.
#include "ListFixture.h"
#include "SimWindowFixture.h"
#include "lib/numbers/NumberText.h"
#include "platform/core/Clock.h"
#include "platform/qt/StringGrid.h"
#include "platform/qt/Widgets.h"
#include "sim/ui/EnterDataPageView.h"
#include "sim/ui/ModulePortAView.h"
#include "sim/ui/ModuleViews.h"
#include "sim/ui/RamWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using platform::Panel;
using platform::testing::child;
using platform::testing::trigger;

namespace kivosim::testing {
namespace {

// nop; movwf 0Ch; goto $
std::string wProgram()
{
    // The nop is there so that a run can be paused at address 1, with movwf 0Ch still to be
    // executed.
    return codeLine("0000", "0000", "start   nop") + codeLine("0001", "008C", "        movwf 0C") +
           codeLine("0002", "2802", "here    goto here");
}

// The constructor loads the list and replaces the dialog's modal loop with a script, so a double
// click runs the whole opening, from title to OK or Cancel, before it returns. When the edit is
// postponed, the script runs later or not at all.
class EnterDataWindow : public ClockedSimWindowTest {
protected:
    EnterDataWindow()
    {
        openList(wProgram());
        // The scripted user: picks a radix (0: keeps it), types, then OK (or Cancel).
        w.input->setShowModal([this](EnterDataDialog& dialog) {
            // Noted before the script acts: the title goes back to "RAM Data" once the dialog has
            // closed, and the entry is about to be typed over.
            dialogOpenings << dialog.windowTitle();
            entryAtOpening = dialog.Edit1()->text();
            if (user) {
                user(dialog);
            } else {
                // An opening for which no script was set is cancelled, so it writes nothing and
                // the test can't hang in a modal dialog.
                dialog.reject();
            }
            return dialog.result();
        });
    }

    void type(EnterDataDialog& dialog, const QString& keys)
    {
        // The old entry is selected so that the first key replaces it. The keys then arrive one by
        // one, and a wrong one is refused while its neighbours stay.
        dialog.Edit1()->selectAll();
        QTest::keyClicks(dialog.Edit1(), keys);
    }
    // Next opening: the radix button (if any) is clicked, the keys typed and OK pressed.
    void answer(const char* radixButton, const QString& keys, const char* closeWith = "OkButt")
    {
        // Captured by value, since the script runs after answer() has returned. The radix is
        // clicked before the typing because the digits are checked against the current radix: "3c"
        // typed in decimal would lose its c.
        user = [=, this](EnterDataDialog& dialog) {
            if (radixButton) {
                child<QRadioButton>(&dialog, radixButton)->click();
            }
            type(dialog, keys);
            child<QPushButton>(&dialog, closeWith)->click();
        };
    }
    void doubleClick(const char* panelName)
    {
        auto* shown = child<Panel>(&main(), panelName);
        // A failed ASSERT leaves only this helper, not the test that called it, so the panel's
        // name is printed to tell which double click was lost.
        ASSERT_NE(shown, nullptr) << panelName;
        QTest::mouseDClick(shown, Qt::LeftButton);
    }
    // Column 1 holds the value and column 0 the register's name or label.
    QString grid(int row, int column = 1) { return w.ram->RAMGrid()->cellText(row, column); }
    RegisterFile& registers() { return main().registers(); }

    // Stays in force until a test assigns another, so two double clicks in a row get the same
    // answer.
    std::function<void(EnterDataDialog&)> user;
    QString entryAtOpening;
};

TEST_F(EnterDataWindow, ValuesTypedInEachRadixReachTheRegisterItsPanelAndBothBanks)
{
    struct Case {
        const char* panel;
        int row;
        const char* radixButton;
        const char* typed;
        int stored;
        const char* shown;
    };
    // The cases share one window and run in order. FSR first keeps its decimal radix, where 300 is
    // cut to 255, then turns hex. In PCLATH 11111111 loses its three upper bits to the mask, 1Fh,
    // yet is still shown with eight digits, as a hex 7 is shown with two.
    const Case cases[] = {
        {"FSRPan", Row::FSR, nullptr, "300", 255, "255"},                  // clamped, not refused
        {"FSRPan", Row::FSR, "HexRB", "3c", 0x3C, "3C"},                   // upper case, the row turns hex
        {"PclathPan", Row::PCLATH, "BinRB", "11111111", 0x1F, "00011111"}, // through PCLATH's mask
        {"EedataPan", Row::EEDATA, "HexRB", "7", 7, "07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        answer(c.radixButton, c.typed);
        doubleClick(c.panel);
        EXPECT_EQ(registers().value(c.row), c.stored);
        EXPECT_EQ(panelText(c.panel), c.shown);
        EXPECT_EQ(grid(c.row), c.shown);
        // A register that exists in both banks has two grid rows, and both must show the new
        // value. The other registers have no twin to compare.
        if (RegisterFile::TestForDuplication(c.row)) {
            EXPECT_EQ(grid(RegisterFile::twinRow(c.row)), c.shown);
        }
        EXPECT_FALSE(
            main().chip().marks().ValueDefined(registers(), c.row)); // a typed value is no value the program wrote
        EXPECT_EQ(w.input->windowTitle(), "RAM Data");
    }
    EXPECT_TRUE(desktop.messages().empty());
}

// One opening takes the entry through both radixes. Refused input must leave the text as it was,
// so that OK at the end still stores a proper number.
TEST_F(EnterDataWindow, WrongKeysAndPastesAreRefusedWithTheRadixMessage)
{
    registers().setValueOnly(Row::FSR, 4);
    user = [this](EnterDataDialog& dialog) {
        type(dialog, "1x2");
        EXPECT_EQ(dialog.Edit1()->text(), "12");
        type(dialog, "1234"); // three decimal digits at most
        EXPECT_EQ(dialog.Edit1()->text(), "123");
        child<QRadioButton>(&dialog, "HexRB")->click();
        // 123 is 7 * 16 + 11, so the radix button converts the entry instead of clearing it.
        EXPECT_EQ(dialog.Edit1()->text(), "7B");
        dialog.Edit1()->selectAll();
        dialog.Edit1()->insert("ZZ"); // as a paste: refused in place, never a conversion error
        EXPECT_EQ(dialog.Edit1()->text(), "7B");
        child<QPushButton>(&dialog, "OkButt")->click();
    };
    doubleClick("FSRPan");
    EXPECT_EQ(registers().value(Row::FSR), 0x7B);
    // One message for the x and one for the pasted ZZ; the fourth digit was dropped without any.
    ASSERT_EQ(desktop.messages().size(), 2u);
    EXPECT_EQ(desktop.messages()[0].text, "Use 0..9 only!");
    EXPECT_EQ(desktop.messages()[1].text, "Use Hex Numbers only!");
    EXPECT_EQ(desktop.messages()[1].type, platform::MessageType::Information);
    EXPECT_EQ(desktop.beeps(), (std::vector<platform::BeepKind>(2, platform::BeepKind::Information)));
}

// Cancels in two ways: by the button after a radix change, and by Escape after typing.
TEST_F(EnterDataWindow, CancelAfterARadixChangeWritesNothing)
{
    registers().setValueOnly(Row::FSR, 42);
    w.ram->refresh();
    const QString before = panelText("FSRPan");
    answer("BinRB", "1111", "CanBut");
    doubleClick("FSRPan");
    user = [this](EnterDataDialog& dialog) {
        type(dialog, "99");
        QTest::keyClick(&dialog, Qt::Key_Escape);
    };
    doubleClick("FSRPan");
    // Both openings must have taken place, or the unchanged values below would prove nothing.
    EXPECT_EQ(dialogOpenings.size(), 2);
    EXPECT_EQ(registers().value(Row::FSR), 42);
    // The radix clicked in the dialog belongs to the register only after OK, so BinRB followed by
    // Cancel leaves it decimal.
    EXPECT_EQ(main().chip().labels().radix(Row::FSR), Radix::Decimal);
    EXPECT_EQ(panelText("FSRPan"), before);
    EXPECT_EQ(w.input->windowTitle(), "RAM Data");
}

TEST_F(EnterDataWindow, WEntryInBinaryOpensAgainWithItsWholeTextAndFeedsTheNextInstruction)
{
    // Paused before movwf 0Ch: an entry now is what that instruction stores.
    click("SpeedButton1");
    main().timer2().tick();
    ASSERT_TRUE(tickUntil([&] { return main().RunState() == RunState::Paused; }));
    // The nop is done and movwf comes next. With any other PC the entry below would not be what
    // movwf stores.
    ASSERT_EQ(main().PC(), 1);

    answer("BinRB", "101");
    doubleClick("WRegPan");
    EXPECT_EQ(dialogOpenings.back(), "W Reg Data");
    EXPECT_EQ(registers().value(Row::W), 5);
    EXPECT_EQ(panelText("WRegPan"), "00000101");

    // A decimal register in between, then W again: the entry starts from the W panel's eight digits.
    answer(nullptr, "1", "CanBut");
    doubleClick("FSRPan");
    // The dialog is shared, and its last opening was a decimal one. BinRB checked here shows that
    // W brings its own radix along. Labels are off because W can't have one.
    user = [](EnterDataDialog& dialog) {
        EXPECT_FALSE(dialog.TexRB()->isEnabled());
        EXPECT_TRUE(dialog.BinRB()->isChecked());
        // OK without typing: the text 00000101 has to be read back as binary 5, whereas a decimal
        // reading would give 101.
        child<QPushButton>(&dialog, "OkButt")->click();
    };
    doubleClick("WRegPan");
    EXPECT_EQ(entryAtOpening, "00000101");
    EXPECT_EQ(registers().value(Row::W), 5);
    EXPECT_EQ(panelText("WRegPan"), "00000101");

    click("SpeedButton1");
    // This step executes movwf, which copies the typed 5 into 0Ch and moves the PC to 2.
    ASSERT_TRUE(tickUntil([&] { return main().RunState() == RunState::Paused; }));
    EXPECT_EQ(main().PC(), 2);
    EXPECT_EQ(registers().value(Row::ofAddress(0x0C)), 5);
}

TEST_F(EnterDataWindow, StatusKeepsToAndPdAndAnRp0ChangeTurnsThePageWithOneSound)
{
    desktop.setWaveOutputs(1);
    main().runControl().flags().soundOn = true; // the sound entry reads "&Off"
    // Counts the page sound alone, so other recorded sounds don't disturb the numbers below.
    const auto pageSounds = [this] {
        return std::count_if(desktop.sounds().begin(), desktop.sounds().end(),
                             [](const std::string& s) { return s.find("pape.wav") != std::string::npos; });
    };
    // TO and PD are taken before the first entry, because the edits must hand them through
    // whatever is typed.
    const std::uint8_t toPd = registers().value(Row::STATUS) & (Status::TO | Status::PD);
    auto* page = child<EnterDataPageView>(&main(), "page");
    ASSERT_EQ(page->page(), 0);

    answer("HexRB", "FF");
    doubleClick("StatusPan");
    // FFh without the TO and PD bits (18h) is E7h. RP0, bit 20h, is now set, which turns the page
    // to 1.
    EXPECT_EQ(registers().value(Row::STATUS), 0xE7 | toPd);
    EXPECT_EQ(page->page(), 1);
    EXPECT_EQ(pageSounds(), 1);

    answer(nullptr, "3F"); // RP0 stays set: no new page, no sound
    doubleClick("StatusPan");
    // 3Fh without 18h is 27h, and 20h is still in it.
    EXPECT_EQ(registers().value(Row::STATUS), 0x27 | toPd);
    EXPECT_EQ(pageSounds(), 1);

    // Clears RP0, so the page turns back with a second sound. The radix is still hex from the
    // first entry.
    answer(nullptr, "0");
    doubleClick("StatusPan");
    EXPECT_EQ(registers().value(Row::STATUS), toPd);
    EXPECT_EQ(page->page(), 0);
    EXPECT_EQ(pageSounds(), 2);
}

TEST_F(EnterDataWindow, ALabelOnAGeneralRegisterNamesItsTwinAndOneOnTmr0OnlyItself)
{
    // Prepares the next opening to enter a label. The name is copied into the script, which runs
    // after this call is over. Choosing the label mode must switch the radix buttons off.
    const auto label = [this](const QString& name) {
        user = [=, this](EnterDataDialog& dialog) {
            dialog.TexRB()->click();
            EXPECT_FALSE(dialog.HexRB()->isEnabled());
            type(dialog, name);
            child<QPushButton>(&dialog, "OkButt")->click();
        };
    };
    // A general register through the RAM grid's value column.
    platform::StringGrid* ramGrid = w.ram->RAMGrid();
    w.ram->show();
    const int row = Row::ofAddress(0x0E);
    // cellText() counts the header as row 0 but item() does not, hence the minus one.
    QTableWidgetItem* item = ramGrid->item(row - 1, 1);
    // The cell has to be scrolled into view first, or the centre computed below would lie outside
    // the viewport and the double click would miss it.
    ramGrid->scrollToItem(item);
    label("Counter");
    QTest::mouseDClick(ramGrid->viewport(), Qt::LeftButton, {}, ramGrid->visualItemRect(item).center());
    EXPECT_EQ(main().chip().labels().name(row), "Counter");
    EXPECT_EQ(main().chip().labels().name(RegisterFile::twinRow(row)), "Counter");
    EXPECT_EQ(grid(row, 0), "Counter");
    EXPECT_EQ(grid(RegisterFile::twinRow(row), 0), "Counter");
    w.ram->hide();

    label("ticks");
    doubleClick("RtccPan");
    EXPECT_EQ(main().chip().labels().name(Row::TMR0), "ticks");
    // OPTION sits at TMR0's address in the other bank but is a register of its own, so it must
    // keep its name.
    EXPECT_EQ(main().chip().labels().name(Row::OPTION), "OPTION");
    EXPECT_EQ(grid(Row::OPTION, 0), "OPTION");

    // The next opening starts in data mode again, with both modes offered.
    user = [](EnterDataDialog& dialog) {
        EXPECT_TRUE(dialog.DatRB()->isEnabled());
        EXPECT_TRUE(dialog.TexRB()->isEnabled());
        dialog.reject();
    };
    doubleClick("FSRPan");
}

TEST_F(EnterDataWindow, Tmr0ClearsThePrescalerAndOptionSetsIt)
{
    main().chip().timer0().SetPrescale(0x00); // 1:2 on TMR0
    // A count other than 0, so that the clearing by the TMR0 write can be seen.
    main().chip().timer0().PrescaleCount = 1;
    answer(nullptr, "5");
    doubleClick("RtccPan");
    EXPECT_EQ(registers().value(Row::TMR0), 5);
    EXPECT_EQ(main().chip().timer0().PrescaleCount, 0);
    EXPECT_EQ(panelText("PrePan"), "00000000");

    // C2h is 1100 0010: bit 3, PSA, is 0 and the low three bits are 2, which gives 2^(2+1) = 8.
    answer("HexRB", "C2"); // PSA = 0, PS = 2: 1:8 on TMR0
    doubleClick("OptionPan");
    EXPECT_EQ(registers().value(Row::OPTION), 0xC2);
    EXPECT_EQ(main().chip().timer0().PrescaleRatio(), 8);
    EXPECT_EQ(child<QLabel>(&main(), "Label1")->text(), "RTCC-8");
    EXPECT_EQ(panelText("ScalePan"), QString::fromStdString(PreScaleBinary(8)));
    EXPECT_EQ(panelText("OptionPan"), "C2");
}

TEST_F(EnterDataWindow, TrisAAndPortAWritesSettleTheSchmittTrigger)
{
    trigger(&main(), "RA4In1");
    main().show();
    QTest::mouseClick(main().moduleViews()->portAView(), Qt::LeftButton, {}, QPoint(40, 25)); // key down
    // Ticks the timer by hand until it switches itself off, so the capacitor charges without real
    // time passing.
    while (main().modules().portA().timer3().enabled()) {
        main().modules().portA().timer3().tick();
    }
    // The rest of the test needs the charged capacitor. Without it, a low pin further down would
    // say nothing about TRISA.
    ASSERT_GT(main().modules().portA().Charge(), 83);
    EXPECT_EQ(registers().PortAPins & 0x10, 0x10);

    answer("HexRB", "00"); // PORTA latch 0
    doubleClick("PAOutPan");
    // 0Fh clears bit 4, so RA4 drives its latch, which is already 0. The pin goes low although the
    // capacitor is still charged.
    answer("HexRB", "0F"); // RA4 an output driving low
    doubleClick("PATrisPan");
    EXPECT_EQ(registers().TrisAShadow, 0x0F);
    EXPECT_EQ(registers().PortAPins & 0x10, 0);
    // Read as hex because the entry made through PAOutPan turned PORTA's row hex. The next test
    // leaves the radix alone and reads the same panel as decimal.
    EXPECT_EQ(panelText("PAInPan").toInt(nullptr, 16) & 0x10, 0);

    // RA4 an input again: the charged capacitor holds the trigger high at once.
    answer("HexRB", "1F");
    doubleClick("PATrisPan");
    EXPECT_EQ(registers().TrisAShadow, 0x1F);
    EXPECT_EQ(registers().PortAPins & 0x10, 0x10);
    EXPECT_EQ(panelText("PAInPan").toInt(nullptr, 16) & 0x10, 0x10);
}

TEST_F(EnterDataWindow, APortWrittenWhileOnTheDataPanelShowsItsPinsThere)
{
    // With PORTA's name on the address panel, the data panel counts as showing PORTA and must
    // follow the write.
    child<Panel>(&main(), "RamAdPan")->setText(QString::fromStdString(main().chip().labels().name(Row::PORTA)));
    answer(nullptr, "0"); // TRISA keeps every pin an input: the pins float, the latch reads 0
    doubleClick("PAOutPan");
    // The data panel has to show the pins, not the 0 just written to the latch.
    EXPECT_EQ(panelText("RamDataPan"), panelText("PAInPan"));
    EXPECT_EQ(panelText("PAInPan").toInt(), registers().PortAPins);
}

TEST_F(EnterDataWindow, AnEditPostponedByTheRunThenStoppedLeavesNoTargetBehind)
{
    runUntilRunning();
    registers().setValue(Row::W, 7);
    doubleClick("WRegPan"); // waits for an instruction boundary that never comes
    // Stopping must also drop the waiting edit, whose target is W.
    click("StopSB");
    EXPECT_TRUE(dialogOpenings.isEmpty());

    answer("HexRB", "42");
    doubleClick("FSRPan");
    // Exactly one opening, for FSR: a target left over from before would open a dialog for W or
    // send 42h there, and W still has its 7.
    ASSERT_EQ(dialogOpenings.size(), 1);
    EXPECT_EQ(dialogOpenings.last(), "FSR");
    EXPECT_EQ(registers().value(Row::FSR), 0x42);
    EXPECT_EQ(registers().value(Row::W), 7);
}

} // namespace
} // namespace kivosim::testing
