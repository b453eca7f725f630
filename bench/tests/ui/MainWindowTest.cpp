/*
 * Drives the bench's main window the way a user would, by its tool buttons, with file dialogs and
 * message boxes answered in advance through `desktop`. The tests go from start-up and the serial
 * port through loading a list file to running, stepping and sleeping, and then to the list, watch
 * and EEPROM windows. A click on the run button returns only when the run has paused or ended. So
 * whatever must happen during a run, a stop or a close, is arranged before the click with
 * `stopAfter` or a timer. Most tests load the same small program, `kProgram`.
 */
#include "bench/tests/ui/BenchWindowFixture.h"
#include "bench/ui/EepromWindow.h"
#include "bench/ui/ListWindow.h"
#include "bench/ui/WatchWindow.h"
#include "platform/testing/GuiHelpers.h"
#include "platform/testing/TextFit.h"
#include "sim/tests/core/ExternalTools.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace kivobench;
using kivobench::testing::BenchWindowTest;
using kivobench::testing::codeLine;
using kivobench::testing::watchLine;
using platform::testing::child;

namespace {

// Two watches, then seven instructions and one EEPROM word. The program puts 5 in W and COUNT,
// makes port B an output through bank 1, writes 5 to PORTB and loops on address 6. The `;/B` after
// the first instruction sets a breakpoint on address 0, and the word at 2100 gives the first
// EEPROM cell the value 7. The tests below rely on these numbers, so a changed line here shifts
// their expected cycles, rows and registers.
const std::string kProgram = watchLine("00000006", "PORTB", "H") + watchLine("00000020", "COUNT", "") +
                             codeLine("0000", "3005", "    movlw 5 ;/B") + codeLine("0001", "00A0", "    movwf COUNT") +
                             codeLine("0002", "1683", "    bsf STATUS,5") + codeLine("0003", "0186", "    clrf TRISB") +
                             codeLine("0004", "1283", "    bcf STATUS,5") +
                             codeLine("0005", "0086", "    movwf PORTB") + codeLine("0006", "2806", "loop goto loop") +
                             codeLine("2100", "0007", "de 7");

TEST_F(BenchWindowTest, StartUpWritesComDatAndOpensThePort)
{
    // Port number on the first line, baud rate on the second, both ended by CR LF.
    EXPECT_EQ(folder.read("com.dat"), "1\r\n19200\r\n");
    EXPECT_TRUE(window->serialPort().PortOpen());
    EXPECT_EQ(window->serialPort().Baudrate(), 19200);
    EXPECT_FALSE(window->soundAvailable());
    EXPECT_TRUE(desktop.messages().empty());
    // The trailing blanks belong to the title: the list file's name is appended after them.
    EXPECT_EQ(window->windowTitle(), "KivoBench    ");
    EXPECT_EQ(child<QToolButton>(window.get(), "LoadSB")->toolTip(), "Load List File");
}

TEST_F(BenchWindowTest, AFaultyComDatFallsBackWithItsMessage)
{
    // The fixture's window goes first, so that the new one starts up with the changed com.dat.
    window.reset();
    folder.write("com.dat", "7\n");
    window = std::make_unique<MainWindow>();
    // Ticking by hand runs the delayed part of the start-up without waiting for the event loop.
    // The timer is off afterwards, so this happens once per window.
    window->LicTimer().tick();
    EXPECT_EQ(desktop.lastMessage(), "File com.dat has errors, Using default - Com1, 19200 baud");
    // The defaults are used in memory only: the faulty file is left as it was found.
    EXPECT_EQ(folder.read("com.dat"), "7\n");
    EXPECT_EQ(window->serialPort().Port(), 1);
    EXPECT_FALSE(window->LicTimer().enabled());
}

TEST_F(BenchWindowTest, APortThatCannotBeOpenedIsNamedOnceAndTheBenchRunsOn)
{
    window.reset();
    const std::string device = (folder.path() / "no-such-port").string();
    // Points port 1 at a path that does not exist. It has to be in place before the window is made
    // and stay in scope while the window starts up.
    const serial::testing::PortEnvironment missing(1, device);
    window = std::make_unique<MainWindow>();
    window->LicTimer().tick();
    // Exactly one message: a second report of the same failure would fail here.
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.lastMessage(), "COM1 (" + device +
                                         "): No such file or directory. The programmer board's features are off; "
                                         "set KIVO_COM1 or com.dat to use another port.");
    EXPECT_FALSE(window->serialPort().PortOpen());
    EXPECT_EQ(window->serialPort().NotifyErrors(), serial::neDialog);
    // Loading a program does not depend on the port.
    loadProgram("blink.lst", kProgram);
    EXPECT_EQ(window->windowTitle(), "KivoBench    List File = blink    ");
}

