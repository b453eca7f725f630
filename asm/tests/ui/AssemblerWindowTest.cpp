/*
 * Drives a real AssemblerWindow with simulated clicks and keys, then checks what its labels,
 * tables and assembler hold. The fixture builds the window over a temporary folder and a fake
 * desktop, which takes answers and file choices queued beforehand and keeps the messages shown.
 * Dialogs are handled by hooks that receive the dialog, fill it in and press its button. A test
 * therefore queues answers and sets hooks first, clicks next, and reads the outcome last, through
 * text(), cell(), colourOf() or the table models.
 */
#include "asm/ui/AssemblerWindow.h"
#include "asm/ui/EditDialog.h"
#include "asm/ui/EntryDialog.h"
#include "platform/qt/Widgets.h"
#include "platform/testing/FakeDesktop.h"
#include "platform/testing/GuiHelpers.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/TextFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

using namespace kivoasm;
using platform::testing::child;
using platform::testing::FakeDesktop;
using platform::testing::ProgramFolderOverride;
using platform::testing::TempFolder;

namespace {

class AssemblerWindowTest : public ::testing::Test {
protected:
    // m_home is built from m_folder's path, so m_folder must stay declared before it.
    AssemblerWindowTest() : m_home(m_folder.path())
    {
        m_entry = new EntryDialog(&m_window, [this](char key) { return m_window.assembler().DataEditKeyPress(key); });
        m_window.setEntryDialog(m_entry);
        m_window.setEditDialog(new EditDialog(&m_window));
        m_window.show();
        // Ticks the start timer by hand, so that the delayed part of the start-up is done before
        // the test body begins and no event loop has to run.
        m_window.startTimer().tick();
    }
    // The exec hooks are static and would outlive the test, along with any locals they captured,
    // so they are emptied here even when a test stops early.
    ~AssemblerWindowTest() override
    {
        EntryDialog::setExecHook({});
        EditDialog::setExecHook({});
    }
    // Types the texts instead of setting them: the window hands the boxes to the assembler on
    // textEdited, which setText() does not emit.
    void typeBoxes(const QString& first, const QString& last = {})
    {
        for (auto [name, text] : {std::pair{"Edit1", first}, std::pair{"Edit2", last}}) {
            auto* box = child<QLineEdit>(&m_window, name);
            box->clear();
            QTest::keyClicks(box, text);
        }
    }

    // A missing button ends only this helper, because ASSERT_NE returns from the function it
    // stands in; the calling test is marked failed but runs on.
    void click(const QString& name)
    {
        auto* button = child<QAbstractButton>(&m_window, name);
        ASSERT_NE(button, nullptr);
        button->click();
    }
    void clickCell(const QString& table, int row, int column)
    {
        auto* view = child<QTableView>(&m_window, table);
        ASSERT_NE(view, nullptr);
        const QModelIndex index = view->model()->index(row, column);
        // A row outside the view has a rectangle outside the viewport, where a click would miss
        // it, so the cell is scrolled into view before its centre is taken.
        view->scrollTo(index);
        const QPoint centre = view->visualRect(index).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    }
    QString text(const QString& name) { return child<QLabel>(&m_window, name)->text(); }
    // Reads the role that labels are drawn with. For buttons the tests read ButtonText instead;
    // the window sets both roles to the same colour.
    QColor colourOf(const QString& name)
    {
        return child<QWidget>(&m_window, name)->palette().color(QPalette::WindowText);
    }
    // Reads the assembler's own table, not the grid's model, so it shows what was stored whatever
    // the view displays.
    std::string cell(int row, int column) { return m_window.assembler().workspace().code[row][column]; }

    TempFolder m_folder;
    ProgramFolderOverride m_home;
    FakeDesktop m_desktop;
    // Declared after the folder, the override and the fake desktop, so it is destroyed before them
    // and can still use them while it goes.
    AssemblerWindow m_window;
    EntryDialog* m_entry;
};

} // namespace

