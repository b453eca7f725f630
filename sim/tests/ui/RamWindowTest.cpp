/*
 * Tests the RAM grid and the main window's register panels, which show the same register file. Row
 * 0 is the header and a register sits in the row of its address plus 1, so 0Ch is row 13 and its
 * bank 1 twin row 141. Tests change registers or radixes directly and then ask for a redraw, with
 * refresh() for the grid and SetPans() or showRegisters() for the panels. The setter matters:
 * setValue marks a register as written, which turns it black, while setValueOnly leaves it red.
 */
#include "sim/ui/RamWindow.h"
#include "SimWindowFixture.h"
#include "lib/numbers/NumberText.h"
#include "lib/pic/RegisterFile.h"
#include "platform/qt/StringGrid.h"
#include "platform/qt/Widgets.h"

#include <QLineEdit>
#include <QTest>

using platform::Panel;
using platform::testing::child;

namespace kivosim::testing {
namespace {

class RamWindowTest : public SimWindowTest {
protected:
    RamWindowTest()
    {
        startUp();
        grid = w.ram->RAMGrid();
    }
    QString name(int row) const { return grid->cellText(row, 0); }
    QString value(int row) const { return grid->cellText(row, 1); }
    RegisterFile& registers() { return main().registers(); }

    // A double-click at a cell, in the grid's viewport.
    void doubleClickCell(int row, int column)
    {
        // Table items do not count the header, so grid row 13 is item row 12.
        QTableWidgetItem* item = grid->item(row - 1, column);
        // The item's rectangle is in viewport coordinates, so the cell has to be scrolled into
        // view before the click is aimed at its centre.
        grid->scrollToItem(item);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(item).center());
    }

