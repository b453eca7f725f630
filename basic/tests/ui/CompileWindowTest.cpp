// The Compile button through the window: naming the output, the assembler run and the limits.
#include "basic/core/KlsFile.h"
#include "basic/ui/EditorView.h"
#include "basic/ui/MainWindow.h"
#include "basic/ui/SourceWindow.h"
#include "platform/testing/ExternalTool.h"
#include "platform/testing/FakeDesktop.h"
#include "platform/testing/GuiHelpers.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/TextFit.h"

#include <QLabel>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using namespace kivolingo;
using platform::Answer;
using platform::testing::child;
using platform::testing::FakeDesktop;
using platform::testing::ProgramFolderOverride;
using platform::testing::TempFolder;

namespace {

// Stands in for the programmer board: it opens without a fault and keeps the bytes sent, so a test
// can check them without a serial port.
class SilentBoard final : public BoardPort {
public:
    void setPort(int) override {}
    void setBaudrate(int) override {}
    std::optional<int> open() override { return std::nullopt; }
    void SendChar(char c) override { sent += c; }
    std::string sent;
};

class CompileWindowTest : public ::testing::Test {
protected:
    // The folder is declared before the member that redirects the program folder to it, so its
    // path exists when that member is built. The window is declared after the folder and the
    // desktop and is therefore destroyed before them.
    CompileWindowTest() : m_home(folder.path())
    {
        std::filesystem::current_path(folder.path());
        auto board = std::make_unique<SilentBoard>();
        // The window takes ownership of the board, so this plain pointer is taken first and is
        // valid while the window lives.
        m_board = board.get();
        window = std::make_unique<MainWindow>(std::move(board));
        window->setAttribute(Qt::WA_QuitOnClose, false);
        // Start-up work hangs on this timer. Ticking it by hand runs that work now, and clearing
        // the desktop afterwards leaves each test with its own messages and dialogs alone.
        window->timer1().tick();
        desktop.clear();
    }
    void type(const std::string& text)
    {
        window->editor().setText(text);
        // Marks the text as unsaved, as typing would, so that a test can see a compile clear the
        // flag.
        window->editor().setModified(true);
    }
    void compile() { child<QToolButton>(window.get(), "CompileSB")->click(); }
    QString panel(const char* name) { return child<QLabel>(window.get(), name)->text(); }
    // Writes a shell script that plays the assembler. The execute permission is needed because the
    // program has to be able to run it.
    std::filesystem::path executable(const std::string& name, const std::string& script)
    {
        const auto path = folder.write(name, "#!/bin/sh\n" + script);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }
    // With the path already in kvlasm.dat the button switches the assembler on without a question.
    // The button is a toggle, so calling this twice in one test would switch it off again.
    void chooseAssembler(const std::filesystem::path& path)
    {
        folder.write("kvlasm.dat", path.string() + "\n");
        child<QToolButton>(window.get(), "AssemButt")->click();
        ASSERT_TRUE(window->assembler().RunAssembler());
    }

    TempFolder folder;
    FakeDesktop desktop;
    std::unique_ptr<MainWindow> window;
    SilentBoard* m_board = nullptr;

private:
    ProgramFolderOverride m_home;
};

// The name is chosen with the extension asm, yet the source goes to prog.kls and the generated
// code to prog.asm. The compile leaves the text counted as saved.
TEST_F(CompileWindowTest, AnUntitledCompileSavesTheSourceAsKlsBesideTheAsm)
{
    type("b1 = 5\nend");
    desktop.chooseNext(folder.file("prog.asm").string());
    compile();
    EXPECT_EQ(panel("StatusPanel0"), "Success");
    EXPECT_EQ(panel("StatusPanel2"), "ROM words used = 7");
    EXPECT_EQ(window->windowTitle(), "KivoLingo [prog]");
    EXPECT_EQ(loadKlsFile(folder.file("prog.kls")).text, "b1 = 5\nend");
    const std::string asmText = folder.read("prog.asm");
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(asmText.rfind("\tTitle    \"prog\"\n", 0), 0u);
    EXPECT_NE(asmText.find("\tmovwf B1\n"), std::string::npos);
    EXPECT_FALSE(window->editor().modified());
    EXPECT_TRUE(window->sourceWindow().text().startsWith("\tTitle"));
    // Nothing is sent during start-up, so the single byte is the compile's own.
    EXPECT_EQ(m_board->sent, "Q");
}

// No file name is queued, so the save dialog counts as cancelled. The code is still shown in the
// source window, but no asm file may appear and the status must not claim success.
TEST_F(CompileWindowTest, CancellingTheNameShowsTheCodeAndSavesNothing)
{
    type("b1 = 5");
    compile();
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_NE(window->sourceWindow().text().indexOf("movwf B1"), -1);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        EXPECT_NE(entry.path().extension(), ".asm") << entry.path();
    }
    EXPECT_NE(panel("StatusPanel0"), "Success");
}

