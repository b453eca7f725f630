/*
 * Drives the real window through its named widgets and checks what it shows and which files it
 * writes. The Started fixture gives a test its own program folder, a fake desktop that answers
 * file dialogs and records message boxes, and a window whose start-up timer is ticked by hand. A
 * typical test ticks the timer to load the devices, picks one, queues a file name with chooseNext,
 * clicks Open and then Start, and reads the labels and the output file. The order matters: the
 * dialog's answer has to be queued before the click that opens it.
 */
#include "disasm/ui/DisasmWindow.h"
#include "disasm/ui/HelpWindow.h"
#include "platform/qt/PictureButton.h"
#include "platform/testing/FakeDesktop.h"
#include "platform/testing/GuiHelpers.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/TextFit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace kivodisasm;
using platform::testing::child;
using platform::testing::FakeDesktop;
using platform::testing::ProgramFolderOverride;
using platform::testing::TempFolder;

namespace {

// Three devices, out of alphabetical order so that sorting shows. The first value in the angle
// brackets ends up in twelveBitCore, True for 12C508 alone. The last line opens with a bracket,
// which ends the pic10 section without adding a fourth name to the list.
const char* const kDeviceFile = "[16F84]\n"
                                "<False,1>\n"
                                "#0,INDF;0,TMR0;1,PCL;2,STATUS;3,FSR;4,PORTA;5,PORTB;6\n"
                                "#1,OPTION_REG;81,TRISA;85\n"
                                "%STATUS,C,DC,Z,PD,TO,RP0,RP1,IRP\n"
                                "[12C508]\n"
                                "<True,1>\n"
                                "#0,INDF;0,TMR0;1,PCL;2,STATUS;3,FSR;4,OSCCAL;5,GPIO;6\n"
                                "%STATUS,C,DC,Z,PD,TO,PA0,?,GPWUF\n"
                                "%GPIO,GP0,GP1,GP2,GP3,GP4,GP5\n"
                                "[pic10]\n"
                                "<False,1>\n"
                                "#0,INDF;0\n"
                                "%X,A\n"
                                "%Y,B\n"
                                "[ <, don't put anything past here\n";

// A program folder with a device file and a window started in it; the start-up timer has not ticked yet.
struct Started {
    // An empty string writes no file at all, which is how a test asks for a program folder without
    // device data.
    explicit Started(const std::string& deviceFile = kDeviceFile)
    {
        if (!deviceFile.empty()) {
            folder.write("chipdat.txt", deviceFile);
        }
        window = std::make_unique<DisasmWindow>();
        help = new HelpWindow(window.get());
        window->setHelpWindow(help);
        // Replaces the runner that would call exec and block; the windows it is handed are
        // recorded instead. The lambda holds this, so a Started must stay where it was built.
        window->setModalRunner([this](QWidget& shown) { modalShown.push_back(&shown); });
    }

    QString status() const { return child<QLabel>(window.get(), "StatusLabel")->text(); }
    QColor statusColour() const
    {
        return child<QLabel>(window.get(), "StatusLabel")->palette().color(QPalette::WindowText);
    }
    QComboBox* devices() const { return child<QComboBox>(window.get(), "ComboBox1"); }
    platform::PictureButton* button(const char* name) const
    {
        return child<platform::PictureButton>(window.get(), name);
    }
    void click(const char* name) const { QTest::mouseClick(button(name), Qt::LeftButton); }

    // The order of these members matters. The folder has to exist before home takes its path, and
    // both come before the window, which the constructor body creates last. Destruction runs
    // backwards, so the window goes while the desktop and the folder are still there, and it takes
    // its child, the help window, with it.
    TempFolder folder;
    ProgramFolderOverride home{folder.path()};
    FakeDesktop desktop;
    std::unique_ptr<DisasmWindow> window;
    HelpWindow* help = nullptr;
    std::vector<QWidget*> modalShown;
};

} // namespace