    platform::StringGrid* grid = nullptr;
};

TEST_F(RamWindowTest, ShowsNamesAndPowerOnValuesRedUntilWritten)
{
    EXPECT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(grid->gridRowCount(), 258); // header and rows 1..257; W is held beyond them
    EXPECT_EQ(name(0), "Addr");
    EXPECT_EQ(value(0), "Data");
    struct Case {
        int row;
        const char* name;
        const char* value; // nullptr: random
    };
    // A general register is named by its decimal address, one less than its row: row 13 is "12".
    // TrisA starts at 31, one set bit for each of five pins, and TrisB at 255 for eight.
    const Case cases[] = {
        {1, "INDF", "0"},       {2, "TMR0", nullptr}, {3, "PCL", "0"},       {8, "-", "0"},
        {11, "Pclath", "0"},    {13, "12", nullptr},  {81, "80", "0"},       {128, "127", "0"},
        {130, "OPTION", "255"}, {134, "TrisA", "31"}, {135, "TrisB", "255"}, {136, "-", "0"},
        {138, "EECON2", "0"},   {139, "Pclath", "0"}, {209, "208", "0"},     {257, "256", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(name(c.row), c.name);
        if (c.value) {
            EXPECT_EQ(value(c.row), c.value);
        }
        EXPECT_EQ(grid->cellColour(c.row, 1), QColor(Qt::red));
    }
    // STATUS is partly random: from 18h to 1Eh bits 3 and 4 are set, and the low three vary but
    // are not all ones.
    const int status = value(4).toInt();
    EXPECT_GE(status, 0x18);
    EXPECT_LE(status, 0x1E);
    EXPECT_EQ(value(132), value(4));
    EXPECT_EQ(value(141), value(13)); // general registers show in both banks
    // Only bit 0 of INTCON may come up set, and in EECON1 below only bit 3, which reads as 8.
    const int intcon = value(12).toInt();
    EXPECT_TRUE(intcon == 0 || intcon == 1);
    const int eecon1 = value(137).toInt();
    EXPECT_TRUE(eecon1 == 0 || eecon1 == 8);

    registers().setValue(Row::FirstGeneral, 0x42);
    w.ram->refresh();
    EXPECT_EQ(value(13), "66");
    EXPECT_EQ(grid->cellColour(13, 1), QColor(Qt::black));
    EXPECT_EQ(grid->cellColour(141, 1), QColor(Qt::black));
}

TEST_F(RamWindowTest, ValuesFollowEachRowsRadix)
{
    registers().setValueOnly(Row::FirstGeneral, 0xA5);
    main().chip().labels().setRadix(Row::FirstGeneral, Radix::Hex);
    main().chip().labels().setRadix(Row::FirstGeneral + 1, Radix::Binary);
    registers().setValueOnly(Row::FirstGeneral + 1, 5);
    w.ram->refresh();
    // A5h is 165, the text expected once the radix is cleared. Binary is padded to eight digits,
    // so 5 shows as 00000101.
    EXPECT_EQ(value(13), "A5");
    EXPECT_EQ(value(14), "00000101");
    // No refresh() follows, so ClearRadix() itself must bring the cells back to decimal.
    w.ram->ClearRadix();
    EXPECT_EQ(value(13), "165");
    EXPECT_EQ(value(14), "5");
}

TEST_F(RamWindowTest, RamDataPanShowsRegister12RedUntilWritten)
{
    registers().setValueOnly(Row::FirstGeneral, 7);
    w.ram->SetPans();
    EXPECT_EQ(child<Panel>(&main(), "RamDataPan")->text(), "7");
    EXPECT_EQ(child<Panel>(&main(), "RamDataPan")->textColour(), QColor(Qt::red));
    EXPECT_EQ(child<Panel>(&main(), "RamAdPan")->text(), "12");
    registers().setValue(Row::FirstGeneral, 9);
    w.ram->SetPans();
    EXPECT_EQ(child<Panel>(&main(), "RamDataPan")->text(), "9");
    EXPECT_EQ(child<Panel>(&main(), "RamDataPan")->textColour(), QColor(Qt::black));
}

TEST_F(RamWindowTest, SetPansShowsEveryRegisterPanelInItsRadix)
{
    main().chip().labels().setRadix(Row::STATUS, Radix::Binary);
    main().chip().labels().setRadix(Row::OPTION, Radix::Hex);
    registers().setValueOnly(Row::W, 0x3C);
    registers().setValueOnly(Row::FSR, 0x20);
    w.ram->SetPans();
    // The power-on STATUS varies, so the expected text is built from the register; DecToBinary
    // takes decimal text, hence the to_string.
    EXPECT_EQ(child<Panel>(&main(), "StatusPan")->text(),
              QString::fromStdString(DecToBinary(std::to_string(registers().value(Row::STATUS)))));
    EXPECT_EQ(child<Panel>(&main(), "OptionPan")->text(), "FF");
    EXPECT_EQ(child<Panel>(&main(), "WRegPan")->text(), "60");
    EXPECT_EQ(child<Panel>(&main(), "FSRPan")->text(), "32");
    EXPECT_EQ(child<Panel>(&main(), "PAInPan")->text().toInt(), registers().PortAPins);
    // 31 would mean all five port A pins high, which the random input must not give.
    EXPECT_LE(registers().PortAPins, 30);

    w.ram->PortBControl();
    EXPECT_EQ(child<Panel>(&main(), "PBInPan")->text().toInt(), registers().PortBPins);
}

TEST_F(RamWindowTest, PanelsFollowTheChipWithoutNewRandomPins)
{
    registers().setValue(Row::TMR0, 7);
    registers().setValue(Row::W, 9);
    // Pins set by hand reveal a new random draw: the panel or the register would no longer hold 3.
    // For port B, 81h shows as 129.
    registers().PortAPins = 3;
    registers().PortBPins = 0x81;
    w.ram->showRegisters();
    EXPECT_EQ(child<Panel>(&main(), "RtccPan")->text(), "7");
    EXPECT_EQ(child<Panel>(&main(), "WRegPan")->text(), "9");
    EXPECT_EQ(child<Panel>(&main(), "PAInPan")->text(), "3");
    EXPECT_EQ(child<Panel>(&main(), "PBInPan")->text(), "129");
    EXPECT_EQ(registers().PortAPins, 3);
}

TEST_F(RamWindowTest, KeepsItsWidthAndAMinimumHeight)
{
    w.ram->show();
    w.ram->resize(400, 10);
    // The width stays 164 whatever is asked for, while the height follows the request down to a
    // floor of 34.
    EXPECT_EQ(w.ram->width(), 164);
    EXPECT_EQ(w.ram->height(), 34);
    w.ram->resize(10, 500);
    EXPECT_EQ(w.ram->size(), QSize(164, 500));
}

TEST_F(RamWindowTest, DoesNotScrollToItsVeryEnd)
{
    w.ram->show();
    w.ram->resize(164, 120);
    // Lets the resize reach the grid's layout before the top row is set, since the scroll range
    // depends on the visible height.
    QCoreApplication::processEvents();
    grid->setTopRow(246);
    // 246 is pulled back to 245, while 200 lies inside the range and is kept.
    EXPECT_EQ(grid->topRow(), 245);
    grid->setTopRow(200);
    EXPECT_EQ(grid->topRow(), 200);
}

TEST_F(RamWindowTest, DoubleClickOnAValueOpensTheDialogButNotOnAName)
{
    w.ram->show();
    doubleClickCell(13, 0);
    EXPECT_TRUE(dialogOpenings.isEmpty());
    doubleClickCell(13, 1);
    EXPECT_EQ(w.ram->selectedRow(), 13);
    // The dialog's title gives a general register by address, so row 13 reads 12; the special
    // registers below go by name.
    EXPECT_EQ(dialogOpenings, QStringList({"RAM [12]"}));
    doubleClickCell(3, 1);
    EXPECT_EQ(dialogOpenings.last(), "PCL");
    doubleClickCell(9, 1);
    EXPECT_EQ(dialogOpenings.last(), "EEDATA");
}

TEST_F(RamWindowTest, GridDoubleClickWorksDuringATutorial)
{
    // Only the panels' path checks for a tutorial; the grid goes straight on.
    w.ram->show();
    child<QAction>(&main(), "Tutorial")->setChecked(true);
    doubleClickCell(14, 1);
    EXPECT_EQ(dialogOpenings, QStringList({"RAM [13]"}));
}

TEST_F(RamWindowTest, SelectingACellSetsTheDialogsRadix)
{
    struct Case {
        int radix;
        int maxLength;
    };
    // The lengths are the digits that 255 needs: eight in binary, two in hex, three in decimal.
    const Case cases[] = {{Radix::Binary, 8}, {Radix::Hex, 2}, {Radix::Decimal, 3}};
    int row = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radix);
        // The radix must be set before the cell is selected, because selecting is what hands it to
        // the input dialog.
        main().chip().labels().setRadix(row, c.radix);
        grid->selectCell(row, 1);
        EXPECT_EQ(w.ram->selectedRow(), row);
        EXPECT_EQ(w.ram->selectedColumn(), 1);
        EXPECT_EQ(w.input->radix(), c.radix);
        EXPECT_EQ(w.input->Edit1()->maxLength(), c.maxLength);
        ++row;
    }
}

} // namespace
TEST_F(RamWindowTest, NamesAndValuesInEveryRadixFitTheirCells)
{
    // AAh in binary is 10101010, so the value cells are measured with a full eight digits. Row 0,
    // the header, holds no register.
    for (int row = 1; row < Row::Count; ++row) {
        registers().setValueOnly(row, 0xAA);
        main().chip().labels().setRadix(row, Radix::Binary);
    }
    w.ram->refresh();
    auto* grid = w.ram->RAMGrid();
    // Starts at 0 so that the header texts are measured too.
    for (int r = 0; r < grid->gridRowCount(); ++r) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            SCOPED_TRACE(grid->cellText(r, column).toStdString());
            EXPECT_TRUE(grid->textFits(r, column));
        }
    }
}

} // namespace kivosim::testing
