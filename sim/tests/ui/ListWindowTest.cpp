/*
 * Checks the window that shows three program words at a time below a header row, with address,
 * code and source text. A small List File is loaded, the PC is set, and showing the window or
 * calling PlaceCodeInGrid() fills the rows. The row that holds the PC is selected, and a double
 * click on a row toggles the breakpoint in the chip's program memory, which the tests read
 * directly. The scroll bar counts from 1, so its value is the first shown address plus one.
 */
#include "sim/ui/ListWindow.h"
#include "ListFixture.h"
#include "SimWindowFixture.h"
#include "platform/qt/StringGrid.h"
#include "platform/qt/Widgets.h"

#include <QScrollBar>
#include <QTest>

using platform::testing::child;
using platform::testing::trigger;

namespace kivosim::testing {
namespace {

class ListWindowTest : public SimWindowTest {
protected:
    ListWindowTest()
    {
        startUp();
        // Words 0000 to 0003 are filled, 0004 to 03FE are vacant and 03FF is the last word of the
        // memory, so the tests meet full, vacant and missing rows. The "/B" gives 0002 a
        // breakpoint from the start.
        desktop.chooseNext(folder
                               .write("prog.lst", codeLine("0000", "3005", "start   movlw 5") +
                                                      codeLine("0001", "008C", "        movwf 0C") +
                                                      codeLine("0002", "0A8C", "loop    incf 0C,f   ; /B") +
                                                      codeLine("0003", "2802", "        goto loop") +
                                                      codeLine("03FF", "0000", "        nop"))
                               .string());
        trigger(&main(), "Open1");
        grid = w.list->CodeGrid();
    }
    ~ListWindowTest() override { w.list->hide(); }

    void showAt(int pc)
    {
        // show() does nothing on a visible window, so it is hidden first to make it open anew at
        // the given PC.
        w.list->hide();
        main().chip().setPc(pc);
        w.list->show();
    }
    QStringList row(int r) const
    {
        return {grid->cellText(r, 0), grid->cellText(r, 1), grid->cellText(r, 2), grid->cellText(r, 3)};
    }
    // The coordinates are the window's, not the grid's: with x at 100, a y of 20, 40 or 55 hits
    // row 1, 2 or 3.
    void doubleClickAt(int x, int y) { QTest::mouseDClick(w.list, Qt::LeftButton, {}, QPoint(x, y)); }
    bool breakpoint(int address) { return main().chip().program()[address].breakpoint != 0; }