TEST_F(AssemblerWindowTest, StartsWithItsCaptionAndDefaultTables)
{
    EXPECT_EQ(m_window.windowTitle().toStdString(), "KivoAsm 16F84 Assembler [ Untitled ]");
    EXPECT_EQ(m_window.size(), QSize(636, 461));
    auto* ram = child<QTableView>(&m_window, "RamGrid");
    // Row 0 is the heading, which leaves 84 entries. A row number is not an address: row 84 holds
    // 4F, which is 79.
    EXPECT_EQ(ram->model()->rowCount(), 85);
    EXPECT_EQ(ram->model()->index(4, 1).data().toString(), "STATUS");
    EXPECT_EQ(ram->model()->index(84, 0).data().toString(), "4F");
    auto* jump = child<QTableView>(&m_window, "JumpGrid");
    EXPECT_EQ(jump->model()->rowCount(), 255);
    EXPECT_EQ(jump->model()->index(2, 1).data().toString(), "IRQVector");
    auto* constants = child<QTableView>(&m_window, "ConstantGrid");
    EXPECT_EQ(constants->model()->index(40, 1).data().toString(), "eeif");
    auto* code = child<QTableView>(&m_window, "CodeGrid");
    EXPECT_EQ(code->model()->rowCount(), 1024);
    // The code grid has no heading row, so row and address agree: 1023 is 03FF.
    EXPECT_EQ(code->model()->index(1023, 0).data().toString(), "03FF");
    EXPECT_FALSE(code->isEnabled());
    EXPECT_EQ(text("Expectlabel"), "Expecting Label or Command");
    EXPECT_EQ(text("AddressPan"), "0000");
    EXPECT_EQ(text("ConstructPan"), " 00 0000 0000 0000");
    EXPECT_EQ(colourOf("LabelLab"), QColor(Qt::red));
    EXPECT_EQ(colourOf("JumpLab"), QColor(Qt::red));
    EXPECT_EQ(colourOf("ramlistlab"), QColor(Qt::black));
    platform::testing::expectTextFits(m_window);
}

// The grid scrolls the current row to be the ninth shown: nine rows of 15 pixels must fit, whatever the font.
TEST_F(AssemblerWindowTest, CodeGridShowsTheCurrentRowAfterScrolling)
{
    auto* code = child<QTableView>(&m_window, "CodeGrid");
    for (int i = 0; i < 20; ++i) {
        click("nop");
        click("okBut");
    }
    // Twenty lines fill addresses 0 to 19, so the next one is 20, or 14 in hex.
    ASSERT_EQ(text("AddressPan"), "0014");
    EXPECT_EQ(code->rowHeight(0), 15);
    const QRect current = code->visualRect(code->model()->index(20, 0));
    EXPECT_TRUE(code->viewport()->rect().contains(current)) << current.y();
    // The current row is the ninth shown, so eight rows stand above it: 20 - 8 = 12 is at the top.
    EXPECT_EQ(code->rowAt(0), 12);
}