TEST_F(CompileWindowTest, GpasmAsTheAssemblerWritesTheHexFile)
{
    const auto gpasm = platform::testing::findOnPath("gpasm");
    if (!gpasm) {
        GTEST_SKIP() << "gpasm is needed on PATH";
    }
    // The real assembler runs here, so this test checks the handover of the asm file and not just
    // a script's exit status.
    chooseAssembler(*gpasm);
    type("b1 = 5 * 3\nend");
    desktop.chooseNext(folder.file("mul.kls").string());
    compile();
    EXPECT_EQ(panel("StatusPanel0"), "Success");
    EXPECT_TRUE(desktop.messages().empty()) << desktop.lastMessage();
    EXPECT_TRUE(std::filesystem::exists(folder.file("mul.hex")));
    // The fixture never shows the window, and the text can be measured against its widgets only
    // once they are laid out.
    window->show();
    platform::testing::expectTextFits(*window);
}

// Output from an earlier compile must not outlive the source it came from, or the board could be
// given a program that no longer matches the text. Two ways are tried: a compile that fails, and
// one that succeeds with the assembler switched off.
TEST_F(CompileWindowTest, AFailedCompileLeavesNoEarlierProgramToBurn)
{
    const auto gpasm = platform::testing::findOnPath("gpasm");
    if (!gpasm) {
        GTEST_SKIP() << "gpasm is needed on PATH";
    }
    chooseAssembler(*gpasm);
    type("b1 = 5\nend");
    desktop.chooseNext(folder.file("blink.kls").string());
    compile();
    ASSERT_TRUE(std::filesystem::exists(folder.file("blink.hex")));

    // The file has its name from the first compile, so no further dialog is queued. Division by
    // the constant 0 is what makes this compile fail.
    type("b1 = 5\nb2 = b1 / 0\nend");
    compile();
    EXPECT_EQ(panel("StatusPanel0"), "Fail");
    EXPECT_FALSE(std::filesystem::exists(folder.file("blink.asm")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("blink.hex")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("blink.lst")));

    // Without the assembler the new text is not yet a hex file: the last program's goes.
    type("b1 = 5\nend");
    compile();
    ASSERT_TRUE(std::filesystem::exists(folder.file("blink.hex")));
    // This click switches the assembler off. The next compile then writes a new asm file and has
    // to remove the hex file made from b1 = 5.
    child<QToolButton>(window.get(), "AssemButt")->click();
    ASSERT_FALSE(window->assembler().RunAssembler());
    type("b1 = 6\nend");
    compile();
    EXPECT_EQ(panel("StatusPanel0"), "Success");
    EXPECT_TRUE(std::filesystem::exists(folder.file("blink.asm")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("blink.hex")));
}

// The unmatched For stands on the second of four lines, so selecting the last line, where the
// program ends, would not pass.
TEST_F(CompileWindowTest, AnOpenForSelectsTheForLine)
{
    type("b3 = 0\nfor b1 = 1 to 3\nb3 = b3 + 1\nend");
    compile();
    EXPECT_EQ(desktop.lastMessage(), "[For] instruction with no matching [Next].");
    EXPECT_EQ(window->editor().textCursor().selectedText(), "for b1 = 1 to 3");
    EXPECT_EQ(panel("StatusPanel0"), "Fail");
}

TEST_F(CompileWindowTest, AnAssemblerThatFailsIsReportedWithItsMessages)
{
    // The script echoes its first argument, which shows that the assembler gets the bare file name
    // p.asm without its folder. Its output follows the exit status in the message, and a failure
    // of this kind leaves the assembler chosen.
    chooseAssembler(executable("badasm", "echo \"error in $1\"\nexit 3\n"));
    type("end");
    desktop.chooseNext(folder.file("p.kls").string());
    compile();
    EXPECT_EQ(panel("StatusPanel0"), "Fail");
    EXPECT_EQ(desktop.lastMessage(), "The assembler stopped with exit status 3.\r\rerror in p.asm\n");
    EXPECT_TRUE(window->assembler().RunAssembler());
}

