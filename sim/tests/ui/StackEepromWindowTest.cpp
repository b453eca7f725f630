/*
 * Checks the EEPROM and stack side windows against the chip model, and where side windows are
 * placed on the screen. The EEPROM tests type into the edit box, press OK and compare grid, box,
 * window and chip; the stack test pushes to the chip directly and then asks for a redraw. Grid row
 * 0 holds headings, so address n is shown in row n + 1. Placement is tried with real windows and
 * with plain rectangles whose numbers do not depend on the desktop in use.
 */
#include "SimWindowFixture.h"
#include "platform/qt/StringGrid.h"
#include "platform/qt/Widgets.h"
#include "sim/ui/EepromWindow.h"
#include "sim/ui/RamWindow.h"
#include "sim/ui/SideWindowPlace.h"
#include "sim/ui/StackWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using platform::testing::child;

namespace kivosim::testing {
namespace {

// Gives its tests a started main window with the EEPROM window on show, and drives data entry
// through real key and mouse events so that the box's key filter takes part.
class EepromWindowTest : public SimWindowTest {
protected:
    EepromWindowTest()
    {
        // One Timer1 tick, which the fixtures use as the start of the main window.
        startUp();
        w.eeprom->show();
        edit = w.eeprom->EepEdit();
        grid = w.eeprom->EEPROMGrid();
    }
    void enter(const QString& text)
    {
        // The box takes three characters and starts out with "255", so without emptying it the
        // typed digits would find no room. clear() sends no key events and so does not pass the
        // key filter.
        edit->clear();
        QTest::keyClicks(edit, text);
        QTest::mouseClick(child<QPushButton>(w.eeprom, "BitBtn1"), Qt::LeftButton);
    }
    // Both pointers are borrowed from the EEPROM window; the fixture does not delete them.
    QLineEdit* edit = nullptr;
    platform::StringGrid* grid = nullptr;
};

TEST_F(EepromWindowTest, GridHoldsSixtyFourAddressedBytes)
{
    // 64 bytes and the heading row: the last address, 63, stands in row 64.
    EXPECT_EQ(grid->gridRowCount(), 65);
    EXPECT_EQ(grid->columnWidth(0), 37);
    EXPECT_EQ(grid->columnWidth(1), 45);
    EXPECT_EQ(grid->cellText(0, 0), "Addr");
    EXPECT_EQ(grid->cellText(0, 1), "Data");
    EXPECT_EQ(grid->cellText(1, 0), "0");
    EXPECT_EQ(grid->cellText(64, 0), "63");
    EXPECT_EQ(edit->text(), "255");
    EXPECT_EQ(edit->maxLength(), 3);
}

TEST_F(EepromWindowTest, OkStoresTheEntryInTheSelectedRow)
{
    struct Case {
        const char* typed;
        const char* stored;
    };
    // Entries over 255 are held at 255 rather than wrapped, so "256" gives 255 and not 0. An empty
    // box counts as 0, and leading zeros are dropped.
    const Case cases[] = {{"300", "255"}, {"", "0"}, {"007", "7"}, {"256", "255"}, {"255", "255"}, {"42", "42"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Row 6 is address 5, which is why byte(5) and eeprom()[5] are read below. The row is
        // selected anew for each case, so an entry does not depend on where the one before left
        // the selection.
        grid->selectCell(6, 1);
        enter(c.typed);
        EXPECT_EQ(grid->cellText(6, 1), c.stored);
        // The box is rewritten with the stored value, so "300" turns into "255" in front of the
        // user.
        EXPECT_EQ(edit->text(), c.stored);
        EXPECT_EQ(w.eeprom->byte(5), QString(c.stored).toInt());
        EXPECT_EQ(main().chip().eeprom()[5], QString(c.stored).toInt());
    }
    EXPECT_TRUE(w.eeprom->isVisible()); // the window stays open
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(EepromWindowTest, OkBeforeSelectingACellWritesAddressZero)
{
    // The spy has to exist before the entry, since it records just the signals sent after its
    // construction.
    QSignalSpy entered(w.eeprom, &EepromWindow::byteEntered);
    enter("17");
    EXPECT_EQ(grid->cellText(1, 1), "17");
    ASSERT_EQ(entered.count(), 1);
    // The signal carries the address first and the value second; address 0 is shown in row 1.
    EXPECT_EQ(entered[0][0].toInt(), 0);
    EXPECT_EQ(entered[0][1].toInt(), 17);
}

TEST_F(EepromWindowTest, SelectingACellPutsItsByteInTheBox)
{
    // Address 10 appears in row 11, so selecting that row has to fetch 99.
    w.eeprom->showByte(10, 99);
    grid->selectCell(11, 1);
    EXPECT_EQ(w.eeprom->selectedRow(), 11);
    EXPECT_EQ(edit->text(), "99");
}

TEST_F(EepromWindowTest, OnlyDigitsBackspaceAndEnterAreTyped)
{
    edit->clear();
    QTest::keyClicks(edit, "1a");
    EXPECT_EQ(edit->text(), "1");
    // The refused "a" gives one message and one beep and leaves the "1" in place.
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].text, "Use 0..9 only!");
    EXPECT_EQ(desktop.messages()[0].type, platform::MessageType::Information);
    EXPECT_EQ(desktop.beeps(), std::vector<platform::BeepKind>{platform::BeepKind::Information});
    // Backspace takes the "1" away and Return adds no character, so the "9" ends up alone. The
    // message count staying at 1 shows that neither key was refused.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, "9");
    EXPECT_EQ(edit->text(), "9");
    EXPECT_EQ(desktop.messages().size(), 1u);
}

TEST_F(EepromWindowTest, KeepsItsWidthAndAMinimumHeight)
{
    // Asks for a size too wide and too low at once: the width goes back to 96 and the height is
    // raised to 58.
    w.eeprom->resize(300, 10);
    EXPECT_EQ(w.eeprom->size(), QSize(96, 58));
}

TEST_F(SimWindowTest, StackWindowShowsEntriesFromTheTop)
{
    startUp();
    platform::StringGrid* grid = w.stack->StackGrid();
    EXPECT_EQ(grid->gridRowCount(), 9);
    EXPECT_EQ(grid->columnWidth(0), 45);
    EXPECT_EQ(grid->columnWidth(1), 55);
    // The pushes change the chip model; showStack() then brings the grid and the main window's two
    // panels in line with it. The value pushed last, 0x01A, is the top and comes first.
    main().chip().stack().push(0x3FF);
    main().chip().stack().push(0x01A);
    w.ram->showStack();
    EXPECT_EQ(grid->cellText(1, 1), "001A");
    EXPECT_EQ(grid->cellText(2, 1), "03FF");
    // An unused level is four spaces and a dash in the grid, but a bare dash in the main window's
    // panel.
    EXPECT_EQ(grid->cellText(3, 1), "    -");
    EXPECT_EQ(child<platform::Panel>(&main(), "StackPan")->text(), "001A");
    EXPECT_EQ(child<platform::Panel>(&main(), "LevelPan")->text(), "2");
    w.ram->ClearStack();
    EXPECT_EQ(child<platform::Panel>(&main(), "StackPan")->text(), "-");
    EXPECT_EQ(child<platform::Panel>(&main(), "LevelPan")->text(), "0");
    for (int row = 1; row <= 8; ++row) {
        EXPECT_EQ(grid->cellText(row, 0), QString::number(row));
        EXPECT_EQ(grid->cellText(row, 1), "    -");
    }

    w.stack->show();
    // The width is fixed at 94, while the height is held between 34 and 146; the two calls try one
    // limit each.
    w.stack->resize(300, 10);
    EXPECT_EQ(w.stack->size(), QSize(94, 34));
    w.stack->resize(300, 400);
    EXPECT_EQ(w.stack->size(), QSize(94, 146));
}

// Adds nothing to the fixture; it gives the placement tests a suite name of their own.
class SideWindowPlaces : public SimWindowTest {};

TEST_F(SideWindowPlaces, RamEepromAndStackOpenInsideTheScreenFromTheMainWindowsTop)
{
    startUp();
    platform::testing::trigger(w.main, "RAM1");
    platform::testing::trigger(w.main, "EEPROM1");
    platform::testing::trigger(w.main, "Stack1");
    const QRect screen = w.main->screen()->availableGeometry();
    const QRect main = w.main->frameGeometry();
    const QRect stack = w.stack->frameGeometry();
    for (QWidget* side : std::initializer_list<QWidget*>{w.ram, w.eeprom, w.stack}) {
        SCOPED_TRACE(side->objectName().toStdString());
        const QRect frame = side->frameGeometry();
        EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                            << frame.height() << " on " << screen.width() << "x" << screen.height();
    }
    EXPECT_NEAR(w.ram->frameGeometry().top(), main.top(), 8);

    // Once placed, a window the user moved stays where it was put.
    w.stack->move(stack.topLeft() - QPoint(40, 40));
    platform::testing::trigger(w.main, "Stack1");
    platform::testing::trigger(w.main, "Stack1");
    // pos() includes the window frame, as frameGeometry() does, so the two can be compared.
    EXPECT_EQ(w.stack->pos(), stack.topLeft() - QPoint(40, 40));
}

// At 1280 pixels the RAM and EEPROM windows fit right of the centred main window; the Stack window, which would
// run 56 pixels past the edge, stands at the edge under the EEPROM window.
TEST(SideWindowPlace, ARowThatRunsPastTheScreenEndsAtItsEdge)
{
    const QRect screen(0, 0, 1280, 1024);
    const QRect main(318, 272, 644, 466);
    const QSize ram(160, 480), eeprom(120, 300), stack(100, 60);
    const int gap = MainWindow::kSideWindowGap;
    const QRect ramPlace = sideWindowPlace(main, ram, {}, screen, gap);
    // QRect::right() is the last pixel inside, here 318 + 644 - 1 = 961.
    EXPECT_EQ(ramPlace, QRect(QPoint(main.right() + gap, main.top()), ram));
    const QRect eepromPlace = sideWindowPlace(main, eeprom, {{ramPlace, true}}, screen, gap);
    EXPECT_EQ(eepromPlace, QRect(QPoint(ramPlace.right() + 1 + gap, main.top()), eeprom));

    const QRect stackPlace = sideWindowPlace(main, stack, {{ramPlace, true}, {eepromPlace, true}}, screen, gap);
    EXPECT_TRUE(screen.contains(stackPlace));
    // The last column is 1279, so the 100 wide stack window starts at 1180.
    EXPECT_EQ(stackPlace.right(), screen.right());
    EXPECT_FALSE(stackPlace.intersects(ramPlace) || stackPlace.intersects(eepromPlace));
    EXPECT_EQ(stackPlace.top(), eepromPlace.bottom() + gap);

    // Windows to its left that do not show leave the room to it; a screen too low keeps it above its bottom.
    const QRect alone = sideWindowPlace(main, stack, {{ramPlace, false}, {eepromPlace, false}}, screen, gap);
    EXPECT_EQ(alone.topLeft(), QPoint(screen.right() - stack.width() + 1, main.top()));
    const QRect low = sideWindowPlace(main, stack, {{ramPlace, true}, {eepromPlace, true}}, {0, 0, 1280, 600}, gap);
    // The EEPROM window ends at 272 + 300 - 1 = 571, which leaves too little room for a height of
    // 60 above row 599; the window is moved up to end there.
    EXPECT_EQ(low.bottom(), 599);
}

} // namespace
} // namespace kivosim::testing