TEST_F(AssemblerWindowTest, ButtonsBuildLinesIntoTheGrid)
{
    clickCell("JumpGrid", 1, 1); // Start
    EXPECT_EQ(text("LabelPan"), "Start");
    click("bsf");
    EXPECT_EQ(colourOf("ramlistlab"), QColor(Qt::red));
    clickCell("RamGrid", 13, 1); // TRISA
    EXPECT_EQ(text("Expectlabel"), "Expecting Constant");
    // The operand now wanted is a bit number from 0 to 7, so key 7 is highlighted and key 8 is
    // not.
    EXPECT_EQ(child<QWidget>(&m_window, "SB7")->palette().color(QPalette::ButtonText), QColor(Qt::red));
    EXPECT_EQ(child<QWidget>(&m_window, "SB8")->palette().color(QPalette::ButtonText), QColor(Qt::black));
    click("SB3");
    // bsf is 1400 in hex, bit 3 adds 3 * 80 = 180, and TRISA (85) adds its low seven bits, 05:
    // together 1585.
    EXPECT_EQ(text("CodePan"), "1585");
    QTest::keyClicks(child<QLineEdit>(&m_window, "ComEdit"), "set bit");
    QTest::keyClick(child<QLineEdit>(&m_window, "ComEdit"), Qt::Key_Return); // Enter commits as OK does
    EXPECT_EQ(cell(0, CodeCol), "1585");
    EXPECT_EQ(cell(0, LabelCol), "Start");
    EXPECT_EQ(cell(0, OperandCol), "TRISA,3");
    EXPECT_EQ(cell(0, CommentCol), "; set bit");
    // Committing the line empties the comment box and moves on to the next address, ready for
    // another line.
    EXPECT_EQ(child<QLineEdit>(&m_window, "ComEdit")->text(), "");
    EXPECT_EQ(text("AddressPan"), "0001");

    click("movlw");
    click("ascbut");
    auto* calc = child<QLineEdit>(&m_window, "CalcEdit");
    EXPECT_TRUE(calc->isEnabled());
    // The window's event filter takes this key before the box does. The "z" comes back into the
    // box through the refresh that follows.
    QTest::keyClicks(calc, "z");
    EXPECT_EQ(calc->text(), "z");
    EXPECT_EQ(text("OperandPan"), "'z'");
    QTest::keyClick(calc, Qt::Key_Return); // Enter presses OK here too
    // movlw is 3000 in hex and the letter z is 7A, giving 307A.
    EXPECT_EQ(cell(1, CodeCol), "307A");

    // The button's object name is "gotoo", while the mnemonic stored below is "goto".
    click("gotoo");
    clickCell("JumpGrid", 1, 1);
    QTest::keyClick(child<QTableView>(&m_window, "JumpGrid"), Qt::Key_Enter);
    EXPECT_EQ(cell(2, CodeCol), "2800");
    EXPECT_EQ(cell(2, MnemonicCol), "goto");
    EXPECT_EQ(child<QTableView>(&m_window, "JumpGrid")->model()->index(1, 0).data().toString(), "0000");
    platform::testing::expectTextFits(m_window);
}

TEST_F(AssemblerWindowTest, EntryDialogEditsARowThroughItsFields)
{
    // The hook works on the dialog as a user would: it checks the state for a RAM row, changes the
    // fields and presses OK.
    EntryDialog::setExecHook([](EntryDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "RAM LIST");
        auto* label = child<QLineEdit>(&dialog, "LabelEdit");
        EXPECT_EQ(label->maxLength(), 10);
        EXPECT_FALSE(child<QLineEdit>(&dialog, "DataEdit")->isEnabled());
        EXPECT_TRUE(child<QGroupBox>(&dialog, "WatchGB")->isEnabled());
        platform::testing::expectTextFits(dialog);
        label->setText("COUNT");
        child<QRadioButton>(&dialog, "DecRB")->setChecked(true);
        child<QAbstractButton>(&dialog, "EdOk")->click();
    });
    // The button only arms editing and turns red; the dialog opens on the next click in that
    // table.
    click("EdRamBut");
    EXPECT_EQ(child<QWidget>(&m_window, "EdRamBut")->palette().color(QPalette::ButtonText), QColor(Qt::red));
    clickCell("RamGrid", 17, 1);
    auto* ram = child<QTableView>(&m_window, "RamGrid");
    EXPECT_EQ(ram->model()->index(17, 1).data().toString(), "COUNT");
    // The third column shows the radio button's choice as a letter, D for DecRB.
    EXPECT_EQ(ram->model()->index(17, 2).data().toString(), "D");
    EXPECT_EQ(colourOf("JumpLab"), QColor(Qt::red));

    EntryDialog::setExecHook([](EntryDialog& dialog) {
        auto* data = child<QLineEdit>(&dialog, "DataEdit");
        EXPECT_TRUE(data->isEnabled());
        data->clear();
        QTest::keyClicks(data, "2x5"); // the letter is refused
        EXPECT_EQ(data->text(), "25");
        platform::testing::expectTextFits(dialog);
        // The dash makes the label invalid, so pressing OK brings a message and the row must keep
        // its old name.
        child<QLineEdit>(&dialog, "LabelEdit")->setText("bad-name");
        child<QAbstractButton>(&dialog, "EdOk")->click();
    });
    click("EdConBut");
    clickCell("ConstantGrid", 1, 1);
    // One message comes from the refused letter and one from the refused label, in that order.
    EXPECT_EQ(m_desktop.messages().size(), 2u);
    EXPECT_EQ(m_desktop.messages()[0].text, "Use 0..9 only!");
    // rfind() with position 0 finds the text only at the very start, so this tests for a prefix.
    EXPECT_EQ(m_desktop.messages()[1].text.rfind("bad-name is not a valid label", 0), 0u);
    EXPECT_EQ(child<QTableView>(&m_window, "ConstantGrid")->model()->index(1, 1).data().toString(), "carry");
}

