/*
 * Checks the texts produced from a workspace: list file, hex file, assembler source and printout.
 * The first tests fill table cells directly and compare the returned lines, so they need no user
 * interface. The later ones drive a whole assembler through a fake desktop and look at the files a
 * save leaves in a temporary folder. The last one also runs gpasm on the written source and
 * compares both hex files word by word.
 */
#include "asm/core/OutputFiles.h"
#include "AsmTestSupport.h"
#include "lib/inhx8m/Inhx8m.h"
#include "platform/testing/ExternalTool.h"
#include "platform/testing/FakeDesktop.h"
#include "platform/testing/TempFolder.h"

#include <fstream>

using namespace kivoasm;
using namespace kivoasm::testing;
using platform::testing::FakeDesktop;
using platform::testing::readFile;
using platform::testing::TempFolder;

namespace {

// Both bounds are inclusive. Only the code and mnemonic cells are set; the address cell stays as
// it was.
void fillRows(Workspace& ws, int first, int last, const std::string& code = "0000")
{
    for (int row = first; row <= last; ++row) {
        ws.code[row][CodeCol] = code;
        ws.code[row][MnemonicCol] = "nop";
    }
}

Workspace defaults()
{
    Workspace ws;
    SetUpDefaultTableValues(ws);
    return ws;
}

// Reduces hex file text to words keyed by address, so two files compare equal even if they split
// their records differently. A read error fails the test with the reader's message, but the
// function still returns what was read.
inhx8m::WordImage wordsOf(const std::string& text)
{
    std::istringstream in(text);
    const inhx8m::ReadResult read = inhx8m::read(in);
    EXPECT_TRUE(read.ok()) << (read.error ? read.error->message : "");
    return inhx8m::toWords(inhx8m::toBytes(read.records));
}

} // namespace

TEST(ListFile, ColumnsOfEachKindOfLine)
{
    Workspace ws = defaults();
    ws.ram.setCell(17, 1, "COUNT");
    ws.ram.setCell(17, 2, "D");
    ws.constants.setCell(41, 0, "12");
    ws.constants.setCell(41, 1, "twelve");
    ws.code[3] = {"0003", "2805", "Loop", "goto", "Loop", "; again"};
    ws.code[4] = {"0004", "0064", "", "clrwdt", "", ""};
    const auto lines = listFileLines(ws, "demo");
    // Two heading lines, 16 default registers plus COUNT, 40 default constants plus twelve, and
    // the two code rows.
    ASSERT_EQ(lines.size(), 2u + 17 + 41 + 2);
    EXPECT_EQ(lines[0], "          Title \"demo\"");
    EXPECT_EQ(lines[1], "          List p=16F84");
    EXPECT_EQ(lines[2], "  00000000          00000 INDF equ 00h");
    // The running count starts at 00000 on the third line, so index 18 carries 00016. The D in the
    // RAM table shows up as the /WD comment.
    EXPECT_EQ(lines[18], "  0000000C          00016 COUNT equ 0Ch   ; /WD");
    EXPECT_EQ(lines[59], "  0000000C          00057 twelve equ d'12'");
    EXPECT_EQ(lines[60], "0003 2805           00058         Loop goto Loop ; again");
    EXPECT_EQ(lines[61], "0004 0064           00059          clrwdt  ");
    // The label field starts at column 34. With no label, only the separating blank is left there
    // and the mnemonic moves to column 35.
    EXPECT_EQ(lines[61].find("clrwdt"), 35u);

    const auto empty = listFileLines(defaults(), "Untitled");
    ASSERT_EQ(empty.size(), 2u + 16 + 40);
    // 58 lines less the two headings leave 56 counted ones, and the last of them is number 55.
    EXPECT_EQ(empty.back().substr(20, 5), "00055");
}

TEST(HexFile, RecordsFollowTheBlocks)
{
    struct Case {
        std::vector<std::pair<int, int>> blocks;
        std::vector<std::string> starts; // count and address of each data record
    };
    // A record holds at most eight words, that is 16 bytes or hex 10, and its address counts
    // bytes, twice the row. Rows 0 to 8 therefore give a full record at 0000 and a two-byte one at
    // 0010. A gap also starts a new record: row 5 lands at 000A.
    const Case cases[] = {
        {{}, {}},
        {{{0, 7}}, {"100000"}},
        {{{0, 8}}, {"100000", "020010"}},
        {{{0x10, 0x20}}, {"100020", "100030", "020040"}},
        {{{0, 2}, {5, 5}}, {"060000", "02000A"}},
        {{{0x3FC, 0x3FF}}, {"0807F8"}},
    };
    for (const Case& c : cases) {
        Workspace ws = defaults();
        for (auto [first, last] : c.blocks) {
            fillRows(ws, first, last, "2805");
        }
        const auto lines = hexFileLines(ws);
        // One line more than the data records, for the end record, which is there even when no row
        // holds code.
        ASSERT_EQ(lines.size(), c.starts.size() + 1);
        for (std::size_t i = 0; i < c.starts.size(); ++i) {
            // Skips the colon and takes two digits of count and four of address.
            EXPECT_EQ(lines[i].substr(1, 6), c.starts[i]);
            // The data begins at position 9, behind the two digits of the record type.
            EXPECT_EQ(lines[i].substr(9, 4), "0528"); // low byte first
        }
        EXPECT_EQ(lines.back(), ":00000001FF");
    }
}