TEST_F(BenchWindowTest, LoadShowsTheDialogCaptionAndRecords)
{
    window->listWindow()->show();
    loadProgram("blink.lst", kProgram);
    // Asserted rather than expected, because the lines below index the first dialog.
    ASSERT_EQ(desktop.fileDialogs().size(), 1u);
    EXPECT_EQ(desktop.fileDialogs()[0].title, "Open List File");
    // Pairs of description and pattern, all separated by bars.
    EXPECT_EQ(desktop.fileDialogs()[0].filter, "List Files (*.lst)|*.lst|All Files (*.*)|*.*");
    EXPECT_EQ(desktop.fileDialogs()[0].fileName, "*.lst");
    EXPECT_EQ(window->windowTitle(), "KivoBench    List File = blink    ");
    EXPECT_EQ(window->bench().lastFileFolder(), folder.path().string());

    // Row 0 is the header, so with the list at its top the record for address n is in row n + 1.
    // The columns are breakpoint mark, address, opcode and source text.
    QTableWidget* grid = window->listWindow()->CodeGrid();
    EXPECT_EQ(grid->item(1, 0)->text(), ">B");
    EXPECT_EQ(grid->item(1, 1)->text(), "0000");
    EXPECT_EQ(grid->item(1, 2)->text(), "3005");
    // The `;/B` is cut from the text and shows up as the mark in column 0 instead.
    EXPECT_EQ(grid->item(1, 3)->text(), "    movlw 5 ");
    EXPECT_EQ(grid->item(3, 3)->text(), "    bsf STATUS,5");
    EXPECT_EQ(window->listWindow()->highlightedRow(), 1);
}

// A load either replaces everything or nothing: after the refused file the title, the records and
// the watches are still those of good.lst.
TEST_F(BenchWindowTest, ARefusedLoadKeepsTheProgramBefore)
{
    loadProgram("good.lst", kProgram);
    loadProgram("bad.lst", codeLine("0000", "0065", "tris 5"));
    EXPECT_EQ(desktop.lastMessage(), "List File error.");
    EXPECT_EQ(window->windowTitle(), "KivoBench    List File = good    ");
    EXPECT_EQ(window->bench().program()[1].text, "    movwf COUNT");
    // Three for two watch lines, since PORTB takes one entry for its latch and one for its pins.
    EXPECT_EQ(window->bench().watches().count(), 3);
}

TEST_F(BenchWindowTest, RunStopsAtTheBreakpointThenRunsUntilStop)
{
    loadProgram("run.lst", kProgram);
    // The breakpoint on address 0 stops the run before the first instruction, hence 0 cycles. The
    // run is paused, not ended, so the title still says RUNNING.
    child<QToolButton>(window.get(), "RunSB")->click();
    EXPECT_TRUE(window->runControl().paused());
    EXPECT_EQ(window->bench().engine().chip().cycles(), 0u);
    EXPECT_EQ(window->windowTitle(), "KivoBench    List File = run    "
                                     "    < RUNNING >");
    EXPECT_TRUE(window->listWindow()->isVisible());

    stopAfter(10000);
    // Resuming has to get past the breakpoint it is standing on, or the counter would never leave
    // address 0.
    child<QToolButton>(window.get(), "RunSB")->click();
    EXPECT_TRUE(window->runControl().idle());
    EXPECT_GE(window->bench().engine().chip().cycles(), 10000u);
    // Address 6 jumps to itself, so the counter is there whenever the stop falls.
    EXPECT_EQ(window->bench().programCounter(), 6);
    EXPECT_EQ(window->windowTitle(), "KivoBench    List File = run    ");
    EXPECT_EQ(window->eepromWindow()->EepGrid()->item(1, 1)->text(), "7");
    EXPECT_TRUE(window->close());
}

TEST_F(BenchWindowTest, ClosingEndsASleepThatNothingCanWake)
{
    loadProgram("sleep.lst", codeLine("0000", "0063", "    sleep") + codeLine("0001", "2801", "    goto $"));
    // Starts as true so that the test fails if the poll never gets to close the window.
    bool closed = true;
    // The run serves the event loop from its first frame, perhaps before the chip reached SLEEP in real time:
    // wait, bounded, for the sleep before closing.
    int polls = 0;
    auto* poll = new QTimer(window.get());
    QObject::connect(poll, &QTimer::timeout, window.get(), [&, poll] {
        // The count bounds the wait. After 5000 polls the code goes on to close the window anyway,
        // so a chip that never sleeps gives a failed title check instead of a test that hangs.
        if (window->windowTitle() != "KivoBench    SLEEP" && ++polls < 5000) {
            return;
        }
        poll->stop();
        EXPECT_EQ(window->windowTitle(), "KivoBench    SLEEP");
        // A close during a run ends the run but is itself refused, which lets the run button's
        // click return. The second close below, with nothing running, is accepted.
        closed = window->close();
    });
    poll->start(1);
    child<QToolButton>(window.get(), "RunSB")->click();
    EXPECT_FALSE(closed);
    EXPECT_TRUE(window->runControl().idle());
    EXPECT_EQ(window->windowTitle(), "KivoBench    List File = sleep    ");
    EXPECT_TRUE(window->close());
}