TEST_F(AssemblerWindowTest, AddressBoxesRefuseOtherKeys)
{
    auto* box = child<QLineEdit>(&m_window, "Edit1");
    // The g is refused with a message, the other keys still go in, and the f is turned into a
    // capital.
    QTest::keyClicks(box, "1g2f");
    EXPECT_EQ(box->text(), "12F");
    EXPECT_EQ(m_desktop.lastMessage(), "Use Hex Numbers only!");
    // The count is kept so that the editing keys below can be shown to add no message.
    const std::size_t shown = m_desktop.messages().size();
    // With the cursor at the start, Delete removes the 1 and leaves "2F"; Backspace then has
    // nothing to remove.
    QTest::keyClick(box, Qt::Key_Home);
    // As X11 sends it: the Delete key with the character DEL.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f)));
    QApplication::sendEvent(box, &del);
    QTest::keyClick(box, Qt::Key_Backspace); // nothing before the cursor
    EXPECT_EQ(box->text(), "2F");
    EXPECT_EQ(m_desktop.messages().size(), shown);
}

TEST_F(AssemblerWindowTest, EditingKeysWorkAndEveryPasteIsFiltered)
{
    auto* box = child<QLineEdit>(&m_window, "Edit1");
    QTest::keyClicks(box, "1A");
    const std::size_t shown = m_desktop.messages().size();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(box->selectedText(), "1A");
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "1A");
    EXPECT_EQ(m_desktop.messages().size(), shown);

    // One bad character refuses the whole paste: the valid 1 in "G1" does not get in either.
    QApplication::clipboard()->setText("G1");
    box->clear();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(m_desktop.lastMessage(), "Use Hex Numbers only!");
    // This paste involves no key press, so it shows that the filter works on the inserted text and
    // not only on keys.
    box->paste(); // what the context menu's Paste does
    EXPECT_EQ(box->text(), "");
    // Each refused paste gives exactly one message, hence two for the keyboard paste and the
    // direct one.
    EXPECT_EQ(m_desktop.messages().size(), shown + 2);

    QApplication::clipboard()->setText("3f");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "3F");
    EXPECT_EQ(m_desktop.messages().size(), shown + 2);
}

