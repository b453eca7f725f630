/*
 * Drives the main window as a user would and checks what it does to its files, its board and the
 * desktop. Tests click buttons by their object names, while a fake desktop answers questions and
 * file dialogs from queued replies and records what was shown; a dialog without a queued reply
 * counts as cancelled. Start-up runs when the timer is ticked by hand, so files it reads, such as
 * com.dat and note.dat, must be written before that. A temporary folder serves as both program
 * folder and working directory.
 */
#include "basic/ui/MainWindow.h"
#include "basic/core/KlsFile.h"
#include "basic/core/SerialBoardPort.h"
#include "basic/core/TokenClasses.h"
#include "basic/ui/EditorView.h"
#include "basic/ui/InstructionsWindow.h"
#include "basic/ui/SourceWindow.h"
#include "platform/testing/FakeDesktop.h"
#include "platform/testing/GuiHelpers.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/TextFit.h"
#include "serial/tests/SerialTestSupport.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

using namespace kivolingo;
using platform::Answer;
using platform::testing::child;
using platform::testing::FakeDesktop;
using platform::testing::ProgramFolderOverride;
using platform::testing::TempFolder;

namespace {

// Kept apart from the board because the window owns and destroys the board; the record stays
// readable for the test.
struct BoardRecord {
    int port = 0;
    int baudrate = 0;
    bool opened = false;
    std::string sent;
};

// Writes what the window does to a record that must outlive it. It can also throw on opening, to
// play a port that cannot be set up.
class RecordingBoard final : public BoardPort {
public:
    RecordingBoard(BoardRecord& record, bool throwsOnOpen) : m_record(record), m_throws(throwsOnOpen) {}
    void setPort(int port) override { m_record.port = port; }
    void setBaudrate(int baudrate) override { m_record.baudrate = baudrate; }
    std::optional<int> open() override
    {
        if (m_throws) {
            throw std::runtime_error("no port");
        }
        m_record.opened = true;
        return std::nullopt;
    }
    void SendChar(char c) override { m_record.sent += c; }

private:
    BoardRecord& m_record;
    bool m_throws;
};

class LingoWindowTest : public ::testing::Test {
protected:
    LingoWindowTest() : m_home(folder.path()) { std::filesystem::current_path(folder.path()); }
    // The window is deleted in the destructor's body, before the members go, since its board still
    // refers to the record.
    ~LingoWindowTest() override { delete m_window; }

    // The window is created at the first call, so a test can write its settings files first. The
    // argument counts in that call alone; later calls return the same window.
    MainWindow& window(bool throwsOnOpen = false)
    {
        if (!m_window) {
            m_window = new MainWindow(std::make_unique<RecordingBoard>(board, throwsOnOpen));
            m_window->setAttribute(Qt::WA_QuitOnClose, false);
            m_window->show();
        }
        return *m_window;
    }
    // For tests that are not about start-up: messages from it are dropped. The helpers below use
    // the window directly, so it has to exist before they are called.
    MainWindow& startedWindow()
    {
        window().timer1().tick();
        desktop.clear();
        return *m_window;
    }
    void click(const char* name) { child<QToolButton>(m_window, name)->click(); }
    QString picture(const char* name) { return child<QToolButton>(m_window, name)->property("picture").toString(); }
    QString status() { return child<QLabel>(m_window, "StatusPanel0")->text(); }
    void type(const QString& text)
    {
        // Set by hand so that the text counts as unsaved, which is what the save questions depend
        // on.
        m_window->editor().setText(text.toStdString()), m_window->editor().setModified(true);
    }
    bool closes() { return m_window->close(); }