    platform::StringGrid* grid = nullptr;
};

TEST_F(ListWindowTest, ShowsThreeWordsFromThePc)
{
    showAt(0);
    EXPECT_EQ(grid->cellText(0, 1), "Address");
    EXPECT_EQ(grid->cellText(0, 2), "Code");
    EXPECT_EQ(grid->cellText(0, 3), "Mnemonic");
    EXPECT_EQ(row(1), QStringList({"", "0000", "3005", "    start   movlw 5"}));
    EXPECT_EQ(row(2), QStringList({"", "0001", "008C", "    movwf 0C"}));
    // The "/B" comment is cut from the text and appears as the mark in column 0.
    EXPECT_EQ(row(3), QStringList({">B", "0002", "0A8C", "    loop    incf 0C,f   "}));
    EXPECT_EQ(grid->selectedRow(), 1);
    EXPECT_EQ(w.list->CodeScroll()->value(), 1);
    // Placed over the lower part of the main window (the window system may add its frame).
    const QPoint offset = w.list->pos() - main().pos();
    EXPECT_NEAR(offset.x(), 116, 4);
    EXPECT_NEAR(offset.y(), 385, 4);
    EXPECT_TRUE(child<QAction>(&main(), "SeeList")->isEnabled());
}

TEST_F(ListWindowTest, TheLastWordShowsAloneAndVacantWordsAreBlank)
{
    showAt(0x3FF);
    // Nothing follows 03FF, so the other two rows stay empty instead of wrapping round to 0000.
    EXPECT_EQ(row(1), QStringList({"", "03FF", "0000", "    nop"}));
    EXPECT_EQ(row(2), QStringList({"", "", "", ""}));
    EXPECT_EQ(row(3), QStringList({"", "", "", ""}));
    EXPECT_EQ(grid->selectedRow(), 1);

    w.list->PlaceCodeInGrid(3); // 0003 and two vacant words
    EXPECT_EQ(row(1)[1], "0003");
    EXPECT_EQ(row(2), QStringList({"", "", "", ""}));
}

TEST_F(ListWindowTest, ThePcsRowIsSelected)
{
    main().chip().setPc(2);
    w.list->PlaceCodeInGrid(1);
    // The row is the PC less the first address, plus one for the header: 2 - 1 + 1 = 2. From
    // address 0 it is 3, and from address 10 the PC is out of sight, so no row is selected.
    EXPECT_EQ(grid->selectedRow(), 2);
    w.list->PlaceCodeInGrid(0);
    EXPECT_EQ(grid->selectedRow(), 3);
    w.list->PlaceCodeInGrid(10);
    EXPECT_EQ(grid->selectedRow(), -1);
}

TEST_F(ListWindowTest, DoubleClickTogglesTheBreakpointOfTheRow)
{
    showAt(0);
    doubleClickAt(100, 20);
    EXPECT_EQ(row(1)[0], ">B");
    EXPECT_TRUE(breakpoint(0));
    doubleClickAt(100, 40);
    EXPECT_TRUE(breakpoint(1));
    doubleClickAt(100, 55);
    EXPECT_EQ(row(3)[0], "");
    EXPECT_FALSE(breakpoint(2)); // set by "/B", now cleared
    doubleClickAt(100, 20);
    EXPECT_EQ(row(1)[0], "");
    EXPECT_FALSE(breakpoint(0));
}

TEST_F(ListWindowTest, DoubleClicksOutsideTheWordsOrWhileRunningDoNothing)
{
    showAt(0x3FF);
    struct Case {
        int x, y;
    };
    for (const Case& c : {Case{100, 5}, Case{100, 31}, Case{100, 65}, Case{1, 20}, Case{370, 20}, Case{100, 40}}) {
        SCOPED_TRACE(c.y);
        doubleClickAt(c.x, c.y); // header, gap, below the rows, the margins, a vacant row
    }
    EXPECT_FALSE(breakpoint(0x3FF));
    EXPECT_EQ(row(1)[0], "");

    runUntilRunning();
    doubleClickAt(100, 20);
    // The same spot toggles the breakpoint once paused, so it is the run that blocks it here.
    EXPECT_FALSE(breakpoint(0x3FF));

    click("PauseSB");
    ASSERT_TRUE(tickUntil([&] { return main().RunState() == RunState::Paused; }));
    // The run has moved the PC, so the window is placed at 03FF again. Showing it must not release
    // the pause button.
    showAt(0x3FF);
    EXPECT_TRUE(main().pauseButton()->isChecked());
    doubleClickAt(100, 20);
    EXPECT_TRUE(breakpoint(0x3FF));
}

TEST_F(ListWindowTest, ScrollingMovesTheWords)
{
    showAt(0);
    w.list->CodeScroll()->setValue(2);
    EXPECT_EQ(row(1)[1], "0001");
    // The PC is still 0, which has scrolled out above the first row.
    EXPECT_EQ(grid->selectedRow(), -1);
    EXPECT_EQ(w.list->CodeScroll()->minimum(), 1);
    // The last word, 03FFh or 1023, plus one.
    EXPECT_EQ(w.list->CodeScroll()->maximum(), 1024);
    EXPECT_EQ(w.list->CodeScroll()->pageStep(), 4);
}

} // namespace
TEST_F(ListWindowTest, EveryShownTextFitsItsCell)
{
    showAt(0);
    // Row 0 is the header, so the captions are measured too.
    for (int r = 0; r < grid->gridRowCount(); ++r) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            SCOPED_TRACE(grid->cellText(r, column).toStdString());
            EXPECT_TRUE(grid->textFits(r, column));
        }
    }
}

} // namespace kivosim::testing