TEST_F(CompileWindowTest, AMissingAssemblerIsForgotten)
{
    const auto gone = executable("goneasm", "exit 0\n");
    chooseAssembler(gone);
    // The file goes after it was chosen, so the fault appears when the compile tries to run it.
    // The asm file is already written by then and the status stays Success, while the stored
    // choice and the button are reset.
    std::filesystem::remove(gone);
    type("end");
    desktop.chooseNext(folder.file("p.kls").string());
    compile();
    EXPECT_EQ(desktop.lastMessage(),
              "Could not run chosen assembler.\r\rPlease press Assembler Button to reload assembler details.");
    EXPECT_EQ(panel("StatusPanel0"), "Success");
    EXPECT_TRUE(std::filesystem::exists(folder.file("p.asm")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("kvlasm.dat")));
    EXPECT_FALSE(window->assembler().RunAssembler());
    EXPECT_EQ(child<QToolButton>(window.get(), "AssemButt")->property("picture").toString(), "assemc");
}

TEST_F(CompileWindowTest, AProgramOverOneKilowordIsRefused)
{
    // An assignment takes two words and the rest of the program five: 510 * 2 + 5 = 1025, one over
    // the limit of 1024. With 509 assignments it would be 1023 and fit. The size is checked before
    // a file name is asked for.
    std::string text;
    for (int i = 0; i < 510; ++i) {
        text += "b1 = 5\n";
    }
    type(text + "end");
    compile();
    EXPECT_EQ(desktop.lastMessage(), "Compiled data is greater than 1K memory limit.");
    EXPECT_EQ(panel("StatusPanel2"), "ROM words used = 1025");
    EXPECT_EQ(panel("StatusPanel0"), "Fail");
    EXPECT_TRUE(desktop.fileDialogs().empty());
}

// The fault is a pin out of range rather than bad syntax, and it must still be traced back to its
// source line.
TEST_F(CompileWindowTest, AGeneratorRefusalSelectsItsLine)
{
    type("b1 = 1\nhigh porta 7");
    compile();
    EXPECT_EQ(panel("StatusPanel0"), "Fail");
    EXPECT_EQ(desktop.lastMessage(), "PortA value out of range. [0 - 4]");
    EXPECT_EQ(window->editor().textCursor().selectedText(), "high porta 7");
}

TEST_F(CompileWindowTest, LingocWritesWhatTheWindowWrites)
{
    // Without KIVO_BIN_DIR the path is just lingoc, looked up in the empty temporary folder, so
    // the test is skipped.
    const char* bin = std::getenv("KIVO_BIN_DIR");
    const auto lingoc = std::filesystem::path(bin ? bin : "") / "lingoc";
    if (!std::filesystem::exists(lingoc)) {
        GTEST_SKIP() << "lingoc is not built";
    }
    type("start: b1 = b1 + 1 * 3\nb2 = b1 / 7\nend");
    desktop.chooseNext(folder.file("same.kls").string());
    compile();
    const std::string fromWindow = folder.read("same.asm");
    // Removed so that the second read can find only what the command line compiler wrote, not the
    // window's file.
    std::filesystem::remove(folder.file("same.asm"));
    EXPECT_EQ(platform::testing::runTool({lingoc.string(), folder.file("same.kls").string()}), 0);
    EXPECT_EQ(folder.read("same.asm"), fromWindow);

    std::string error;
    ASSERT_TRUE(saveKlsFile(folder.file("bad.kls"), "b1 = 1\nhigh portb 9", error));
    // Exit status 1 means a source that does not compile, with path, line counted from 1 and
    // message on the output; 2 means a call without a file.
    EXPECT_EQ(platform::testing::runTool({lingoc.string(), folder.file("bad.kls").string()}, folder.file("out.txt")),
              1);
    EXPECT_EQ(folder.read("out.txt"), folder.file("bad.kls").string() + ":2: Constant value out of range. [0 - 7]\n");
    EXPECT_FALSE(std::filesystem::exists(folder.file("bad.asm")));
    EXPECT_EQ(platform::testing::runTool({lingoc.string()}, folder.file("out.txt")), 2);
}

} // namespace