    TempFolder folder;
    FakeDesktop desktop;
    BoardRecord board;

private:
    ProgramFolderOverride m_home;
    MainWindow* m_window = nullptr;
};

TEST_F(LingoWindowTest, FirstStartWritesComDatAndShowsTheBanner)
{
    MainWindow& w = window();
    EXPECT_EQ(w.windowTitle(), "KivoLingo [Untitled]");
    // The timer stops itself at its first tick, so the start-up work runs once.
    EXPECT_TRUE(w.timer1().enabled());
    w.timer1().tick();
    EXPECT_FALSE(w.timer1().enabled());
    EXPECT_EQ(folder.read("com.dat"), "1\r\n19200\r\n");
    EXPECT_EQ(board.port, 1);
    EXPECT_EQ(board.baudrate, 19200);
    EXPECT_TRUE(board.opened);
    EXPECT_EQ(w.editor().lines().size(), 3u);
    // The banner must not count as the user's text, or closing an untouched window would ask about
    // saving.
    EXPECT_EQ(w.editor().lines()[0].rfind("' KivoLingo", 0), 0u);
    EXPECT_FALSE(w.editor().modified());
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_FALSE(w.notes().loaded());
    platform::testing::expectTextFits(w);
}

TEST_F(LingoWindowTest, ComDatSettingsAndTheirFaults)
{
    struct Case {
        std::string comDat;
        int port;
        int baudrate;
        std::string message;
    };
    // A port of 7 falls back to 1 without a message and the speed is kept. A missing or unreadable
    // line makes both values fall back, even a valid 9600 beside a bad port, and is reported. Both
    // kinds of line ending are read.
    const Case cases[] = {
        {"7\r\n9600\r\n", 1, 9600, ""},
        {"3\n2400\n", 3, 2400, ""},
        {"2\n", 1, 19200, "File [com.dat] has errors, Using default - Com1, 19200 baud"},
        {"x\n9600\n", 1, 19200, "File [com.dat] has errors, Using default - Com1, 19200 baud"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comDat);
        folder.write("com.dat", c.comDat);
        desktop.clear();
        // Settings are read once per window, at start-up, so each row needs a window of its own
        // rather than the fixture's.
        MainWindow w(std::make_unique<RecordingBoard>(board, false));
        w.timer1().tick();
        EXPECT_EQ(board.port, c.port);
        EXPECT_EQ(board.baudrate, c.baudrate);
        EXPECT_EQ(desktop.lastMessage(), c.message);
        // A faulty file is left as it was, not overwritten with the defaults.
        EXPECT_EQ(folder.read("com.dat"), c.comDat);
    }
}

TEST_F(LingoWindowTest, APortThatCannotBeSetUpIsReportedAndNoteDatLoads)
{
    // The throwing port comes with a note file to show that the exception is caught and that the
    // rest of start-up still runs.
    folder.write("note.dat", "A\n100\n");
    MainWindow& w = window(true);
    w.timer1().tick();
    EXPECT_EQ(desktop.lastMessage(), "There appears to be a problem accessing the COM Port");
    EXPECT_TRUE(w.notes().loaded());
}

// No board at the port: the message names the port, its device and what follows, and the compiler works on.
TEST_F(LingoWindowTest, APortThatCannotBeOpenedIsNamedAndTheRestWorks)
{
    const std::string device = folder.file("no-such-tty").string();
    // Points COM1 at a device that does not exist. It is declared before the window, so the
    // setting lasts as long as the window.
    serial::testing::PortEnvironment com1(1, device);
    MainWindow w(std::make_unique<SerialBoardPort>());
    w.setAttribute(Qt::WA_QuitOnClose, false);
    w.show();
    w.timer1().tick();
    EXPECT_EQ(desktop.lastMessage(), "COM1 (" + device +
                                         "): No such file or directory. The programmer board's features are off; set "
                                         "KIVO_COM1 or com.dat to use another port.");
    // One fault gives one message, and the compile below must add none.
    EXPECT_EQ(desktop.messages().size(), 1u);
    desktop.clear();
    w.editor().setText("b1 = 2\nend");
    desktop.chooseNext(folder.file("works.kls").string());
    child<QToolButton>(&w, "CompileSB")->click();
    EXPECT_EQ(child<QLabel>(&w, "StatusPanel0")->text(), "Success");
    EXPECT_TRUE(desktop.messages().empty()) << desktop.lastMessage();
}

TEST_F(LingoWindowTest, AssemblerFromKvlasmDatSwitchesWithoutQuestions)
{
    folder.write("kvlasm.dat", "/usr/bin/gpasm\n");
    startedWindow();
    // A stored path alone does not switch the assembler on; that takes a click.
    EXPECT_EQ(picture("AssemButt"), "assemc");
    click("AssemButt");
    EXPECT_TRUE(window().assembler().RunAssembler());
    EXPECT_EQ(window().assembler().AssemblerPath(), "/usr/bin/gpasm");
    EXPECT_EQ(picture("AssemButt"), "assemt");
    click("AssemButt");
    EXPECT_FALSE(window().assembler().RunAssembler());
    EXPECT_EQ(picture("AssemButt"), "assemc");
    // The path was remembered at the first click, so switching on again needs neither the file nor
    // a dialog.
    std::filesystem::remove(folder.file("kvlasm.dat"));
    click("AssemButt");
    EXPECT_TRUE(window().assembler().RunAssembler());
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_TRUE(desktop.fileDialogs().empty());
}

TEST_F(LingoWindowTest, ChoosingAnAssemblerTakesOnlyAnExecutableFile)
{
    startedWindow();
    // Three attempts in a row: declining the offer, choosing a file that cannot be executed, and
    // choosing one that can. The assembler stays off and no choice is stored until the third.
    desktop.answerNext(Answer::No);
    click("AssemButt");
    EXPECT_EQ(desktop.lastMessage(),
              "You must select an Assembler before using this option.\rDo you wish to select one now?");
    EXPECT_FALSE(window().assembler().RunAssembler());

    const auto plain = folder.write("notes.txt", "x");
    desktop.answerNext(Answer::Yes);
    desktop.chooseNext(plain.string());
    click("AssemButt");
    EXPECT_EQ(desktop.lastMessage(), "This does not appear to be a valid filename.");
    EXPECT_FALSE(window().assembler().RunAssembler());
    EXPECT_FALSE(std::filesystem::exists(folder.file("kvlasm.dat")));

    const auto tool = folder.write("myasm", "#!/bin/sh\n");
    // Adds the one permission that separates this file from the refused one; the content does not
    // matter because the script is never run here.
    std::filesystem::permissions(tool, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    desktop.answerNext(Answer::Yes);
    desktop.chooseNext(tool.string());
    click("AssemButt");
    EXPECT_EQ(desktop.fileDialogs().back().title, "Choose Assembler");
    EXPECT_TRUE(window().assembler().RunAssembler());
    EXPECT_EQ(folder.read("kvlasm.dat"), tool.string() + "\n");
    EXPECT_EQ(picture("AssemButt"), "assemt");
    // Where the machine has a default assembler, the dialog starts on it. Without one there is
    // nothing to compare.
    if (const std::string gpasm = defaultAssembler(); !gpasm.empty()) {
        EXPECT_EQ(desktop.fileDialogs().back().fileName, gpasm);
    }
}

TEST_F(LingoWindowTest, SavingAnUntitledTextAsksForTheName)
{
    startedWindow();
    type("high portb 1");
    desktop.chooseNext(folder.file("blink.kls").string());
    click("SaveSB");
    EXPECT_EQ(window().windowTitle(), "KivoLingo [blink]");
    EXPECT_EQ(loadKlsFile(folder.file("blink.kls")).text, "high portb 1");
    EXPECT_FALSE(window().editor().modified());
    EXPECT_EQ(desktop.fileDialogs().back().defaultExt, "kls");
    EXPECT_EQ(desktop.fileDialogs().back().fileName, "*.kls");

    // Choosing an asm name makes it the workspace's file name, but the text itself is saved beside
    // it as prog.kls. Saving alone creates no asm file.
    desktop.chooseNext(folder.file("prog.asm").string());
    click("SaveAsSB");
    EXPECT_EQ(window().workspace().SourceFileName(), folder.file("prog.asm").string());
    EXPECT_EQ(window().windowTitle(), "KivoLingo [prog]");
    EXPECT_TRUE(std::filesystem::exists(folder.file("prog.kls")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("prog.asm")));
}

TEST_F(LingoWindowTest, ClosingAsksAboutUnsavedChanges)
{
    startedWindow();
    type("goto start");
    // Cancel refuses the close at once. The cases build on each other, since the text stays
    // unsaved until the last one.
    desktop.answerNext(Answer::Cancel);
    EXPECT_FALSE(closes());
    EXPECT_EQ(desktop.lastMessage(), "Save changes before closing?");

    // Yes, then the save dialog cancelled: the program stays open with its text.
    desktop.answerNext(Answer::Yes);
    EXPECT_FALSE(closes());
    EXPECT_EQ(window().editor().text(), "goto start");
    EXPECT_TRUE(window().editor().modified());

    // A name is queued this time, so the save succeeds and the close goes through.
    desktop.answerNext(Answer::Yes);
    desktop.chooseNext(folder.file("kept.kls").string());
    EXPECT_TRUE(closes());
    EXPECT_EQ(loadKlsFile(folder.file("kept.kls")).text, "goto start");
}

TEST_F(LingoWindowTest, NoClosesWithoutSavingAndAnUnchangedTextClosesAtOnce)
{
    startedWindow();
    EXPECT_TRUE(closes());
    EXPECT_TRUE(desktop.messages().empty());
    // Closing only hid the window; the object lives on and can be shown again for the second half.
    window().show();
    type("end");
    desktop.answerNext(Answer::No);
    EXPECT_TRUE(closes());
    EXPECT_TRUE(desktop.fileDialogs().empty());
}

TEST_F(LingoWindowTest, LoadingOffersToSaveAndKeepsTheTextOnAFault)
{
    startedWindow();
    // The good file is made by the program's own writer. The bad one opens an RTF group and never
    // closes it, so reading it fails after the dialog has accepted it.
    const auto good = folder.write("good.kls", writeKlsDocument("high porta 0\nend"));
    const auto bad = folder.write("bad.kls", "{\\rtf1 never closed");
    type("old text");

    // Cancel must stop before the file dialog, so none is recorded.
    desktop.answerNext(Answer::Cancel);
    click("LoadSB");
    EXPECT_EQ(desktop.lastMessage(), "Save changes before loading new file?");
    EXPECT_EQ(window().editor().text(), "old text");
    EXPECT_TRUE(desktop.fileDialogs().empty());

    desktop.clear();
    desktop.answerNext(Answer::Yes); // and the save dialog is cancelled: nothing loads
    click("LoadSB");
    // The single dialog is the save dialog; an open dialog after it would make two.
    EXPECT_EQ(desktop.fileDialogs().size(), 1u);
    EXPECT_EQ(window().editor().text(), "old text");

    desktop.clear();
    // The file must be read completely before the editor changes, because on a fault the text and
    // the title have to stay as they were.
    desktop.answerNext(Answer::No);
    desktop.chooseNext(bad.string());
    click("LoadSB");
    EXPECT_NE(desktop.lastMessage().find("bad.kls"), std::string::npos);
    EXPECT_EQ(window().editor().text(), "old text");
    EXPECT_EQ(window().windowTitle(), "KivoLingo [Untitled]");

    // The failed load left the text unsaved, so the question comes again and needs its own answer.
    desktop.answerNext(Answer::No);
    desktop.chooseNext(good.string());
    click("LoadSB");
    EXPECT_EQ(window().editor().text(), "high porta 0\nend");
    EXPECT_FALSE(window().editor().modified());
    EXPECT_EQ(window().windowTitle(), "KivoLingo [good]");
    EXPECT_EQ(desktop.fileDialogs().back().title, "Open Basic File");
}

TEST_F(LingoWindowTest, ClearingEmptiesTheWorkspaceUnlessTheSaveIsCancelled)
{
    startedWindow();
    desktop.chooseNext(folder.file("a.kls").string());
    type("end");
    click("SaveSB");
    type("end\nreturn");
    // Cancel keeps the edited text, which the next attempt then saves.
    desktop.answerNext(Answer::Cancel);
    click("ClearSB");
    EXPECT_EQ(desktop.lastMessage(), "Save changes before clearing?");
    EXPECT_EQ(window().editor().text(), "end\nreturn");

    // The workspace already has a file name, so Yes writes there without a dialog and the clearing
    // follows.
    desktop.answerNext(Answer::Yes);
    click("ClearSB");
    EXPECT_EQ(loadKlsFile(folder.file("a.kls")).text, "end\nreturn");
    EXPECT_EQ(window().editor().text(), "");
    EXPECT_EQ(window().windowTitle(), "KivoLingo [Untitled]");
    EXPECT_FALSE(window().editor().modified());
}

// Enter copies only the spaces to the left of the caret. At the line's end that is four. At column
// 2 it is two, and with the two spaces that move down the new line again starts with four.
TEST_F(LingoWindowTest, EnterKeepsTheIndentationBeforeTheCaret)
{
    startedWindow();
    EditorView& editor = window().editor();
    editor.setText("    high portb 1");
    QTextCursor cursor = editor.textCursor();
    cursor.movePosition(QTextCursor::End);
    editor.setTextCursor(cursor);
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_EQ(editor.text(), "    high portb 1\n    ");

    editor.setText("    high portb 1");
    cursor = editor.textCursor();
    cursor.setPosition(2);
    editor.setTextCursor(cursor);
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_EQ(editor.text(), "  \n    high portb 1");
    EXPECT_TRUE(editor.modified());
}

TEST_F(LingoWindowTest, CompileReportsTheFirstSyntaxErrorOnItsLine)
{
    startedWindow();
    // The third line lacks its pin number. The error must select this whole line, indentation
    // included, and not the first line or the last.
    type("start:\n  high portb 1\n  high portb, 3\n  goto start");
    // Cleared so that the byte checked below comes from this compile. It is sent even though the
    // compile fails.
    board.sent.clear();
    click("CompileSB");
    EXPECT_EQ(desktop.lastMessage(), "Expecting Constant [0 - 7]");
    EXPECT_EQ(desktop.messages().back().type, platform::MessageType::Error);
    EXPECT_EQ(status(), "Fail");
    EXPECT_EQ(window().editor().textCursor().selectedText(), "  high portb, 3");
    EXPECT_EQ(board.sent, "Q");
}

TEST_F(LingoWindowTest, WindowButtonsShowAndCloseTheirWindows)
{
    startedWindow();
    // The same button opens and closes the window, and its picture tells the state: the name ends
    // in t while open and in c while closed.
    click("SourceButt");
    EXPECT_TRUE(window().sourceWindow().isVisible());
    platform::testing::expectTextFits(window().sourceWindow());
    EXPECT_EQ(picture("SourceButt"), "codet");
    click("SourceButt");
    EXPECT_FALSE(window().sourceWindow().isVisible());
    EXPECT_EQ(picture("SourceButt"), "codec");

    click("InsButt");
    EXPECT_EQ(picture("InsButt"), "inst");
    auto* memo = child<QPlainTextEdit>(&window().instructionsWindow(), "Memo1");
    ASSERT_NE(memo, nullptr);
    // Every statement once, each in the compiler's form: the serial statements take their pins from SetUpSerial.
    QStringList keywords;
    // A line that starts with a tab continues the statement above it, so just the other lines give
    // a keyword, the text before their first tab. These lines must not describe a port pin, which
    // SetUpSerial supplies.
    for (const QString& line : memo->toPlainText().split('\n')) {
        if (!line.startsWith('\t')) {
            keywords << line.section('\t', 0, 0).toLower();
        }
        if (line.startsWith("Serin") || line.startsWith("Serout") || line.startsWith("\t")) {
            EXPECT_FALSE(line.contains("port pin")) << line.toStdString();
        }
    }
    QStringList expected;
    for (const char* keyword : kKeywords) {
        expected << QString(keyword).toLower();
    }
    // Comparing whole lists also checks the order, so a statement that is missing, doubled or out
    // of place fails.
    EXPECT_EQ(keywords, expected);
    // The forms stand in one column.
    std::set<int> formColumns;
    // The form begins after a line's last tab. Its horizontal position is collected in a set, so
    // one remaining value means that the forms line up; lines without a tab are left out.
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        const int tabs = static_cast<int>(block.text().lastIndexOf('\t'));
        if (tabs < 0) {
            continue;
        }
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + tabs + 1);
        formColumns.insert(memo->cursorRect(cursor).left());
    }
    EXPECT_EQ(formColumns.size(), 1u);
    platform::testing::expectTextFits(window().instructionsWindow());
    // Closed from the window itself, not through the button, whose picture must still follow.
    window().instructionsWindow().close();
    EXPECT_EQ(picture("InsButt"), "insc");
    click("InsButt");
    EXPECT_EQ(picture("InsButt"), "inst");

    // The document is looked up at the click, so creating it while the window is open is enough.
    // The three clicks cover a missing file, one that opens, and one that the desktop refuses to
    // open.
    click("HelpButt");
    EXPECT_TRUE(desktop.documents().empty());
    EXPECT_EQ(desktop.lastMessage(), "There is no help document " + (folder.path() / "basic.pdf").string() + ".");
    desktop.clear();
    folder.write("basic.pdf", "%PDF-1.4");
    click("HelpButt");
    ASSERT_EQ(desktop.documents().size(), 1u);
    EXPECT_EQ(desktop.documents()[0], (folder.path() / "basic.pdf").string());
    desktop.setDocumentsOpen(false);
    click("HelpButt");
    EXPECT_EQ(desktop.lastMessage(),
              "The help document " + (folder.path() / "basic.pdf").string() + " could not be opened.");
    EXPECT_EQ(child<QToolButton>(&window(), "ProButt")->toolTip(), "Program 16F84");
}

} // namespace