TEST_F(BenchWindowTest, SingleStepShowsTheNextRecord)
{
    loadProgram("step.lst", kProgram);
    window->listWindow()->show();
    // Two steps execute `movlw 5` and `movwf COUNT`, one cycle each: 2 cycles, W at 5 and address
    // 2 next. The breakpoint on address 0 does not hold up stepping.
    for (int i = 0; i < 2; ++i) {
        child<QToolButton>(window.get(), "StepSB")->click();
    }
    EXPECT_TRUE(window->runControl().stepping());
    EXPECT_EQ(window->bench().programCounter(), 2);
    EXPECT_EQ(window->windowTitle(), "KivoBench    List File = step    "
                                     "    < SINGLE STEP >");
    EXPECT_EQ(window->listWindow()->highlightedRow(), 2);
    EXPECT_EQ(child<QLabel>(window.get(), "CycleCount")->text(), "2");
    EXPECT_EQ(child<QLabel>(window.get(), "WReg")->text(), "5");
    // Stepping stays on between steps, and Stop is what leaves it.
    child<QToolButton>(window.get(), "StopSB")->click();
    EXPECT_TRUE(window->runControl().idle());
}

TEST_F(BenchWindowTest, EmptyCodeSpaceStartsNothing)
{
    child<QToolButton>(window.get(), "RunSB")->click();
    EXPECT_EQ(desktop.lastMessage(), "Code space is empty.");
    EXPECT_TRUE(window->runControl().idle());
}

TEST_F(BenchWindowTest, WatchWindowShowsTheLatchAndPinLines)
{
    loadProgram("w.lst", kProgram);
    stopAfter(100);
    // With the file's breakpoint still set, the run would pause at address 0 before COUNT and
    // PORTB were written.
    window->bench().program()[0].breakpoint = 0;
    child<QToolButton>(window.get(), "RunSB")->click();
    window->WatchSBClick();
    EXPECT_TRUE(window->watchWindow()->isVisible());
    EXPECT_EQ(child<QToolButton>(window.get(), "WatchSB")->toolTip(), "Hide Watch");
    const QStringList lines = window->watchWindow()->lines();
    ASSERT_EQ(lines.size(), 3);
    // The `H` in the watch line selects hexadecimal, and an empty format gives decimal as for
    // COUNT. Port B is all outputs by now, so its pins read back the latch's 5.
    EXPECT_EQ(lines[0], "PB Out: 05h         ");
    EXPECT_EQ(lines[1], "PB In: 05h         ");
    EXPECT_EQ(lines[2], "COUNT: 5 dec         ");
    EXPECT_EQ(window->watchWindow()->height(), 39);
    platform::testing::expectTextFits(*window->watchWindow());
    // The same button shows and hides the window, and its tool tip names what the next click will
    // do.
    window->WatchSBClick();
    EXPECT_FALSE(window->watchWindow()->isVisible());
    EXPECT_EQ(child<QToolButton>(window.get(), "WatchSB")->toolTip(), "Show Watch");
}

TEST_F(BenchWindowTest, DoubleClickTogglesBreakpointsOnCodeRowsOnly)
{
    loadProgram("b.lst", kProgram);
    ListWindow* list = window->listWindow();
    list->show();
    // Puts record 1 in the middle row, so that the three rows hold addresses 0, 1 and 2 and the
    // points below match them.
    list->scrollTo(1);
    struct Case {
        QPoint at;
        int address;
        bool breakpoint;
    };
    // The cases run in order on the same program, each expecting the state left after its click.
    // Address 2 is set by its first click and must stay set after the click beside the rows; had
    // that click counted, it would have toggled back to false.
    const Case cases[] = {
        {{10, 20}, 0, false}, // clears the file's breakpoint
        {{10, 40}, 1, true},  {{10, 40}, 1, false}, {{10, 55}, 2, true}, {{2, 55}, 2, true}, // left of the rows
        {{10, 8}, 0, false},                                                                 // header
        {{10, 31}, 1, false},                                                                // between rows
    };
    for (const Case& c : cases) {
        // Sent to the window, not the grid, so the points are in the window's coordinates.
        QTest::mouseDClick(list, Qt::LeftButton, {}, c.at);
        EXPECT_EQ(window->bench().program()[c.address].breakpoint, c.breakpoint ? 1 : 0) << c.at.x() << "," << c.at.y();
    }
    EXPECT_EQ(list->CodeGrid()->item(3, 0)->text(), ">B");
}

