/*
 * Drives the Open1 action as a user would: a case queues a path with chooseNext, triggers the
 * action, then reads the panels, the grids, the chip's program and the message boxes the desktop
 * recorded. The path must be queued before the trigger, since the dialog is answered while the
 * action runs. A load ends in one of three ways: the program is loaded, the file is refused and
 * nothing is left to run, or the file cannot be read and the earlier program stays.
 */
#include "ListFixture.h"
#include "SimWindowFixture.h"
#include "platform/qt/StringGrid.h"
#include "platform/qt/Widgets.h"
#include "sim/tests/core/ExternalTools.h"
#include "sim/ui/EepromWindow.h"
#include "sim/ui/RamWindow.h"

#include <QAction>

using platform::Panel;
using platform::testing::child;
using platform::testing::trigger;

namespace kivosim::testing {
namespace {

class OpenList : public SimWindowTest {
protected:
    OpenList() { startUp(); }
    // Returns the full path, ready for chooseNext. The lists subfolder is what the tests later
    // look for in lastListFolder(). create_directories accepts a folder that already exists, so a
    // test may call this repeatedly.
    std::string writeList(const std::string& name, const std::string& text)
    {
        std::filesystem::create_directories(folder.path() / "lists");
        return folder.write("lists/" + name, text).string();
    }
};

TEST_F(OpenList, CancellingTheDialogChangesNothing)
{
    // No path was queued with chooseNext, so the dialog comes back as cancelled.
    trigger(&main(), "Open1");
    ASSERT_EQ(desktop.fileDialogs().size(), 1u);
    const platform::FileDialogRequest& request = desktop.fileDialogs()[0];
    EXPECT_EQ(request.kind, platform::FileDialogRequest::Kind::Open);
    EXPECT_EQ(request.title, "Open List File");
    EXPECT_EQ(request.filter, "List Files (*.lst)|*.lst|All Files (*.*)|*.*");
    EXPECT_EQ(request.fileName, "*.lst");
    EXPECT_EQ(std::filesystem::path(request.initialDir), main().programFolderPath());
    EXPECT_FALSE(main().listLoaded());
    EXPECT_EQ(panelText("CodePan"), "Code space vacant.");
    EXPECT_EQ(std::filesystem::current_path(), main().programFolderPath());
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(OpenList, LoadsTheProgramAndShowsItsFirstWordAndUse)
{
    // The label line puts count at address 0Ch, and its 'H' selects the radix that is checked
    // below as 2.
    const std::string path = writeList("demo.lst", "KivoAsm listing\n" + labelLine("0000000C", "count", 'H') +
                                                       codeLine("0000", "3005", "start   movlw d'5'") +
                                                       codeLine("0001", "008C", "        movwf count") +
                                                       codeLine("0002", "2800", "        goto start"));
    desktop.chooseNext(path);
    trigger(&main(), "Open1");

    EXPECT_TRUE(desktop.messages().empty()) << desktop.lastMessage();
    EXPECT_TRUE(main().listLoaded());
    EXPECT_EQ(panelText("CodePan"), "0000      start   movlw d'5'");
    EXPECT_EQ(main().loadedCodeText(), "0000      start   movlw d'5'");
    EXPECT_EQ(panelText("PromPan"), "0%");
    EXPECT_EQ(main().PC(), 0);
    platform::StringGrid* grid = w.ram->RAMGrid();
    // A register's grid row is its address plus 1, so 0Ch is row 13 and its bank 1 twin, 128 rows
    // on, is row 141. One label must name both.
    EXPECT_EQ(grid->cellText(13, 0), "count");
    EXPECT_EQ(grid->cellText(141, 0), "count");
    // The program has not run yet, so 0Ch holds no value the test could write down; the expected
    // text is formed from the register itself.
    EXPECT_EQ(grid->cellText(13, 1), QString::fromStdString(main().chip().labels().valueText(main().registers(), 13)));
    EXPECT_EQ(main().chip().labels().radix(141), 2);
    EXPECT_EQ(panelText("RamAdPan"), "count");
    EXPECT_EQ(main().lastListFolder(), folder.path() / "lists");
    EXPECT_EQ(std::filesystem::current_path(), main().programFolderPath());

    // The next dialog starts in the folder of this List File.
    trigger(&main(), "Open1");
    EXPECT_EQ(std::filesystem::path(desktop.fileDialogs().back().initialDir), folder.path() / "lists");
}

TEST_F(OpenList, UsedMemoryIsWholePercentRoundedDown)
{
    struct Case {
        int words;
        const char* shown;
    };
    // The cases sit on both sides of the first step: 10 * 100 / 1024 is 0.98 and shows 0%, 11 *
    // 100 / 1024 is 1.07 and shows 1%. 1024 words, 0000 to 03FF, fill the program memory.
    for (const Case& c : {Case{10, "0%"}, Case{11, "1%"}, Case{1024, "100%"}}) {
        SCOPED_TRACE(c.words);
        std::string text;
        for (int a = 0; a < c.words; ++a) {
            char address[16];
            std::snprintf(address, sizeof address, "%04X", a);
            text += codeLine(address, "0000", "        nop");
        }
        desktop.chooseNext(writeList("fill.lst", text));
        trigger(&main(), "Open1");
        EXPECT_EQ(panelText("PromPan"), c.shown);
    }
}

TEST_F(OpenList, RefusedFilesSayWhyAndLeaveNothingToRun)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> messages;
    };
    // The first two files fail on an instruction and give its own message, then the general one.
    // The other two give a single message: one starts at 0001, the other has no code line.
    const Case cases[] = {
        {"tris.lst",
         codeLine("0000", "3005", "  movlw 5") + codeLine("0001", "0065", "  tris 5"),
         {"Tris Instruction is not supported.", "List File error."}},
        {"option.lst",
         codeLine("0000", "0062", "  option"),
         {"Option Instruction is not supported.", "List File error."}},
        {"late.lst",
         codeLine("0001", "3005", "  movlw 5"),
         {"List File contains no data or \nList File start address is not 0000h."}},
        {"empty.lst", "title only\n", {"List File contains no data or \nList File start address is not 0000h."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what the previous case recorded, so the message and beep counts below belong to
        // this file alone.
        desktop.clear();
        desktop.chooseNext(writeList(c.name, c.text));
        trigger(&main(), "Open1");
        std::vector<std::string> texts;
        for (const platform::Message& m : desktop.messages()) {
            texts.push_back(m.text);
            EXPECT_EQ(m.type, platform::MessageType::Error);
        }
        EXPECT_EQ(texts, c.messages);
        EXPECT_EQ(desktop.beeps().size(), c.messages.size()); // a warning beep before each
        EXPECT_FALSE(main().listLoaded());
        EXPECT_EQ(panelText("CodePan"), "0000  Code space vacant.");
        EXPECT_EQ(panelText("PromPan"), "0%");
        EXPECT_EQ(std::filesystem::current_path(), main().programFolderPath());
    }
}

TEST_F(OpenList, EepromBytesReachTheEepromWindowWhenTheChipIsInitialised)
{
    // EEPROM bytes are listed from 2100h: 2105h is byte 5, shown in row 6, and 2140h is byte 64,
    // one past the byte 63 of row 64.
    desktop.chooseNext(writeList("eeprom.lst", codeLine("0000", "3005", "  movlw 5") +
                                                   codeLine("2105", "0042", "  de 42h") +
                                                   codeLine("2140", "0017", "  de 17h")));
    trigger(&main(), "Open1");
    ASSERT_TRUE(main().listLoaded());
    EXPECT_EQ(w.eeprom->EEPROMGrid()->cellText(6, 1), "255"); // the old bytes until then
    // Loading leaves the window's bytes alone; this call brings the new ones in, and 42h then
    // reads as 66.
    w.ram->InitialiseAll();
    EXPECT_EQ(w.eeprom->EEPROMGrid()->cellText(6, 1), "66");
    // Byte 64 must not wrap round to byte 0 in row 1, nor be pushed into byte 63 in row 64, so
    // neither shows 17h (23).
    EXPECT_EQ(w.eeprom->EEPROMGrid()->cellText(1, 1), "255");
    EXPECT_EQ(w.eeprom->EEPROMGrid()->cellText(64, 1), "255");
}

TEST_F(OpenList, ALabelLineAtAddressZeroIsRefusedAndTheLoadGoesOn)
{
    const std::string bad = labelLine("00000000", "nothing", 'D');
    desktop.chooseNext(writeList("label.lst", bad + codeLine("0000", "3005", "  movlw 5")));
    trigger(&main(), "Open1");
    ASSERT_EQ(desktop.messages().size(), 1u);
    // The message quotes the line without its last character, the line end.
    EXPECT_EQ(desktop.messages()[0].text, "Invalid RAM Data line: " + bad.substr(0, bad.size() - 1));
    EXPECT_TRUE(main().listLoaded());
}

TEST_F(OpenList, AThousandRefusedLabelLinesGiveABoundedNumberOfBoxes)
{
    std::string text;
    for (int i = 0; i < 1000; ++i) {
        text += labelLine("00000000", "nothing", 'D');
    }
    desktop.chooseNext(writeList("labels.lst", text + codeLine("0000", "3005", "  movlw 5")));
    trigger(&main(), "Open1");
    // Three boxes quote a line each and the fourth sums up the rest: 1000 - 3 = 997.
    ASSERT_EQ(desktop.messages().size(), 4u);
    EXPECT_EQ(desktop.messages()[2].text.rfind("Invalid RAM Data line: ", 0), 0u);
    EXPECT_EQ(desktop.messages()[3].text, "997 more Invalid RAM Data lines were refused.");
    EXPECT_TRUE(main().listLoaded());
}

TEST_F(OpenList, AFailedLoadAfterAGoodOneClearsTheLoadedMark)
{
    desktop.chooseNext(writeList("good.lst", codeLine("0000", "3005", "  movlw 5")));
    trigger(&main(), "Open1");
    ASSERT_TRUE(main().listLoaded());
    // A start address of 0001 gets this file refused, which must also take away the mark the good
    // file set.
    desktop.chooseNext(writeList("bad.lst", codeLine("0001", "3005", "  movlw 5")));
    trigger(&main(), "Open1");
    EXPECT_FALSE(main().listLoaded());
}

TEST_F(OpenList, AFileThatCannotBeReadIsReportedAndKeepsTheProgram)
{
    desktop.chooseNext(writeList("good.lst", codeLine("0000", "3005", "  movlw 5")));
    trigger(&main(), "Open1");
    desktop.clear();
    // This path was not written, so there is nothing to parse. Unlike a refused file, it must
    // leave the earlier program in place.
    desktop.chooseNext((folder.path() / "missing.lst").string());
    trigger(&main(), "Open1");
    EXPECT_EQ(desktop.messages().size(), 1u);
    EXPECT_TRUE(main().listLoaded());
    EXPECT_EQ(panelText("CodePan"), "0000      movlw 5");
}

// KivoLingo's Compile with gpasm leaves gpasm's listing beside the source; it opens as a List File does.
TEST_F(OpenList, ACompiledBasicProgramsListingLoadsAsItsHexFile)
{
    if (!simtest::findOnPath("gpasm")) {
        GTEST_SKIP() << "gpasm is needed";
    }
    ASSERT_TRUE(simtest::compileBasic(folder.path(), "count", "for b2 = 1 to 10\nb3 = b3 + b2\nnext b2\nend\n"))
        << simtest::readFile(folder.file("count.log"));
    desktop.chooseNext(folder.file("count.lst").string());
    trigger(&main(), "Open1");

    EXPECT_TRUE(desktop.messages().empty()) << desktop.lastMessage();
    ASSERT_TRUE(main().listLoaded());
    const simtest::HexImage hex = simtest::readHex(simtest::readFile(folder.file("count.hex")));
    int programWords = 0;
    for (const auto& [address, word] : hex.words) {
        // Only words below 400h belong to the 1024 words of program memory; configuration and
        // EEPROM words lie higher and are left out of the count.
        if (address < 0x400) {
            ++programWords;
            EXPECT_EQ(std::stoi(main().chip().program()[address].opcode, nullptr, 16), word) << address;
        }
    }
    // The loop finds words that are missing or different; the equal count also rules out extra
    // words taken from the listing.
    EXPECT_EQ(main().chip().program().usedWords(), programWords);
    EXPECT_EQ(panelText("CodePan").left(6), "0000  ");
}

} // namespace
} // namespace kivosim::testing