TEST_F(AssemblerWindowTest, TheLastRowsAreReachedAndTheHeadingsStayInSight)
{
    auto* code = child<QTableView>(&m_window, "CodeGrid");
    auto* scroll = child<QScrollBar>(&m_window, "GridScroll");
    // Moving the bar emits valueChanged, which passes through the assembler and comes back as the
    // grid's new top row.
    scroll->setValue(scroll->maximum());
    const QRect last = code->visualRect(code->model()->index(kCodeRows - 1, 0));
    EXPECT_TRUE(code->viewport()->rect().contains(last)) << last.y();
    EXPECT_EQ(code->model()->index(kCodeRows - 1, 0).data().toString(), "03FF");

    for (const char* name : {"JumpGrid", "RamGrid", "ConstantGrid"}) {
        SCOPED_TRACE(name);
        auto* table = child<QTableView>(&m_window, name);
        table->scrollToBottom();
        ASSERT_TRUE(table->horizontalHeader()->isVisible());
        EXPECT_FALSE(table->horizontalHeader()->model()->headerData(1, Qt::Horizontal).toString().isEmpty());
        // The first row in view lies beyond row 1, which proves that the table really scrolled
        // while its header stayed visible.
        EXPECT_GT(table->rowAt(0), 1);
    }
    EXPECT_EQ(child<QTableView>(&m_window, "RamGrid")->model()->headerData(0, Qt::Horizontal).toString(), "ADDR");
}

TEST_F(AssemblerWindowTest, SaveSetsTheCaptionAndCloseAsksAboutChanges)
{
    click("nop");
    click("okBut");
    // The file choice is queued before the click, because the save command asks for it while the
    // click is still being handled.
    m_desktop.chooseNext(m_folder.file("demo.bls").string());
    click("save");
    EXPECT_EQ(m_window.windowTitle().toStdString(), "KivoAsm 16F84 Assembler [ demo ]");
    EXPECT_TRUE(std::filesystem::exists(m_folder.file("demo.bls")));
    // Saving leaves no changes to ask about, so another line is added to make the close question
    // appear.
    click("clrw");
    click("okBut");
    m_desktop.answerNext(platform::Answer::No);
    // close() returns true when the window accepted the event: answering No drops the changes and
    // lets it close.
    EXPECT_TRUE(m_window.close());
    EXPECT_EQ(m_desktop.lastMessage(), "Current Project has changed. Save?");
}

TEST_F(AssemblerWindowTest, ACommandThatFailsSaysSoAndChangesNothing)
{
    click("nop");
    click("okBut");
    // A constant without its value, as a damaged table file once brought in.
    m_window.assembler().workspace().constants.setCell(60, 1, "novalue");
    // Takes a copy of the workspace, not a reference, so that the later comparison sees the state
    // before the failed save.
    const Workspace before = m_window.assembler().workspace();
    m_desktop.chooseNext(m_folder.file("demo.bls").string());
    click("save");
    EXPECT_EQ(m_desktop.lastMessage().rfind("The command failed and changed nothing: ", 0), 0u)
        << m_desktop.lastMessage();
    EXPECT_EQ(m_window.windowTitle().toStdString(), "KivoAsm 16F84 Assembler [ Untitled ]");
    EXPECT_EQ(m_window.assembler().workspace().code, before.code);
    // The project must still count as changed, or the unsaved line could be lost without a
    // question.
    EXPECT_TRUE(m_window.assembler().codeChanged());
    EXPECT_FALSE(std::filesystem::exists(m_folder.file("demo.bls")));
    // The window goes on working after the failure, and the new line lands at address 1, right
    // after the nop.
    click("clrw");
    click("okBut");
    EXPECT_EQ(cell(1, MnemonicCol), "clrw");
}

TEST_F(AssemblerWindowTest, PrintWritesTheListingToThePrinter)
{
    const std::string pdf = m_folder.file("listing.pdf").string();
    // Replaces the print dialog and directs the output to a PDF file. The hook refers to a local
    // string, so it is removed again straight after the click.
    AssemblerWindow::setPrintDialogHook([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        return true;
    });
    click("nop");
    click("okBut");
    m_desktop.answerNext(platform::Answer::Yes);
    click("PrintButt");
    AssemblerWindow::setPrintDialogHook({});
    EXPECT_EQ(m_desktop.lastMessage(), "Print with 16F84 header information?");
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_GT(std::filesystem::file_size(pdf), 500u);
    platform::testing::expectDrawnTextsFit(); // each listing line within the page
}