TEST(AsmSource, OriginsAfterGapsAndLabelsOnTheirOwnLine)
{
    Workspace ws = defaults();
    // The only code row lies near the end of memory, so the origin at 0 is followed directly by a
    // second one.
    ws.code[0x3FC] = {"03FC", "0000", "Here", "nop", "", "; x"};
    const auto lines = asmSourceLines(ws, "a_very_long_project_stem_25");
    EXPECT_EQ(lines[0], "          Title \"a_very_long_project_stem_25\"");
    EXPECT_EQ(lines[2], "INDF equ 00h");
    EXPECT_EQ(lines[18], "carry equ d'0'");
    // Counted from the end, so the check does not depend on how many table lines come first.
    const std::vector<std::string> tail(lines.end() - 5, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"          Org 0h", "          Org 03FCh", "Here",
                                              "          nop           ; x", "          end"}));
    const auto empty = asmSourceLines(defaults(), "e");
    // Two headings, the default registers and constants, then the origin and the end line, which
    // are written even without code.
    EXPECT_EQ(empty.size(), 2u + 16 + 40 + 2);
}

TEST(Printout, HeaderQuestionAndLayout)
{
    Workspace ws = defaults();
    ws.code[0] = {"0000", "3005", "Start", "movlw", "d'5'", "; five"};
    // Row 1 stays free, so the printout needs a blank line and a new origin before this row.
    ws.code[2] = {"0002", "0000", "", "nop", "", ""};
    const auto plain = printLines(ws, "demo", false);
    const std::vector<std::string> expected{" ",
                                            " ",
                                            " ",
                                            " ",
                                            " ",
                                            "     Title \"demo\"",
                                            " ",
                                            "     List p=16F84",
                                            " ",
                                            " ",
                                            "     Org 0h",
                                            " ",
                                            " ",
                                            "Start",
                                            "     movlw d'5'                  ; five",
                                            " ",
                                            "     Org 0002h",
                                            "     nop                         ",
                                            " ",
                                            "     end"};
    EXPECT_EQ(plain, expected);
    // With header information the printout grows by the 16 registers, the 40 constants and two
    // further lines.
    EXPECT_EQ(printLines(ws, "demo", true).size(), expected.size() + 16 + 40 + 2);

    FakeDesktop desktop;
    Assembler a;
    startUp(a);
    desktop.answerNext(platform::Answer::Cancel);
    // Cancel yields no printout at all, whereas No below still yields one without the header
    // tables.
    EXPECT_FALSE(a.printRequest());
    EXPECT_EQ(desktop.lastMessage(), "Print with 16F84 header information?");
    desktop.answerNext(platform::Answer::No);
    // The twenty lines above less the six that the two code rows account for.
    EXPECT_EQ(a.printRequest()->size(), 14u);
}

TEST(SaveCommand, WritesEveryFileOnlyWhenTheTargetsAreKnown)
{
    TempFolder folder;
    FakeDesktop desktop;
    Assembler a;
    startUp(a);
    // Later has a name but no address yet, so the goto keyed next has an unknown target.
    addJumpLabel(a, 3, "Later");
    pressAll(a, {"goto", "L:Later", "OK"});
    desktop.answerNext(platform::Answer::Cancel);
    a.saveClick();
    EXPECT_TRUE(desktop.fileDialogs().empty()); // Cancel writes nothing

    // Yes goes on with the save although the target is still unknown. Only the four working files
    // may then appear.
    desktop.answerNext(platform::Answer::Yes);
    desktop.chooseNext(folder.file("p.bls").string());
    a.saveClick();
    for (const char* name : {"p.bls", "p.jtf", "p.rlf", "p.cnf"}) {
        EXPECT_TRUE(std::filesystem::exists(folder.file(name))) << name;
    }
    // These three need the final opcode of the goto, so they must be held back for now.
    for (const char* name : {"p.lst", "p.hex", "p.asm"}) {
        EXPECT_FALSE(std::filesystem::exists(folder.file(name))) << name;
    }
    // Later now gets address 1, which turns the goto into 2801. No answer is queued for this save,
    // only a file choice.
    pressAll(a, {"L:Later", "nop", "OK"});
    desktop.chooseNext(folder.file("p.bls").string());
    a.saveClick();
    // Four data bytes from address 0: 2801 and 0000, low byte first. The bytes 04, 01 and 28 add
    // up to 2D, and D3 brings the sum to 100.
    EXPECT_EQ(readFile(folder.file("p.hex")), ":0400000001280000D3\r\n:00000001FF\r\n");
    EXPECT_NE(readFile(folder.file("p.lst")).find("0000 2801"), std::string::npos);
    EXPECT_NE(readFile(folder.file("p.asm")).find("          goto Later"), std::string::npos);
    EXPECT_FALSE(a.anyChange());
}