// The grid must be enabled to be drawn in normal colours and yet let the mouse through. `childAt`
// passes over widgets that are transparent to mouse events, so a null result at the end means that
// a double click there lands on the list window itself.
TEST_F(BenchWindowTest, TheListWindowShowsItsThreeRowsWholeInTheEnabledLook)
{
    loadProgram("b.lst", kProgram);
    ListWindow* list = window->listWindow();
    list->show();
    list->scrollTo(1);
    QTableWidget* grid = list->CodeGrid();
    EXPECT_TRUE(grid->isEnabled()) << "a disabled grid draws its rows grey";
    // The header and three records.
    for (int row = 0; row < 4; ++row) {
        const QRect cell = grid->visualItemRect(grid->item(row, 3));
        EXPECT_TRUE(grid->viewport()->rect().contains(cell)) << "row " << row << " is cut off";
    }
    EXPECT_EQ(grid->item(3, 3)->text(), QString::fromStdString(window->bench().program()[2].text));
    // A double click on a row, where the grid is drawn, still reaches the window.
    EXPECT_EQ(list->childAt(10, 40), nullptr);
}

TEST_F(BenchWindowTest, EepromEntryIsCappedAt255)
{
    EepromWindow* eeprom = window->eepromWindow();
    window->EepShowSBClick();
    EXPECT_TRUE(eeprom->isVisible());
    EXPECT_EQ(eeprom->EepGrid()->item(0, 1)->text(), "Data");
    EXPECT_EQ(eeprom->EepGrid()->item(64, 0)->text(), "63");
    // Cell 3 is the third data row, because row 0 holds the captions: its value goes to index 2 of
    // the EEPROM data.
    eeprom->EepGridSelectCell(3);
    eeprom->EepEdit()->clear();
    QTest::keyClicks(eeprom->EepEdit(), "3x0-0");
    EXPECT_EQ(eeprom->EepEdit()->text(), "300");
    // The cap is applied on entry, not while typing: 300 stays in the box until this click, which
    // then writes 255 to the box, the grid and the data alike.
    eeprom->BitBtn1Click();
    EXPECT_EQ(eeprom->EepEdit()->text(), "255");
    EXPECT_EQ(eeprom->EepGrid()->item(3, 1)->text(), "255");
    EXPECT_EQ(window->bench().eepromData()[2], 255);
}

TEST_F(BenchWindowTest, HelpOpensTheDocumentBesideTheProgram)
{
    folder.write("kivobench.html", "<html></html>");
    window->HelpSBClick();
    ASSERT_EQ(desktop.documents().size(), 1u);
    EXPECT_NE(desktop.documents()[0].find("kivobench.html"), std::string::npos);
}

} // namespace

// KivoLingo's Compile with gpasm leaves gpasm's listing beside the source; Load List File takes it as it is.
TEST_F(BenchWindowTest, ACompiledBasicProgramsListingLoadsAsItsHexFile)
{
    // The compile step needs the assembler on the path, so the test is skipped without it.
    if (!simtest::findOnPath("gpasm")) {
        GTEST_SKIP() << "gpasm is needed";
    }
    ASSERT_TRUE(simtest::compileBasic(folder.path(), "blink",
                                      "loop: high portb 0\npause 500\nlow portb 0\n"
                                      "pause 500\ngoto loop\n"))
        << simtest::readFile(folder.file("blink.log"));
    desktop.chooseNext(folder.file("blink.lst").string());
    window->RealLoad();

    EXPECT_TRUE(desktop.messages().empty()) << desktop.lastMessage();
    const simtest::HexImage hex = simtest::readHex(simtest::readFile(folder.file("blink.hex")));
    int programWords = 0;
    for (const auto& [address, word] : hex.words) {
        // Only addresses below 0x400 are compared as program words; a hex file may also hold words
        // above them, such as the configuration word.
        if (address < 0x400) {
            ++programWords;
            EXPECT_EQ(std::stoi(window->bench().program()[address].opcode, nullptr, 16), word) << address;
        }
    }
    // The loop finds hex words that the listing lacks or has different. The equal count also
    // catches records that the hex file does not have.
    EXPECT_EQ(window->bench().program().usedWords(), programWords);
}
