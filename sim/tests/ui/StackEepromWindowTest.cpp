#include "SimWindowFixture.h"
#include "platform/qt/StringGrid.h"
#include "platform/qt/Widgets.h"
#include "sim/ui/EepromWindow.h"
#include "sim/ui/RamWindow.h"
#include "sim/ui/StackWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using platform::testing::child;

namespace kivosim::testing {
namespace {

class EepromWindowTest : public SimWindowTest {
protected:
    EepromWindowTest()
    {
        startUp();
        w.eeprom->show();
        edit = w.eeprom->EepEdit();
        grid = w.eeprom->EEPROMGrid();
    }
    void enter(const QString& text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
        QTest::mouseClick(child<QPushButton>(w.eeprom, "BitBtn1"), Qt::LeftButton);
    }
    QLineEdit* edit = nullptr;
    platform::StringGrid* grid = nullptr;
};

TEST_F(EepromWindowTest, GridHoldsSixtyFourAddressedBytes)
{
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
    const Case cases[] = {{"300", "255"}, {"", "0"}, {"007", "7"}, {"256", "255"}, {"255", "255"}, {"42", "42"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        grid->selectCell(6, 1);
        enter(c.typed);
        EXPECT_EQ(grid->cellText(6, 1), c.stored);
        EXPECT_EQ(edit->text(), c.stored);
        EXPECT_EQ(w.eeprom->byte(5), QString(c.stored).toInt());
        EXPECT_EQ(main().chip().eeprom()[5], QString(c.stored).toInt());
    }
    EXPECT_TRUE(w.eeprom->isVisible()); // the window stays open
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(EepromWindowTest, OkBeforeSelectingACellWritesAddressZero)
{
    QSignalSpy entered(w.eeprom, &EepromWindow::byteEntered);
    enter("17");
    EXPECT_EQ(grid->cellText(1, 1), "17");
    ASSERT_EQ(entered.count(), 1);
    EXPECT_EQ(entered[0][0].toInt(), 0);
    EXPECT_EQ(entered[0][1].toInt(), 17);
}

TEST_F(EepromWindowTest, SelectingACellPutsItsByteInTheBox)
{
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
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].text, "Use 0..9 only!");
    EXPECT_EQ(desktop.messages()[0].type, platform::MessageType::Information);
    EXPECT_EQ(desktop.beeps(), std::vector<platform::BeepKind>{platform::BeepKind::Information});
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, "9");
    EXPECT_EQ(edit->text(), "9");
    EXPECT_EQ(desktop.messages().size(), 1u);
}

TEST_F(EepromWindowTest, KeepsItsWidthAndAMinimumHeight)
{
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
    main().chip().stack().push(0x3FF);
    main().chip().stack().push(0x01A);
    w.ram->showStack();
    EXPECT_EQ(grid->cellText(1, 1), "001A");
    EXPECT_EQ(grid->cellText(2, 1), "03FF");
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
    w.stack->resize(300, 10);
    EXPECT_EQ(w.stack->size(), QSize(94, 34));
    w.stack->resize(300, 400);
    EXPECT_EQ(w.stack->size(), QSize(94, 146));
}

class SideWindowPlaces : public SimWindowTest {};

TEST_F(SideWindowPlaces, RamEepromAndStackOpenSideBySideRightOfTheMainWindow)
{
    startUp();
    platform::testing::trigger(w.main, "RAM1");
    platform::testing::trigger(w.main, "EEPROM1");
    platform::testing::trigger(w.main, "Stack1");
    const QRect main = w.main->frameGeometry();
    const QRect ram = w.ram->frameGeometry();
    const QRect eeprom = w.eeprom->frameGeometry();
    const QRect stack = w.stack->frameGeometry();
    EXPECT_GT(ram.left(), main.right());
    EXPECT_GT(eeprom.left(), ram.right());
    EXPECT_GT(stack.left(), eeprom.right());
    EXPECT_NEAR(ram.top(), main.top(), 8);

    // Once placed, a window the user moved stays where it was put.
    w.stack->move(stack.topLeft() + QPoint(40, 40));
    platform::testing::trigger(w.main, "Stack1");
    platform::testing::trigger(w.main, "Stack1");
    EXPECT_EQ(w.stack->pos(), stack.topLeft() + QPoint(40, 40));
}

} // namespace
} // namespace kivosim::testing