// The source KivoAsm writes, assembled by gpasm, must give exactly the words of KivoAsm's own hex file.
TEST(AsmSource, AssemblesToTheSameWordsWithGpasm)
{
    // The first program covers labels, bank switching and a call to a label defined later. The
    // second runs through register, bit and operand-free instructions. The third covers literals,
    // including 999, which does not fit in eight bits, and characters such as the semicolon and
    // the quotes that mean something in assembler source.
    const std::vector<std::vector<std::string>> programs = {
        {"L:Start", "bsf",        "R:STATUS", "C:rp0",   "OK",      "clrf", "R:TRISB", "OK",       "movlw",
         "B",       "K:11110000", "OK",       "movwf",   "R:TRISA", "OK",   "bcf",     "R:STATUS", "K:5",
         "OK",      "L:Loop",     "incf",     "R:COUNT", "F",       "OK",   "decfsz",  "R:COUNT",  "W",
         "#count",  "OK",         "goto",     "L:Loop",  "OK",      "call", "L:Sub",   "OK",       "goto",
         "L:Start", "OK",         "L:Sub",    "retlw",   "A",       "A:k",  "OK"},
        {"addwf",  "R:0D",     "F",     "OK", "andwf",  "R:0E",     "W",      "OK", "comf",  "R:PORTB", "F",   "OK",
         "decf",   "R:FSR",    "W",     "OK", "incfsz", "R:0F",     "F",      "OK", "iorwf", "R:10",    "W",   "OK",
         "movf",   "R:INDF",   "W",     "OK", "rlf",    "R:11",     "F",      "OK", "rrf",   "R:12",    "W",   "OK",
         "subwf",  "R:13",     "F",     "OK", "swapf",  "R:14",     "W",      "OK", "xorwf", "R:15",    "F",   "OK",
         "btfsc",  "R:INTCON", "C:gie", "OK", "btfss",  "R:EECON1", "C:wr",   "OK", "clrw",  "OK",      "nop", "OK",
         "clrwdt", "OK",       "sleep", "OK", "retfie", "OK",       "return", "OK"},
        {"addlw",   "D",     "K:200", "OK",          "andlw", "H",     "K:F",   "OK",   "iorlw",
         "C:t0ie",  "OK",    "movlw", "R:OptionReg", "OK",    "sublw", "B",     "K:1",  "OK",
         "xorlw",   "D",     "K:999", "OK",          "retlw", "A",     "A:#",   "OK",   "movlw",
         "R:COUNT", "OK",    "movlw", "A",           "A:\\",  "OK",    "movlw", "A",    "A:'",
         "OK",      "movlw", "A",     "A:;",         "OK",    "retlw", "A",     "A:\"", "OK"},
    };
    for (std::size_t i = 0; i < programs.size(); ++i) {
        SCOPED_TRACE("program " + std::to_string(i));
        TempFolder folder;
        FakeDesktop desktop;
        Assembler a;
        startUp(a);
        // The names have to be in the tables before the keys that pick them are pressed. Rows 17
        // and 41 are the first ones behind the default registers and constants.
        a.workspace().ram.setCell(17, 1, "COUNT");
        a.workspace().jump.setCell(3, 1, "Loop");
        a.workspace().jump.setCell(4, 1, "Sub");
        a.workspace().constants.setCell(41, 0, "250");
        a.workspace().constants.setCell(41, 1, "big");
        pressAll(a, programs[i]);
        if (i == 1) { // a second block after a gap: an origin in the source
            a.workspace().code[0x200] = {"0200", "0000", "", "nop", "", ""};
        }
        desktop.chooseNext(folder.file("prog.bls").string());
        a.saveClick();
        // A message here means that the save asked or complained about something, so stop before
        // running gpasm on its output.
        ASSERT_TRUE(desktop.messages().empty()) << desktop.lastMessage();
        const std::filesystem::path ours = folder.file("prog.hex");
        // For prog.asm, gpasm also writes prog.hex. Without the rename it would replace the file
        // to be compared, and the test would compare gpasm with itself.
        std::filesystem::rename(ours, folder.file("ours.hex"));
        ASSERT_EQ(platform::testing::runTool({"gpasm", "-a", "inhx8m", "-p", "p16f84", "prog.asm"}, {}, folder.path()),
                  0);
        auto theirs = wordsOf(readFile(folder.file("prog.hex")));
        // CLRW's low seven bits are don't-care: KivoAsm writes them as 0 (0100), gpasm as 0103.
        for (auto& [address, word] : theirs) {
            if (word == 0x0103) {
                word = 0x0100;
            }
        }
        const auto mine = wordsOf(readFile(folder.file("ours.hex")));
        // Two empty images would be equal too, so make sure there is something to compare.
        EXPECT_FALSE(mine.empty());
        EXPECT_EQ(mine, theirs);
    }
}