// Follows the device list from the empty state before the tick, through loading and selection, to
// the keys it accepts.
TEST(DisasmWindow, StartsHeadlessAndLoadsTheDeviceFileOnItsFirstTick)
{
    Started s;
    EXPECT_EQ(s.window->windowTitle(), "KivoSim Disassembler");
    EXPECT_EQ(s.window->size(), QSize(543, 251));
    EXPECT_EQ(s.devices()->count(), 0);
    EXPECT_TRUE(s.window->licTimer().enabled());
    EXPECT_FALSE(s.button("StartButton")->isEnabled());
    // The window itself is not shown here, so isVisible would be false for a panel that is not
    // hidden as well; isVisibleTo asks whether it would appear along with the window.
    EXPECT_FALSE(child<QFrame>(s.window.get(), "ErrPan")->isVisibleTo(s.window.get()));
    EXPECT_TRUE(child<QRadioButton>(s.window.get(), "INHX8MButton")->isChecked());

    // Ticking by hand spares the test from waiting for the timer's interval.
    s.window->licTimer().tick();
    EXPECT_FALSE(s.window->licTimer().enabled());
    ASSERT_EQ(s.devices()->count(), 3);
    EXPECT_EQ(s.devices()->itemText(0), "12C508"); // sorted, letter case aside
    EXPECT_EQ(s.devices()->itemText(1), "16F84");
    EXPECT_EQ(s.devices()->itemText(2), "pic10");
    EXPECT_EQ(s.devices()->currentText(), "12C508");
    // Signals are blocked while the list is filled, so this holds because licTimerTick calls
    // selectDevice itself afterwards.
    EXPECT_TRUE(s.window->device().twelveBitCore);
    EXPECT_TRUE(s.desktop.messages().empty());
    platform::testing::expectTextFits(*s.window);

    s.devices()->setCurrentIndex(1);
    EXPECT_FALSE(s.window->device().twelveBitCore);
    // The 16F84 section has four lines below its name: the angle bracket line, two that start with
    // # and one that starts with %.
    EXPECT_EQ(s.window->device().section.size(), 4u);

    // Typing is dropped; the arrow keys still choose.
    QTest::keyClick(s.devices(), Qt::Key_1);
    // Without the event filter the combo box would search by letter and jump to pic10, index 2.
    QTest::keyClick(s.devices(), Qt::Key_P);
    EXPECT_EQ(s.devices()->currentIndex(), 1);
    QTest::keyClick(s.devices(), Qt::Key_Up);
    EXPECT_EQ(s.devices()->currentIndex(), 0);
    QTest::keyClick(s.devices(), Qt::Key_End); // not typing: a key that moves, as the arrows do
    EXPECT_EQ(s.devices()->currentIndex(), 2);
    QTest::keyClick(s.devices(), Qt::Key_Home);
    // In the open list too; and Enter still takes the marked entry and closes the list.
    s.devices()->showPopup();
    QAbstractItemView* list = s.devices()->view();
    QTest::keyClick(list, Qt::Key_P);
    // Home left the first entry marked and the typed P must not move the mark, so one step down
    // reaches index 1, 16F84.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(s.devices()->currentIndex(), 1);
}

// The tick returns as soon as the file fails to open, before selectDevice could complain about an
// empty list.
TEST(DisasmWindow, NoDeviceFileIsNoError)
{
    Started s("");
    s.window->licTimer().tick();
    EXPECT_EQ(s.devices()->count(), 0);
    EXPECT_TRUE(s.desktop.messages().empty());
}

