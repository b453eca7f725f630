/*
 * Plays a user at the data entry dialog and checks what reaches the registers and labels. No modal
 * loop is run: the fixture replaces the show step with a function that calls a script held in user
 * and returns the dialog's result. A test sets the script first and then calls open(), which
 * selects a row, prepares the dialog and shows it. What was written, refused or reported is read
 * from the register file, the labels, a recording listener and the fake desktop.
 */
#include "sim/ui/EnterDataDialog.h"
#include "platform/testing/FakeDesktop.h"
#include "platform/testing/GuiHelpers.h"
#include "sim/core/EnterDataListener.h"
#include "sim/ui/EnterDataPageView.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace kivosim;
using platform::testing::child;
using platform::testing::FakeDesktop;

namespace {

// Keeps the dialog's reports in the order they came, and passes page changes on to a real page
// view so that its state can be checked.
struct ClosingListener final : EnterDataListener {
    void dialogClosed(bool accepted) override { closed.push_back(accepted); }
    void registerWritten(int row, const std::string&) override { rows.push_back(row); }
    void showRamPage(int page) override { pageView.showPage(page); }

    EnterDataPageView pageView{nullptr};
    std::vector<bool> closed;
    std::vector<int> rows;
};

class EnterDataDialogTest : public ::testing::Test {
protected:
    EnterDataDialogTest()
    {
        registers.SetRAMatClear();
        // The row is handed over as a callback, so the dialog sees the current selectedRow each
        // time it asks, without being attached again.
        dialog.attach(
            registers, labels, [this] { return selectedRow; }, &listener);
        // Nobody waits for a user: the scripted user acts, then the dialog reports how it closed.
        dialog.setShowModal([this](EnterDataDialog& shown) {
            ++openings;
            // Tests that show the dialog without a script leave user empty, and calling an empty
            // std::function would throw.
            if (user) {
                user(shown);
            }
            return shown.result();
        });
    }

    // Opens the dialog on a row as the RAM grid does.
    int open(int row)
    {
        selectedRow = row;
        if (!dialog.prepare(row)) {
            // -1 means that the dialog was refused before it was shown. It differs from
            // QDialog::Rejected, which is 0, and Accepted, which is 1.
            return -1;
        }
        return dialog.showModal();
    }

    QLineEdit* edit() { return child<QLineEdit>(&dialog, "Edit1"); }
    void typeAndOk(const QString& keys)
    {
        // Just stores the script, which runs at the next showing and stays until it is replaced.
        // The keys are captured by value because they are used after this method has returned.
        user = [this, keys](EnterDataDialog& shown) {
            // Selects the old entry so that the first key replaces it instead of adding to it.
            edit()->selectAll();
            QTest::keyClicks(edit(), keys);
            child<QPushButton>(&shown, "OkButt")->click();
        };
    }

