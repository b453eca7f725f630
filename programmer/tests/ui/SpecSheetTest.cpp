/*
 * Drives the editor of chip records through its own widgets and checks the outcome in the editor's
 * fields, in the chip table and in picps.ini. Each test begins with editorPage(), then finds
 * widgets by object name and clicks, types or chooses in them as a user would. Questions and file
 * dialogs go to m_desktop, so an answer or a file must be queued before the press that asks for
 * it, and lastMessage() is read afterwards. The tests rest on the shipped table of 15 records, in
 * which the 16F84 has 1024 ROM words.
 */
#include "BurnerTestSupport.h"

#include "programmer/ui/SpecSheetView.h"

#include "platform/testing/TextFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using kivoburner::testing::BurnerWindowTest;
using Page = kivoburner::ProgrammerScreen::Page;

namespace {

class SpecSheetTest : public BurnerWindowTest {
protected:
    // The table is shipped before the window starts, so that the start finds it. The click hits
    // the second entry of the index page (95 + 60 * 1 = 155). The page check is an EXPECT because
    // gtest's ASSERT macros need a function that returns void.
    std::unique_ptr<kivoburner::BurnerWindow> editorPage()
    {
        shipTable();
        auto window = start();
        click(*window, 390, 155);
        EXPECT_EQ(window->screen().currentPage(), Page::EditorPage);
        return window;
    }
    // Looks through the whole widget tree, so a widget is found however deeply it is nested. The
    // name must equal its object name, and its type must be T or derived from it.
    template <typename T> static T* find(kivoburner::BurnerWindow& window, const char* name)
    {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Takes a button by name and hides any press() inherited from the fixture. Qt's click() does
    // nothing on a disabled button.
    static void press(kivoburner::BurnerWindow& window, const char* button)
    {
        find<QPushButton>(window, button)->click();
    }
    static void chooseIn(kivoburner::BurnerWindow& window, const char* box, const QString& item)
    {
        auto* combo = find<QComboBox>(window, box);
        // The match is exact and case-sensitive. A missing item fails here, but the ASSERT leaves
        // only this helper and the calling test goes on.
        const int index = combo->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        combo->setCurrentIndex(index);
        // Qt sends activated() only for a choice made by the user, not for setCurrentIndex(), so
        // it is sent by hand to reach handlers that listen for it.
        emit combo->activated(index);
    }
};

} // namespace

TEST_F(SpecSheetTest, ANewRecordIsStoredUsedAndDeleted)
{
    auto window = editorPage();
    EXPECT_TRUE(find<kivoburner::SpecSheetView>(*window, "SpecPanel")->isVisibleTo(window.get()));
    chooseIn(*window, "ChipCB", "16F84");
    EXPECT_EQ(find<QLineEdit>(*window, "RomEd")->text(), "1024");
    EXPECT_EQ(find<QLineEdit>(*window, "F4Ed")->text(), "CP0");

    m_desktop.answerNext(platform::Answer::Yes); // keep the data as the new record's template
    // New takes two presses. The first locks the fields until a name is given; the second accepts
    // the typed name, frees the fields and locks the name box.
    press(*window, "NewButt");
    EXPECT_EQ(m_desktop.lastMessage(), "Keep data intact?");
    EXPECT_FALSE(find<QLineEdit>(*window, "RomEd")->isEnabled());
    // Typed in lower case, but stored and found as 16F84Z.
    find<QComboBox>(*window, "ChipCB")->setEditText("16f84z");
    press(*window, "NewButt");
    EXPECT_TRUE(find<QLineEdit>(*window, "RomEd")->isEnabled());
    EXPECT_FALSE(find<QComboBox>(*window, "ChipCB")->isEnabled());
    // The leading zero checks that the text is read as a decimal number: the record and the file
    // both hold 512.
    find<QLineEdit>(*window, "RomEd")->setText("0512");
    press(*window, "EnterButt");
    // A reference to the live table, so the checks after Enter and after the deletion see its
    // current state.
    auto& table = window->screen().table();
    ASSERT_TRUE(table.find("16F84Z").has_value());
    EXPECT_EQ(table.record(*table.find("16F84Z")).romWords(), 512);
    EXPECT_EQ(table.size(), 16);
    // Enter has already written the file, with CRLF line ends, before the editor is left.
    EXPECT_NE(m_folder.read("picps.ini").find("16F84Z\r\n1\r\n512\r\n"), std::string::npos);

    press(*window, "ExitButt");
    EXPECT_EQ(window->screen().currentPage(), Page::ProgrammerPage);
    choose(*window, "16F84Z");
    EXPECT_EQ(window->screen().choice().name(), "16F84Z");
    // 512 words at eight to a row give 64 rows.
    EXPECT_EQ(window->screen().list().rowCount(), 64);
    // The record's byte address 0400h is word 0200h, as a word takes two bytes. That is 512, one
    // past the last word 511 (01FFh) of the new chip.
    m_folder.write("big.hex", ":020400000528CD\n:00000001FF\n");
    m_desktop.chooseNext(m_folder.file("big.hex").string());
    key(*window, 'L');
    EXPECT_EQ(m_desktop.lastMessage(), "Program data exceeded ROM space for selected chip.\r"
                                       "Line 1: word 0200h is past the 16F84Z's last word, 01FFh.");

    click(*window, 593, 40);
    click(*window, 390, 155);
    chooseIn(*window, "ChipCB", "16F84Z");
    m_desktop.answerNext(platform::Answer::Yes);
    press(*window, "DelButt");
    EXPECT_EQ(m_desktop.lastMessage(), "Do you really want to delete data record  [16F84Z]?");
    EXPECT_FALSE(table.find("16F84Z").has_value());
    EXPECT_EQ(m_folder.read("picps.ini").find("16F84Z"), std::string::npos);
}

TEST_F(SpecSheetTest, ListsAndBoxesFollowTheirRules)
{
    auto window = editorPage();
    chooseIn(*window, "ChipCB", "16C54");
    // This mode does not go with a 16C54, so the choice is taken back and the box is left with
    // nothing chosen.
    chooseIn(*window, "ProgCB", "SERIAL EEPROM");
    EXPECT_EQ(find<QComboBox>(*window, "ProgCB")->currentIndex(), -1);
    // 40 pins bring WIDE with them and NARROW is turned back; with 28 pins NARROW stays.
    chooseIn(*window, "PinsCB", "40");
    EXPECT_EQ(find<QComboBox>(*window, "PackCB")->currentText(), "WIDE");
    chooseIn(*window, "PackCB", "NARROW");
    EXPECT_EQ(find<QComboBox>(*window, "PackCB")->currentText(), "WIDE");
    chooseIn(*window, "PinsCB", "28");
    chooseIn(*window, "PackCB", "NARROW");
    EXPECT_EQ(find<QComboBox>(*window, "PackCB")->currentText(), "NARROW");
    auto* rom = find<QLineEdit>(*window, "RomEd");
    rom->clear();
    // Sent as key strokes because setText() bypasses a line edit's validator.
    QTest::keyClicks(rom, "12A4");
    EXPECT_EQ(rom->text(), "124"); // a letter is refused in place
    // Enter stops at the mode box, still empty since SERIAL EEPROM was refused above.
    press(*window, "EnterButt");
    EXPECT_EQ(m_desktop.lastMessage(), "Missing Programming Mode");
}

TEST_F(SpecSheetTest, LeavingWithChangesAsksAlsoForANewName)
{
    auto window = editorPage();
    press(*window, "NewButt");
    find<QComboBox>(*window, "ChipCB")->setEditText("NEWCHIP");
    press(*window, "NewButt");
    find<QLineEdit>(*window, "RomEd")->setText("1024");
    // No means leave and drop the changes, so the new name must not reach the table.
    m_desktop.answerNext(platform::Answer::No); // leave without entering
    press(*window, "ExitButt");
    EXPECT_EQ(m_desktop.lastMessage(), "Data has been changed. Do you wish to enter it?");
    EXPECT_EQ(window->screen().currentPage(), Page::ProgrammerPage);
    EXPECT_FALSE(window->screen().table().find("NEWCHIP").has_value());
}

TEST_F(SpecSheetTest, BitPickModePlacesAndRemovesTheOnBox)
{
    auto window = editorPage();
    chooseIn(*window, "ChipCB", "16F84");
    press(*window, "BitButt");
    EXPECT_TRUE(window->screen().editor().bitPickMode());
    // One click on a fuse box ends the mode, whether it places or removes, so BitButt is pressed
    // again before the second click.
    QTest::mouseClick(find<QLineEdit>(*window, "F3Ed"), Qt::LeftButton);
    EXPECT_FALSE(window->screen().editor().bitPickMode());
    // The 16F84 record uses slots 0 and 1; the third slot takes bit 3... which slot 1 holds already: removed.
    EXPECT_EQ(window->screen().editor().fields.bitTests[1].bit, -1);
    // A box whose slot is empty is parked at y 500. Widget names count from 1, so Enable2CB
    // belongs to slot 1.
    EXPECT_EQ(find<QCheckBox>(*window, "Enable2CB")->y(), 500);
    press(*window, "BitButt");
    QTest::mouseClick(find<QLineEdit>(*window, "F3Ed"), Qt::LeftButton);
    EXPECT_EQ(window->screen().editor().fields.bitTests[1].bit, 3);
    // Fuse boxes stand 66 pixels apart with bit 7 leftmost: bit 3 lies at 66 + 66 * (7 - 3) = 330.
    EXPECT_EQ(find<QCheckBox>(*window, "Enable2CB")->pos(), QPoint(330, 254));
}

TEST_F(SpecSheetTest, PageStripTurnsBackAndForward)
{
    auto window = editorPage();
    auto* pages = find<QWidget>(*window, "Pages");
    // 40 - 5 = 35 turns forward to the boot page, while 10 - 30 = -20 below turns back to the
    // programmer page.
    QTest::mouseClick(pages, Qt::LeftButton, {}, QPoint(40, 5)); // X - Y >= 6: forward
    EXPECT_EQ(window->screen().currentPage(), Page::BootPage);
    EXPECT_FALSE(find<QWidget>(*window, "SpecPanel")->isVisible());
    click(*window, 600, 30);                                      // back from the boot page
    QTest::mouseClick(pages, Qt::LeftButton, {}, QPoint(10, 30)); // back
    EXPECT_EQ(window->screen().currentPage(), Page::ProgrammerPage);
}

TEST_F(SpecSheetTest, IconPickTakesAFileOnceAndClosingWaitsForThePick)
{
    auto window = editorPage();
    chooseIn(*window, "ChipCB", "16F84");
    press(*window, "IconButt");
    EXPECT_TRUE(window->screen().editor().iconPickMode());
    EXPECT_FALSE(window->close()); // no closing while a fuse box is awaited
    m_desktop.chooseNext(m_folder.file("lvp.bmp").string());
    QTest::mouseClick(find<QLineEdit>(*window, "F7Ed"), Qt::LeftButton);
    EXPECT_EQ(m_desktop.fileDialogs().back().title, "ICON LOAD");
    EXPECT_EQ(m_desktop.fileDialogs().back().filter, "Bitmaps|*.bmp");
    // Held by reference, so the check after the second pick reads the current slots. The new icon
    // lands in slot 4, shown by IconImage5.
    const auto& icons = window->screen().editor().fields.icons;
    EXPECT_EQ(icons[4].bit, 7);
    EXPECT_EQ(icons[4].file, "lvp.bmp");
    // Bit 7 is the leftmost column, hence the factor 0; the marker stands 49 pixels into it, at x
    // 115.
    EXPECT_EQ(find<QLabel>(*window, "IconImage5")->pos(), QPoint(66 + 66 * 0 + 49, 258));

    // The first pick ended the mode, so it is started again. The same file is then refused for bit
    // 8 and slot 5 stays empty, marked by bit -1.
    press(*window, "IconButt");
    m_desktop.chooseNext(m_folder.file("lvp.bmp").string());
    QTest::mouseClick(find<QLineEdit>(*window, "F8Ed"), Qt::LeftButton);
    EXPECT_EQ(m_desktop.lastMessage(), "This icon is in use");
    EXPECT_EQ(icons[5].bit, -1);

    // Changes not entered: closing asks, and Yes keeps the window open to enter them.
    m_desktop.answerNext(platform::Answer::Yes);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(m_desktop.lastMessage(), "Data has been changed. Do you wish to enter it?");
    m_desktop.answerNext(platform::Answer::No);
    EXPECT_TRUE(window->close());
}

TEST_F(SpecSheetTest, EnterUnderAKnownNameAsksBeforeOverwriting)
{
    auto window = editorPage();
    chooseIn(*window, "ChipCB", "16F84");
    find<QLineEdit>(*window, "RomEd")->setText("2048");
    m_desktop.answerNext(platform::Answer::No);
    press(*window, "EnterButt");
    EXPECT_EQ(m_desktop.lastMessage(), "Chip found with same name.\rThis will overwrite old data. Continue?");
    // No leaves the stored record at 1024. The typed 2048 stays in its field, so the next Enter
    // can store it without retyping.
    EXPECT_EQ(window->screen().table().record(*window->screen().table().find("16F84")).romWords(), 1024);
    m_desktop.answerNext(platform::Answer::Yes);
    press(*window, "EnterButt");
    EXPECT_EQ(window->screen().table().record(*window->screen().table().find("16F84")).romWords(), 2048);
    // Overwriting replaces the record in place and adds none.
    EXPECT_EQ(window->screen().table().size(), 15);
}

TEST_F(SpecSheetTest, AMarkerShowsItsIconInTheIconDialog)
{
    auto window = editorPage();
    chooseIn(*window, "ChipCB", "16F84");
    auto* marker = find<QLabel>(*window, "IconImage3"); // wdte.bmp on bit 2
    // A marker at y 500 is parked, without an icon to show; the test stops here rather than click
    // on one.
    ASSERT_NE(marker->y(), 500);
    QTest::mouseClick(marker, Qt::LeftButton);
    // The click returns with the dialog still open, so its contents can be checked before accept()
    // closes it.
    auto* dialog = window->findChild<QDialog*>("IconFm");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->findChild<QLabel*>("Label1")->text(), "wdte.bmp");
    platform::testing::expectTextFits(*dialog);
    // The sheet filled with a device's record shows its texts whole too.
    platform::testing::expectTextFits(*window);
    dialog->accept();
}