// Each fault is met with a fresh window, so the message count starts at zero and has to end at
// exactly one.
TEST(DisasmWindow, DeviceFileFaultsAreErrorBoxes)
{
    struct Case {
        std::string file;
        const char* message;
    };
    // The first file has no bracket line after its last section. The second closes the section
    // after three lines, one short of the third. The third has 9 where the other two have 1, and
    // its message names the default that is used instead.
    const Case cases[] = {
        {"[A]\n<False,1>\n#0,X;0\n%X,B\n%Y,C\n", "There was a problem with the [chipdat.txt] data file."},
        {"[A]\n<False,1>\n#0,X;0\n%X,B\n[\n", "Insufficient information in [chipdat.txt] data file for this device."},
        {"[A]\n<False,9>\n#0,X;0\n%X,B\n%Y,C\n[\n",
         "Missing or incorrect <ROM - 5X> information in [chipdat.txt] data file.\nUsing default - <False,1>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Started s(c.file);
        s.window->licTimer().tick();
        ASSERT_EQ(s.desktop.messages().size(), 1u);
        EXPECT_EQ(s.desktop.messages()[0].text, c.message);
        EXPECT_EQ(s.desktop.messages()[0].type, platform::MessageType::Error);
        EXPECT_EQ(s.desktop.messages()[0].buttons, platform::MessageButtons::Ok);
    }
}

// Covers the plain path from Open to Start and checks that the window returns to idle with the
// output written beside the input.
TEST(DisasmWindow, DisassemblesAFileChosenThroughTheDialog)
{
    Started s;
    s.window->licTimer().tick();
    s.devices()->setCurrentText("16F84");
    // A deep folder: the whole path is used, however long.
    const std::string deep = std::string(60, 'd') + "/" + std::string(40, 'e');
    // The record holds four data bytes, 83 16 85 00, read as two words with the low byte first:
    // 1683 and 0085. Its checksum makes the bytes add up to zero: 04 + 83 + 16 + 85 is 122 hex,
    // whose low byte 22 needs DE.
    const auto hex = s.folder.write(deep + "/prog.hex", ":0400000083168500DE\n:00000001FF\n");

    s.desktop.chooseNext(hex.string());
    s.click("OpenButton");
    ASSERT_EQ(s.desktop.fileDialogs().size(), 1u);
    EXPECT_EQ(s.desktop.fileDialogs()[0].title, "Open INHX8M File");
    EXPECT_EQ(s.desktop.fileDialogs()[0].filter, "Hex Files (*.hex)|*.hex|Obj Files (*.obj)|*.obj|All Files (*.*)|*.*");
    EXPECT_EQ(s.desktop.fileDialogs()[0].fileName, "*.hex");
    EXPECT_TRUE(s.window->fileReady());
    EXPECT_TRUE(s.button("StartButton")->isEnabled());
    EXPECT_EQ(s.status(), "Waiting for Start");
    // The label shows the bare file name after three dots, so the deep folder does not make it
    // longer.
    EXPECT_EQ(child<QLabel>(s.window.get(), "FileLabel")->text(), "Disassemble Filename: .../prog.dis");
    platform::testing::expectTextFits(*s.window);

    s.click("StartButton");
    // The file has two records, but the end record is not counted.
    EXPECT_EQ(s.status(), "[OK]:  1 records disassembled successfully.");
    platform::testing::expectTextFits(*s.window);
    EXPECT_FALSE(s.window->disassemblyBusy());
    EXPECT_FALSE(s.window->fileReady());
    EXPECT_FALSE(s.button("StartButton")->isEnabled());
    // finishRun sets the bar back, so a finished run reads 0 and not the full range.
    EXPECT_EQ(child<QProgressBar>(s.window.get(), "ProgressBar1")->value(), 0);
    const std::string dis = s.folder.read(deep + "/prog.dis");
    EXPECT_NE(dis.find("         LIST   P=PIC16F84\n"), std::string::npos);
    // 1683 is BSF on register 3, bit 5. In the device file register 3 is STATUS, and counting its
    // bit names from zero, C, DC, Z, PD, TO, RP0, gives RP0.
    EXPECT_NE(dis.find("            BSF STATUS,RP0\n"), std::string::npos);
    // 0085 is MOVWF on register 5. The instruction carries no bank, so PORTA at 5 is printed, and
    // TRISA at 85 hex, which has the same low seven bits, is named in the remark.
    EXPECT_NE(dis.find("            MOVWF PORTA              ; ??? RAM Page TRISA\n"), std::string::npos);
    EXPECT_NE(dis.find("            end\n"), std::string::npos);
}

// Checks that a record error fills the panel, marks the parts of the record at fault and writes no
// output file.
TEST(DisasmWindow, AFaultyRecordShowsTheLineAndTheTemplate)
{
    Started s;
    s.window->licTimer().tick();
    s.devices()->setCurrentText("16F84");
    // The second record announces four data bytes and ends after three, 83 16 85. The first has a
    // wrong checksum, DC where its bytes call for DE, yet the window reports the byte count, since
    // the checksum warning is kept for runs that end with kOk.
    const auto hex = s.folder.write("bad.hex", ":0400000083168500DC\n:04000400831685\n:00000001FF\n");
    s.desktop.chooseNext(hex.string());
    s.click("OpenButton");
    s.click("StartButton");
    EXPECT_EQ(s.status(), "[ERROR 09]: Byte count value less than specified.");
    EXPECT_EQ(s.statusColour(), QColor(Qt::red));
    EXPECT_TRUE(child<QFrame>(s.window.get(), "ErrPan")->isVisibleTo(s.window.get()));
    // Lines count from zero, so 1 is the second record.
    EXPECT_EQ(child<QLabel>(s.window.get(), "LineLab")->text(), "LineNumber  1");
    EXPECT_EQ(child<QLabel>(s.window.get(), "LineData")->text(), ":04000400831685");
    auto colour = [&](const char* name) {
        return child<QLabel>(s.window.get(), name)->palette().color(QPalette::WindowText);
    };
    // The count and the data disagree, so both are red and the other four parts are black.
    EXPECT_EQ(colour("BBLab"), QColor(Qt::red));
    EXPECT_EQ(colour("DataLab"), QColor(Qt::red));
    EXPECT_EQ(colour("ColonLab"), QColor(Qt::black));
    EXPECT_EQ(colour("AAAALab"), QColor(Qt::black));
    EXPECT_EQ(colour("TTLab"), QColor(Qt::black));
    EXPECT_EQ(colour("CCLab"), QColor(Qt::black));
    platform::testing::expectTextFits(*s.window);
    EXPECT_FALSE(std::filesystem::exists(s.folder.file("bad.dis")));

    // Opening again hides the panel and turns the status line black.
    s.desktop.chooseNext(hex.string());
    s.click("OpenButton");
    EXPECT_FALSE(child<QFrame>(s.window.get(), "ErrPan")->isVisibleTo(s.window.get()));
    EXPECT_EQ(s.statusColour(), QColor(Qt::black));
}

// Opens one half of an INHX8S pair, checks the merged file and disassembles it, then checks that a
// failed merge withdraws the file opened earlier.
TEST(DisasmWindow, SplitPairIsMergedOnOpen)
{
    Started s;
    s.window->licTimer().tick();
    s.devices()->setCurrentText("16F84");
    // openClick reads the format when it is clicked, so the choice has to be made first.
    child<QRadioButton>(s.window.get(), "INHX8SButton")->setChecked(true);
    s.folder.write("prog.hxh", ":0200000016003C\n:00000001FF\n");
    const auto low = s.folder.write("prog.hxl", ":0200000083856B\n:00000001FF\n");
    s.desktop.chooseNext(low.string());
    s.click("OpenButton");
    EXPECT_EQ(s.desktop.fileDialogs().back().title, "Open INHX8S File");
    EXPECT_EQ(s.desktop.fileDialogs().back().filter,
              "Hex Files (*.hxl)|*.hxl|Obj Files (*.obl)|*.obl|All Files (*.*)|*.*");
    EXPECT_EQ(s.status(), "Waiting for Start");
    EXPECT_EQ(child<QLabel>(s.window.get(), "FileLabel")->text(), "Disassemble Filename: .../prog.dis");
    // The bytes alternate, low file first: 83 and 85 from .hxl with 16 and 00 from .hxh give 83 16
    // 85 00. The count rises from 02 to 04, and XX fills the place of the checksum.
    EXPECT_EQ(s.folder.read("prog.dsm"), ":04000000831685"
                                         "00XX\n:00000001FF\n");
    s.click("StartButton");
    EXPECT_EQ(s.status(), "[OK]:  1 records disassembled successfully.");
    EXPECT_NE(s.folder.read("prog.dis").find("BSF STATUS,RP0"), std::string::npos);

    // Without its high-byte file the pair fails to merge, and the file opened before it cannot be started.
    s.desktop.chooseNext(low.string());
    s.click("OpenButton");
    // The pair has just been opened again, so a file is ready; without this the check after the
    // failed merge would prove nothing.
    ASSERT_TRUE(s.window->fileReady());
    const auto lonely = s.folder.write("lonely.hxl", ":0200000083856B\n:00000001FF\n");
    s.desktop.chooseNext(lonely.string());
    s.click("OpenButton");
    EXPECT_EQ(s.status(), QString::fromStdString("[ERROR 10]: INHX8S File Data Error. The file " +
                                                 s.folder.file("lonely.hxh").string() + " is missing."));
    EXPECT_FALSE(s.window->fileReady());
    EXPECT_FALSE(s.button("StartButton")->isEnabled());
    // Start is disabled, so the click must leave the error text standing. The prefix compared is
    // twelve characters long, with its trailing space.
    s.click("StartButton");
    EXPECT_EQ(s.status().left(12), "[ERROR 10]: ");
}

// Two results that are not errors in a record: a file without records, and a run that succeeds but
// has something to report.
TEST(DisasmWindow, AnEmptyFileAndWrongChecksumsAreSaidPlainly)
{
    Started s;
    s.window->licTimer().tick();
    s.devices()->setCurrentText("16F84");
    s.desktop.chooseNext(s.folder.write("empty.hex", "").string());
    s.click("OpenButton");
    s.click("StartButton");
    EXPECT_EQ(s.status(), "[WARNING 02]: The file holds no records.");
    // An empty file has no line to point at, so ProcessErrorMessage returns before it shows the
    // panel's labels.
    EXPECT_FALSE(child<QLabel>(s.window.get(), "LineLab")->isVisibleTo(s.window.get()));

    // The first checksum is right: 02 + 05 + 28 is 2F, and 2F + D1 is 100 hex. The second record
    // adds up to 31 and would need CF, not D0, so the line with index 1 is the bad one.
    s.desktop.chooseNext(s.folder.write("sum.hex", ":020000000528D1\n:020002000528D0\n:00000001FF\n").string());
    s.click("OpenButton");
    s.click("StartButton");
    EXPECT_EQ(s.status(), "[OK]:  2 records disassembled successfully.");
    EXPECT_TRUE(child<QFrame>(s.window.get(), "ErrPan")->isVisibleTo(s.window.get()));
    // One bad line gives no "and more" ending, and the number is part of this text because the
    // separate line label is hidden.
    EXPECT_EQ(child<QLabel>(s.window.get(), "LineData")->text(),
              "[WARNING 03]: Record checksum is wrong.  LineNumber  1");
    EXPECT_EQ(child<QLabel>(s.window.get(), "CCLab")->palette().color(QPalette::WindowText), QColor(Qt::red));
    // A wrong checksum is a warning, so the output is kept.
    EXPECT_TRUE(std::filesystem::exists(s.folder.file("sum.dis")));
    platform::testing::expectTextFits(*s.window);
}

// An unreadable input is told in a message box, and the window must still come back to idle.
TEST(DisasmWindow, AnInputErrorLeavesTheWindowIdle)
{
    Started s;
    s.window->licTimer().tick();
    const auto hex = s.folder.write("gone.hex", ":0200000000000E\n:00000001FF\n");
    s.desktop.chooseNext(hex.string());
    s.click("OpenButton");
    // Opening an INHX8M file just records its path, so a file that vanishes afterwards is noticed
    // at Start.
    std::filesystem::remove(hex);
    s.click("StartButton");
    ASSERT_EQ(s.desktop.messages().size(), 1u);
    EXPECT_EQ(s.desktop.messages()[0].type, platform::MessageType::Error);
    EXPECT_NE(s.desktop.messages()[0].text.find("gone.hex"), std::string::npos);
    EXPECT_FALSE(s.window->disassemblyBusy());
    EXPECT_FALSE(s.window->fileReady());
    EXPECT_FALSE(s.button("StartButton")->isEnabled());
    // The window can be closed: nothing holds it busy.
    EXPECT_TRUE(s.window->close());
}

// No answer is queued for the dialog, so openClick gets nothing back and returns before it enables
// Start.
TEST(DisasmWindow, CancelledDialogChangesNothing)
{
    Started s;
    s.click("OpenButton");
    EXPECT_FALSE(s.window->fileReady());
    EXPECT_FALSE(s.button("StartButton")->isEnabled());
}

// Checks that one button at a time is lit, and that moving over the button panel or the bare
// window puts the light out.
TEST(DisasmWindow, ButtonsLightUnderTheMouse)
{
    Started s;
    // The offscreen platform sends no crossing events of its own: deliver them as the mouse would.
    auto enter = [](QWidget* widget) {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(widget, &event);
    };
    auto moveOver = [](QWidget* widget) {
        QMouseEvent event(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    enter(s.button("HelpButton"));
    EXPECT_TRUE(s.button("HelpButton")->highlighted());
    EXPECT_FALSE(s.button("OpenButton")->highlighted());
    // The first hover also writes the prompt into the status line.
    EXPECT_EQ(s.status(), "Waiting for Filename");
    // Moving on within the button keeps it lit: the move must not fall through to the panel below.
    moveOver(s.button("HelpButton"));
    EXPECT_TRUE(s.button("HelpButton")->highlighted());
    // No enter event comes first here, so a move alone has to be enough to shift the light.
    moveOver(s.button("CloseButton"));
    EXPECT_TRUE(s.button("CloseButton")->highlighted());
    EXPECT_FALSE(s.button("HelpButton")->highlighted());
    enter(s.button("OpenButton"));
    EXPECT_TRUE(s.button("OpenButton")->highlighted());
    EXPECT_FALSE(s.button("HelpButton")->highlighted());
    // Moves over the panel reach the window through its event filter, while those over the window
    // itself arrive in mouseMoveEvent, so both ways are tried.
    moveOver(child<QFrame>(s.window.get(), "ButtonPanel"));
    EXPECT_FALSE(s.button("OpenButton")->highlighted());
    // Start is disabled at this point and still has to light.
    enter(s.button("StartButton"));
    EXPECT_TRUE(s.button("StartButton")->highlighted());
    moveOver(s.window.get());
    EXPECT_FALSE(s.button("StartButton")->highlighted());
    // The flag is of no use unless it changes the drawing, so the lit and unlit pictures are
    // compared too.
    EXPECT_NE(
        platform::PictureButton::picture(platform::PictureButton::Art::Open, "Open", QSize(82, 36), true).toImage(),
        platform::PictureButton::picture(platform::PictureButton::Art::Open, "Open", QSize(82, 36), false).toImage());
}

// The help window is handed to the replaced runner, and its text is read without it being run.
TEST(DisasmWindow, HelpShowsItsWindow)
{
    Started s;
    s.click("HelpButton");
    ASSERT_EQ(s.modalShown.size(), 1u);
    EXPECT_EQ(s.modalShown[0], s.help);
    EXPECT_EQ(s.help->windowTitle(), "Disassembler Help");
    EXPECT_EQ(s.help->size(), QSize(427, 273));
    // Looks for the record layout, the output extension, the split format and a sample device
    // line, so the help keeps covering these.
    const QString text = child<QPlainTextEdit>(s.help, "HelpMemo")->toPlainText();
    EXPECT_TRUE(text.contains(":BBAAAATTHHHH....HHHHCC"));
    EXPECT_TRUE(text.contains(".dis"));
    EXPECT_TRUE(text.contains("INHX8S"));
    EXPECT_TRUE(text.contains("%STATUS,C,DC,Z,PD,TO,RP0,RP1,IRP"));
    platform::testing::expectTextFits(*s.help);
}