    FakeDesktop desktop;
    RegisterFile registers;
    RegisterLabels labels;
    ClosingListener listener;
    // Declared after the registers, labels and listener it is attached to, so it is destroyed
    // before them.
    EnterDataDialog dialog{nullptr};
    int selectedRow = 1;
    int openings = 0;
    std::function<void(EnterDataDialog&)> user;
};

TEST_F(EnterDataDialogTest, LaidOutAsTheEnterDataWindow)
{
    EXPECT_EQ(dialog.objectName(), "TInputForm");
    EXPECT_EQ(dialog.windowTitle(), "Enter Data");
    EXPECT_EQ(dialog.size(), QSize(208, 224));
    EXPECT_TRUE(child<QRadioButton>(&dialog, "DatRB")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(&dialog, "DecRB")->isChecked());
    for (const char* name : {"TexRB", "HexRB", "BinRB", "CanBut"}) {
        EXPECT_NE(dialog.findChild<QWidget*>(name), nullptr) << name;
    }
    EXPECT_TRUE(edit()->font().bold());
    EXPECT_EQ(edit()->font().pixelSize(), 13);
}

TEST_F(EnterDataDialogTest, TypedValueIsWrittenThroughTheMasks)
{
    typeAndOk("300");
    EXPECT_EQ(open(Row::ofAddress(0x20)), QDialog::Accepted);
    // Too large a number is limited to 255, not cut to its low byte, which would give 300 - 256 =
    // 44.
    EXPECT_EQ(registers.value(Row::ofAddress(0x20)), 255);

    typeAndOk("255");
    EXPECT_EQ(open(Row::PORTA), QDialog::Accepted);
    // PORTA has five pins, so 255 & 0x1F leaves 31.
    EXPECT_EQ(registers.value(Row::PORTA), 0x1F);
    EXPECT_EQ(listener.rows, (std::vector<int>{Row::ofAddress(0x20), Row::PORTA}));
    EXPECT_EQ(dialog.windowTitle(), "RAM Data");
}

TEST_F(EnterDataDialogTest, RadixButtonsConvertTheEntry)
{
    user = [this](EnterDataDialog& shown) {
        edit()->selectAll();
        QTest::keyClicks(edit(), "10");
        // Changing the radix converts the entry at once: decimal 10 becomes 0A and then 00001010.
        // The length limit follows the digits a byte needs, 2 in hex and 8 in binary.
        child<QRadioButton>(&shown, "HexRB")->click();
        EXPECT_EQ(edit()->text(), "0A");
        EXPECT_EQ(edit()->maxLength(), 2);
        child<QRadioButton>(&shown, "BinRB")->click();
        EXPECT_EQ(edit()->text(), "00001010");
        EXPECT_EQ(edit()->maxLength(), 8);
        // A binary entry without leading zeros must convert as well.
        edit()->setText("1");
        child<QRadioButton>(&shown, "DecRB")->click();
        EXPECT_EQ(edit()->text(), "1");
        child<QPushButton>(&shown, "OkButt")->click();
    };
    EXPECT_EQ(open(Row::ofAddress(0x21)), QDialog::Accepted);
    EXPECT_EQ(registers.value(Row::ofAddress(0x21)), 1);
}

TEST_F(EnterDataDialogTest, WrongKeysAreRefusedWithTheRadixMessage)
{
    user = [this](EnterDataDialog& shown) {
        edit()->clear();
        QTest::keyClicks(edit(), "1z2");
        // The z is dropped and the digits around it stay, so one wrong key does not spoil the
        // entry.
        EXPECT_EQ(edit()->text(), "12");
        child<QRadioButton>(&shown, "HexRB")->click();
        edit()->clear();
        QTest::keyClicks(edit(), "ag");
        EXPECT_EQ(edit()->text(), "A"); // upper case in data mode
        shown.reject();
    };
    open(Row::ofAddress(0x22));
    // One message for the z and one for the g, each with its own beep; the lower case a was
    // accepted.
    ASSERT_EQ(desktop.messages().size(), 2u);
    EXPECT_EQ(desktop.messages()[0].text, "Use 0..9 only!");
    EXPECT_EQ(desktop.messages()[1].text, "Use Hex Numbers only!");
    EXPECT_EQ(desktop.beeps().size(), 2u);
}

TEST_F(EnterDataDialogTest, PastedTextThatIsNoNumberIsRefusedInPlace)
{
    registers.setValueOnly(Row::ofAddress(0x23), 7);
    user = [this](EnterDataDialog& shown) {
        EXPECT_EQ(edit()->text(), "7");
        QApplication::clipboard()->setText("12ab");
        edit()->selectAll();
        edit()->paste();
        // The paste is refused as a whole. The earlier 7 comes back, and not the 12 that the text
        // begins with.
        EXPECT_EQ(edit()->text(), "7");
        child<QRadioButton>(&shown, "BinRB")->click();
        // All digits, but the 2 is not binary, so the check must follow the radix now chosen.
        QApplication::clipboard()->setText("012");
        edit()->selectAll();
        edit()->paste();
        EXPECT_EQ(edit()->text(), "00000111");
        child<QPushButton>(&shown, "OkButt")->click();
    };
    EXPECT_EQ(open(Row::ofAddress(0x23)), QDialog::Accepted);
    EXPECT_EQ(registers.value(Row::ofAddress(0x23)), 7);
    ASSERT_EQ(desktop.messages().size(), 2u);
    EXPECT_EQ(desktop.messages()[0].text, "Use 0..9 only!");
    EXPECT_EQ(desktop.messages()[1].text, "Use Binary Numbers only!");
}

TEST_F(EnterDataDialogTest, CancelAndTheCloseBoxWriteNothing)
{
    registers.setValueOnly(Row::ofAddress(0x24), 9);
    user = [this](EnterDataDialog& shown) {
        // Changes both radix and value before cancelling, so the checks below show that neither is
        // kept.
        child<QRadioButton>(&shown, "HexRB")->click();
        edit()->setText("FF");
        child<QPushButton>(&shown, "CanBut")->click();
    };
    EXPECT_EQ(open(Row::ofAddress(0x24)), QDialog::Rejected);
    user = [this](EnterDataDialog& shown) {
        edit()->setText("99");
        // QDialog treats Escape as a rejection, the same way out as the close box.
        QTest::keyClick(&shown, Qt::Key_Escape);
    };
    EXPECT_EQ(open(Row::ofAddress(0x24)), QDialog::Rejected);
    EXPECT_EQ(registers.value(Row::ofAddress(0x24)), 9);
    EXPECT_EQ(labels.radix(Row::ofAddress(0x24)), Radix::Decimal);
    EXPECT_EQ(listener.closed, (std::vector<bool>{false, false}));
    EXPECT_EQ(dialog.windowTitle(), "RAM Data");
}

TEST_F(EnterDataDialogTest, LabelModeNamesTheRegisterInBothBanks)
{
    user = [this](EnterDataDialog& shown) {
        child<QRadioButton>(&shown, "TexRB")->click();
        EXPECT_FALSE(child<QRadioButton>(&shown, "HexRB")->isEnabled());
        // The row has no name yet and the entry offers its address in decimal: 0x0C is 12.
        EXPECT_EQ(edit()->text(), "12");
        edit()->selectAll();
        // Unlike data mode, label mode keeps lower case letters and accepts a space.
        QTest::keyClicks(edit(), "Loop x");
        child<QPushButton>(&shown, "OkButt")->click();
    };
    EXPECT_EQ(open(Row::ofAddress(0x0C)), QDialog::Accepted);
    EXPECT_EQ(labels.name(Row::ofAddress(0x0C)), "Loop x");
    // 0x8C is 0x0C + 0x80, the same register seen from bank 1, so it must carry the same name.
    EXPECT_EQ(labels.name(Row::ofAddress(0x8C)), "Loop x");
    EXPECT_FALSE(child<QRadioButton>(&dialog, "DatRB")->isEnabled());
    EXPECT_FALSE(child<QRadioButton>(&dialog, "TexRB")->isEnabled());
}

TEST_F(EnterDataDialogTest, ALabelLongerThanTheLimitIsKeptWholeButTypingStopsAtTen)
{
    const int row = Row::ofAddress(0x26);
    // Thirteen characters, set directly on the labels and so not held to the limit for typing.
    labels.setName(row, "MeasuredValue"); // as a List File may name it
    user = [this](EnterDataDialog& shown) {
        child<QRadioButton>(&shown, "TexRB")->click();
        EXPECT_EQ(edit()->text(), "MeasuredValue");
        child<QPushButton>(&shown, "OkButt")->click();
    };
    EXPECT_EQ(open(row), QDialog::Accepted);
    EXPECT_EQ(labels.name(row), "MeasuredValue");

    typeAndOk("ElevenChars"); // the label mode chosen last stays
    EXPECT_EQ(open(row), QDialog::Accepted);
    // Eleven characters were typed, and the last one did not get in.
    EXPECT_EQ(labels.name(row), "ElevenChar");
}

TEST_F(EnterDataDialogTest, WEntryThroughTheWidgetsAsTheMainWindowSetsThem)
{
    selectedRow = Row::W;
    // Sets the widgets one by one before prepare, without the open() helper, because here the
    // caller also chooses text, title and mode.
    dialog.Edit1()->setText("5");
    dialog.setWindowTitle("W Reg Data");
    dialog.DatRB()->setChecked(true);
    dialog.SetDataMode();
    ASSERT_TRUE(dialog.prepare(Row::W));
    // W has no label to edit, so prepare locks the label mode.
    EXPECT_FALSE(dialog.TexRB()->isEnabled());
    typeAndOk("77");
    EXPECT_EQ(dialog.showModal(), QDialog::Accepted);
    EXPECT_EQ(registers.value(Row::W), 77);
    // Closing puts the usual title back, so the W title does not linger for the next row.
    EXPECT_EQ(dialog.windowTitle(), "RAM Data");
}

TEST_F(EnterDataDialogTest, UnimplementedLocationIsNotOpened)
{
    EXPECT_EQ(open(Row::Unused07), -1);
    // The refusal comes from prepare, so the show function was not called at all.
    EXPECT_EQ(openings, 0);
    EXPECT_EQ(desktop.lastMessage(), "Unimplemented RAM location.");
}

TEST_F(EnterDataDialogTest, StatusWriteTurnsThePageIndicator)
{
    registers.setValueOnly(Row::STATUS, 0x18);
    user = [this](EnterDataDialog& shown) {
        child<QRadioButton>(&shown, "HexRB")->click();
        edit()->setText("20");
        child<QPushButton>(&shown, "OkButt")->click();
    };
    EXPECT_EQ(open(Row::STATUS), QDialog::Accepted);
    // Bits 3 and 4 of STATUS cannot be written here: 0x20 replaces the rest and the old 0x18
    // stays, giving 0x38. Bit 5 is now set, which selects bank 1 and turns the indicator to page
    // 1.
    EXPECT_EQ(registers.value(Row::STATUS), 0x38);
    EXPECT_EQ(listener.pageView.page(), 1);
    // If both pages had the same picture, turning the indicator would not be visible.
    EXPECT_NE(EnterDataPageView::picture(0), EnterDataPageView::picture(1));
}

TEST_F(EnterDataDialogTest, TextSetByTheProgramIsNoUserEdit)
{
    ASSERT_TRUE(dialog.prepare(Row::ofAddress(0x25)));
    // F is no decimal digit, yet text set by code must pass without a message; the digit check is
    // meant for the user's edits.
    dialog.Edit1()->setText("1F"); // a hex W panel while the dialog is still decimal
    EXPECT_EQ(dialog.Edit1()->text(), "1F");
    EXPECT_TRUE(desktop.messages().empty());
    QTest::keyClicks(edit(), "x");
    // A refused key restores the text the program had set, even though that text would itself fail
    // the decimal check.
    EXPECT_EQ(dialog.Edit1()->text(), "1F");
    EXPECT_EQ(desktop.lastMessage(), "Use 0..9 only!");
}

} // namespace
