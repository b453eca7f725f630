/*
 * Covers the windows and controls that belong to parts on the board: the terminal of a serial
 * link, the slider and voltage of a converter, and the page with the serial EEPROM's cells. Most
 * tests change the circuit directly instead of clicking on the board, so `redrawBoard` has to
 * follow before the windows appear or go with their parts. One test takes the same parts through
 * saving, clearing and loading a schematic file. The run button's click blocks while the program
 * runs, so the terminal is worked from a timer.
 */
#include "bench/core/ConverterModel.h"
#include "bench/tests/ui/BenchWindowFixture.h"
#include "bench/ui/ConverterBar.h"
#include "bench/ui/OptionsDialog.h"
#include "bench/ui/SerialEepromPage.h"
#include "bench/ui/TerminalWindow.h"
#include "platform/testing/GuiHelpers.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace kivobench;
using kivobench::testing::BenchWindowTest;
using kivobench::testing::codeLine;
using platform::testing::child;

namespace {

TEST_F(BenchWindowTest, TheTerminalSendsWhileARunIsOnAndShowsWhatItReceives)
{
    Circuit& circuit = window->bench().engine().board().circuit;
    circuit.addPart(PartKind::Processor, 0, 28);
    const int terminal = circuit.addPart(PartKind::AsyncLink, 300, 100);
    circuit.addWire(terminal, 2, terminal, 1); // its transmit line looped back to its receive input
    window->redrawBoard();
    TerminalWindow* sink = window->terminalWindow();
    ASSERT_TRUE(sink->isVisible());
    EXPECT_EQ(sink->windowTitle(), "Asynchronous Serial Data Transfer");

    // The four lamps, Transmit, Receive, Parity Error and Frame Error, dark at their points.
    const auto lamp = [sink](int i) { return sink->grab().toImage().pixelColor(172, 13 + 12 * i); };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lamp(i), QColor(128, 0, 0)) << i;
    }
    sink->transmitField()->setText("Hello world");
    EXPECT_EQ(sink->transmitField()->text(), "Hello worl"); // ten characters at most
    sink->transmitField()->setText("Hi");
    sink->sendButton()->click(); // nothing runs: nothing is sent
    EXPECT_FALSE(window->bench().engine().board().models.async.sending());

    loadProgram("loop.lst", codeLine("0000", "2800", "loop goto loop"));
    // The first tick sends, and the later ones wait for the looped-back text.
    bool sent = false;
    auto* timer = new QTimer(window.get());
    QObject::connect(timer, &QTimer::timeout, window.get(), [&] {
        if (!sent) {
            sink->transmitField()->setText("Hi");
            sink->sendButton()->click();
            sent = true;
            EXPECT_EQ(lamp(0), QColor(255, 0, 0)); // sending
        } else if (sink->receiveField()->text() == "Hi" || window->bench().engine().chip().cycles() > 100000) {
            timer->stop();
            child<QToolButton>(window.get(), "StopSB")->click();
        }
    });
    // An interval of 0 fires each time the run serves the event loop.
    timer->start(0);
    child<QToolButton>(window.get(), "RunSB")->click();
    EXPECT_TRUE(desktop.messages().empty()) << desktop.lastMessage();
    EXPECT_EQ(sink->receiveField()->text(), "Hi");
    EXPECT_EQ(sink->transmitField()->text(), "Hi"); // the field keeps its text until the next set-up
    EXPECT_EQ(lamp(0), QColor(128, 0, 0));          // Stop puts Transmit and Receive out
    EXPECT_EQ(lamp(1), QColor(128, 0, 0));

    // The wire goes before the part, as both its ends are on it.
    circuit.deleteWire(0);
    circuit.removePart(terminal);
    window->redrawBoard();
    EXPECT_FALSE(sink->isVisible());
}

TEST_F(BenchWindowTest, TheConverterBarFollowsItsPartAndShowsTheVoltage)
{
    ConverterBar* bar = window->converterBar();
    // `isHidden` tells the bar's own state, whereas `isVisible` would also be false whenever the
    // main window is not shown.
    EXPECT_TRUE(bar->bar()->isHidden());
    Circuit& circuit = window->bench().engine().board().circuit;
    const int converter = circuit.addPart(PartKind::Converter, 200, 150);
    window->redrawBoard();
    ASSERT_FALSE(bar->bar()->isHidden());
    // The bar sits 83 to the right of the part's corner and 1 below it.
    EXPECT_EQ(bar->bar()->pos(), QPoint(283, 151));
    EXPECT_EQ(bar->voltage()->text(), "0.000V");
    // The scale runs backwards, one millivolt per step from 4095 at 0 volts: 4095 - 2047 = 2048,
    // shown as 2.048V.
    bar->bar()->setValue(2047);
    EXPECT_EQ(bar->voltage()->text(), "2.048V");
    EXPECT_EQ(window->bench().engine().board().converterBar, 2047);
    circuit.removePart(converter);
    window->redrawBoard();
    EXPECT_TRUE(bar->bar()->isHidden());
    // Removing the part also puts the stored position back to 0 volts, so nothing is left over for
    // the next converter.
    EXPECT_EQ(window->bench().engine().board().converterBar, ConverterModel::kTopPosition);
}