TEST_F(AssemblerWindowTest, EditingButtonsDeleteFindAndPaste)
{
    for (int i = 0; i < 3; ++i) {
        click("nop");
        click("okBut");
    }
    click("clrf");
    clickCell("RamGrid", 6, 1); // PORTA
    click("okBut");

    // The three nops fill 0 to 2 and clrf stands at 3. Deleting 1 and 2 moves clrf up to 1 and the
    // next address to 2.
    typeBoxes("1", "2");
    m_desktop.answerNext(platform::Answer::Yes);
    m_desktop.answerNext(platform::Answer::Yes);
    click("DelBut");
    EXPECT_EQ(m_desktop.messages()[0].text, "Delete addresses 0001 to 0002 ?");
    EXPECT_EQ(cell(1, OperandCol), "PORTA");
    EXPECT_EQ(text("AddressPan"), "0002");

    EditDialog::setExecHook([](EditDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Find Text");
        platform::testing::expectTextFits(dialog);
        // Lower case on purpose: the search has to find "PORTA" whatever the case.
        child<QLineEdit>(&dialog, "FindEdit")->setText("porta");
        child<QAbstractButton>(&dialog, "BitBtn1")->click();
    });
    click("FindBut");
    EXPECT_EQ(child<QWidget>(&m_window, "FindBut")->palette().color(QPalette::ButtonText), QColor(Qt::red));
    auto* grid = child<QTableView>(&m_window, "CodeGrid");
    EXPECT_TRUE(grid->selectionModel()->isSelected(grid->model()->index(1, OperandCol)));

    clickCell("JumpGrid", 1, 1);
    click("nop");
    click("okBut"); // Start at 0002
    typeBoxes("2");
    click("CopyBut");
    int shown = 0;
    // The first call enters an empty name, which is refused with a message and leaves the dialog
    // unaccepted; the hook then types a valid one. Later calls type the valid name at once.
    EditDialog::setExecHook([&](EditDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "New Label name.");
        platform::testing::expectTextFits(dialog);
        auto* edit = child<QLineEdit>(&dialog, "FindEdit");
        edit->clear();
        QTest::keyClicks(edit, shown++ == 0 ? "" : "AGAIN");
        child<QAbstractButton>(&dialog, "BitBtn1")->click();
        if (dialog.result() != QDialog::Accepted) {
            edit->clear();
            QTest::keyClicks(edit, "AGAIN");
            EXPECT_EQ(edit->text(), "again");
            child<QAbstractButton>(&dialog, "BitBtn1")->click();
        }
    });
    // The box is read as hex, so "10" means row 16, checked below as 0x10.
    typeBoxes("10");
    m_desktop.answerNext(platform::Answer::Ok);
    click("PasteBut");
    EXPECT_EQ(cell(0x10, LabelCol), "again");
    // Rows 1 and 2 already hold Start and IRQVector, so the new label goes into row 3.
    EXPECT_EQ(child<QTableView>(&m_window, "JumpGrid")->model()->index(3, 1).data().toString(), "again");
    EXPECT_EQ(m_desktop.lastMessage(), "Must have label name.");
}

TEST_F(AssemblerWindowTest, CalculatorButtonConvertsOnTheKeypad)
{
    click("ConvSB");
    EXPECT_TRUE(child<QAbstractButton>(&m_window, "ConvSB")->isChecked());
    EXPECT_EQ(text("Expectlabel"), "Radix Calculator Active");
    click("decbut");
    click("SB2");
    click("SB5");
    click("SB5");
    // Changing the radix converts the number already entered: decimal 255 becomes FF.
    click("hexbut");
    EXPECT_EQ(child<QLineEdit>(&m_window, "CalcEdit")->text(), "FF");
    platform::testing::expectTextFits(m_window);
    // The second press switches the calculator off and clears its box.
    click("ConvSB");
    EXPECT_FALSE(child<QAbstractButton>(&m_window, "ConvSB")->isChecked());
    EXPECT_EQ(child<QLineEdit>(&m_window, "CalcEdit")->text(), "");
}