TEST_F(BenchWindowTest, ASchematicFileBringsTheTerminalAndTheBarBackAndKeepsTheSerialEepromCells)
{
    Circuit& circuit = window->bench().engine().board().circuit;
    circuit.addPart(PartKind::Converter, 200, 150);
    circuit.addPart(PartKind::AsyncLink, 400, 100);
    circuit.addPart(PartKind::SerialEeprom, 400, 300);
    auto& cells = window->bench().options().serialEepromCells;
    cells = {10, 20, 30, 40, 50, 60, 70, 255};
    // Set before saving, as the cells belong to the options and are expected back from the file.
    window->bench().options().saveOptions = true;
    window->redrawBoard();
    const std::string path = folder.file("parts.cct").string();
    desktop.chooseNext(path);
    ASSERT_TRUE(window->SaveSBClick());

    desktop.answerNext(platform::Answer::Ok);
    window->ClrSBClick(); // Clear Screen: both go
    EXPECT_FALSE(window->terminalWindow()->isVisible());
    EXPECT_TRUE(window->converterBar()->bar()->isHidden());
    EXPECT_TRUE(window->converterBar()->voltage()->isHidden());

    // Zeroed so that the values checked after the load can only have come from the file.
    cells.fill(0);
    desktop.chooseNext(path);
    window->LdComSBClick();
    EXPECT_TRUE(window->terminalWindow()->isVisible());
    EXPECT_FALSE(window->converterBar()->bar()->isHidden());
    EXPECT_EQ(window->converterBar()->bar()->pos(), QPoint(283, 151));
    EXPECT_EQ(cells, (SerialEepromModel::Cells{10, 20, 30, 40, 50, 60, 70, 255}));

    // Moves the bar off its 0 volt position, to show that loading resets it.
    window->converterBar()->bar()->setValue(100);
    // This time there are parts on the board, so the load asks first; the load onto the cleared
    // board above needed no answer.
    desktop.answerNext(platform::Answer::Yes); // the board is cleared for the file
    desktop.chooseNext(path);
    window->LdComSBClick();
    EXPECT_EQ(window->converterBar()->bar()->value(), ConverterModel::kTopPosition); // a loaded converter: 0 volts
    EXPECT_EQ(window->converterBar()->voltage()->text(), "0.000V");
    EXPECT_TRUE(window->terminalWindow()->isVisible());
    window->optionsDialog()->show();
    // Index 3 is the fourth cell, 40.
    EXPECT_EQ(window->optionsDialog()->serialEepromPage()->label(3)->text(), "Memory Location [3] = 40");
    window->optionsDialog()->close();
}

TEST_F(BenchWindowTest, TheSerialEepromPageEditsTheCells)
{
    SerialEepromPage* page = window->optionsDialog()->serialEepromPage();
    auto& cells = window->bench().options().serialEepromCells;
    cells.fill(0);
    // The cells were changed behind the page's back, so its labels have to be refreshed by hand.
    page->UpdateEep46Labels();
    EXPECT_EQ(page->label(7)->text(), "Memory Location [7] = 0");

    page->MemEdit()->setText("42");
    child<QPushButton>(page, "MemBut")->click(); // no label clicked yet: location 0
    EXPECT_EQ(cells[0], 42);
    EXPECT_TRUE(page->MemEdit()->text().isEmpty());

    // Clicking a label selects its location and copies the cell's value into the box for editing.
    QTest::mouseClick(page->label(5), Qt::LeftButton);
    EXPECT_EQ(page->MemEdit()->text(), "0");
    // The largest value a cell takes is 255. A refused 256 leaves the cell at its old 0.
    page->MemEdit()->setText("256");
    child<QPushButton>(page, "MemBut")->click();
    EXPECT_EQ(desktop.lastMessage(), "Value must be less than 255");
    EXPECT_EQ(cells[5], 0);
    page->MemEdit()->setText("255");
    child<QPushButton>(page, "MemBut")->click();
    EXPECT_EQ(cells[5], 255);
    EXPECT_EQ(page->label(5)->text(), "Memory Location [5] = 255");
    // The box is empty because the store before cleared it. An empty box must not be taken as 0,
    // which would overwrite the 255.
    child<QPushButton>(page, "MemBut")->click(); // an empty box does nothing
    EXPECT_EQ(cells[5], 255);

    QTest::keyClicks(page->MemEdit(), "1x2");
    EXPECT_EQ(page->MemEdit()->text(), "12"); // digits only
    // Fills all the cells with 255 and ignores the 12 still in the box.
    child<QPushButton>(page, "BitBtn2")->click();
    for (int cell : cells) {
        EXPECT_EQ(cell, 255);
    }
}

} // namespace
