// gpasm's listing loads as a List File does: the same program words, EEPROM bytes and register labels as the
// hex file gpasm writes beside it.
#include "platform/testing/ExternalTool.h"
#include "platform/testing/TempFolder.h"
#include "lib/inhx8m/Inhx8m.h"
#include "lib/listfile/ListFileReader.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace kivosim;
using platform::testing::TempFolder;

namespace {

// gpasm 1.4's listing of a program with a configuration word, ID locations, a register label, a macro, a long
// dw, EEPROM data and a breakpoint mark, as it writes it (page headers, symbol table and memory map cut short).
const char* const kListing = "gpasm-1.4.0 #1107 (Jan  1 2021)         w.asm   12-27-2026  10:00:15        PAGE  1\n"
                             "\n"
                             "\n"
                             "LOC    OBJECT CODE    LINE  SOURCE TEXT\n"
                             "  VALUE\n"
                             "\n"
                             "2007   3FF1           00001         __config 0x3FF1\n"
                             "2000   0001 0002 0003 00002         __idlocs 0x1234\n"
                             "       0004           \n"
                             "  0000000C            00003 count   equ 0x0C        ;/WH\n"
                             "                      00004 mac     macro\n"
                             "                      00005         nop\n"
                             "                      00006         incf count,f\n"
                             "                      00007         endm\n"
                             "0000                  00008         org 0\n"
                             "0000   3003           00009 start   movlw 3         ; table index /B\n"
                             "0001   2006           00010         call table\n"
                             "0002   008C           00011         movwf count\n"
                             "                      00012         mac\n"
                             "0003   0000               M         nop\n"
                             "0004   0A8C               M         incf count,f\n"
                             "0005   2800           00013         goto start\n"
                             "0006   0782           00014 table   addwf 2,f\n"
                             "0007   3401 3402 3403 00015         dw 0x3401, 0x3402, 0x3403, 0x3404, 0x3405\n"
                             "       3404           \n"
                             "\fgpasm-1.4.0 #1107 (Jan  1 2021)         w.asm   12-27-2026  10:00:15        PAGE  2\n"
                             "\n"
                             "\n"
                             "LOC    OBJECT CODE    LINE  SOURCE TEXT\n"
                             "  VALUE\n"
                             "\n"
                             "       3405           \n"
                             "2100                  00016         org 0x2100\n"
                             "2100   01 00 02 00 03 00017         de 1, 2, 3\n"
                             "       00             \n"
                             "2106   41 00 42 00    00018         de \"AB\"\n"
                             "                      00019         end\n"
                             "\fgpasm-1.4.0 #1107 (Jan  1 2021)         w.asm   12-27-2026  10:00:15        PAGE  3\n"
                             "\n"
                             "SYMBOL TABLE\n"
                             "  LABEL                             VALUE\n"
                             "\n"
                             "__CODE_END                        000003FF\n"
                             "count                             0000000C\n"
                             "start                             00000000\n"
                             "\n"
                             "MEMORY USAGE MAP ('X' = Used,  '-' = Unused)\n"
                             "\n"
                             "0000 : XXXXXXXXXXX----- ---------------- ---------------- ----------------\n"
                             "2000 : XXXX---X-------- ---------------- ---------------- ----------------\n"
                             "2100 : XXXXX----------- ---------------- ---------------- ----------------\n"
                             "\n"
                             "Errors   :     0\n"
                             "Warnings :     0 reported,     0 suppressed\n";

// Lets a test pass a listing as a literal where the reader expects a stream.
ListFileImage read(const std::string& text)
{
    std::istringstream in(text);
    return readListFile(in);
}

} // namespace

// One listing holds the line forms that are easy to misread side by side, so the test shows that
// none of them shifts the addresses of the words after it.
TEST(GpasmListing, ProgramWordsEepromAndLabels)
{
    const ListFileImage image = read(kListing);
    // Nothing below means anything for a listing that did not load, so the test stops here in that
    // case.
    ASSERT_EQ(image.outcome, ListFileImage::Outcome::Loaded);
    // The dw at 0007 supplies the last five words. Three stand on its own line for addresses 7 to
    // 9, the continuation line gives 3404 for address 10, and 3405 for address 11 follows only
    // after the next page header. The words at 3 and 4 come from the macro expansion, whose lines
    // have an M in place of a line number.
    const char* const words[] = {"3003", "2006", "008C", "0000", "0A8C", "2800",
                                 "0782", "3401", "3402", "3403", "3404", "3405"};
    for (int address = 0; address < 12; ++address) {
        SCOPED_TRACE(address);
        EXPECT_EQ(image.memory[address].opcode, words[address]);
        EXPECT_FALSE(image.memory[address].vacant());
    }
    EXPECT_EQ(image.memory.usedWords(), 12); // neither the configuration word nor the ID locations
    // The comment is cut off at the semicolon and the blanks before it stay. Its /B mark is not
    // lost: it becomes the breakpoint checked next, while the statement at address 1 has no mark
    // and gets 0.
    EXPECT_EQ(image.memory[0].text, "    start   movlw 3         ");
    EXPECT_EQ(image.memory[0].breakpoint, 1);
    EXPECT_EQ(image.memory[1].breakpoint, 0);
    // The source line is indented by eight blanks, yet the text has the same four in front as the
    // labelled statement at address 0, so the original indentation is not carried over.
    EXPECT_EQ(image.memory[3].text, "    nop");
    // Each word of the long dw is a record of its own with the statement's text (cut where the line is cut at
    // 70 characters), across the page break.
    EXPECT_EQ(image.memory[11].text, "    dw 0x3401, 0x3402, 0x3403, 0x3404,");

    // A de value is listed as a low and a high byte, and only the low one is kept: 01 00 02 00 03
    // 00 fills cells 0 to 2. The address column counts bytes here, so 2106 is six bytes past 2100
    // and "AB" starts at cell 3. The -1 in cell 5 stands for a cell the listing does not set.
    const std::array<int, 6> eeprom = {1, 2, 3, 0x41, 0x42, -1};
    for (std::size_t cell = 0; cell < eeprom.size(); ++cell) {
        EXPECT_EQ(image.memory.eepromImage()[cell], eeprom[cell]) << "cell " << cell;
    }
    // Only the equ line yields a register label. The code labels start and table do not count, and
    // the symbol table's second mention of count adds no duplicate.
    ASSERT_EQ(image.labels.size(), 1u);
    EXPECT_EQ(image.labels[0].label, "count");
    EXPECT_EQ(image.labels[0].address, 0x0C);
    EXPECT_EQ(image.labels[0].radix, 2);
}

// The number of used words tells whether a line was taken for a statement, so each case needs just
// one line, or two where the line before it matters.
TEST(GpasmListing, OnlyLinesInGpasmsColumnsAreStatements)
{
    // This first line marks the text as gpasm's, so each case is judged by its columns and not by
    // whether the layout was recognised.
    const std::string header = "gpasm-1.4.0 #1107 (Jan  1 2021)  x.asm  PAGE  1\n";
    struct Case {
        const char* name;
        std::string lines;
        int usedWords;
    };
    // Most of the refused lines are one step away from a good one. Program memory ends at 03FF, so
    // 0400 is the first address turned down. A continuation line has no address of its own and
    // counts only while a statement with words is open, which a label line is not. The symbol
    // table and memory map lines begin with four hex digits just as a statement does, so the
    // address alone cannot decide.
    const Case cases[] = {
        {"a statement", "0000   3003           00001         movlw 3\n", 1},
        {"lower-case digits", "0000   30af           00001         movlw 0xaf\n", 1},
        {"a word past program memory", "0400   3003           00001         movlw 3\n", 0},
        {"a continuation with no statement before it", "       3003           \n", 0},
        {"a continuation after a label line", "  0000000C            00003 x equ 0x0C\n       3003\n", 0},
        {"a group of three digits", "0000   300           00001         movlw 3\n", 0},
        {"no line number", "0000   3003                         movlw 3\n", 0},
        {"the List File's columns under a gpasm header", "0000 3003           00001 movlw 3\n", 1},
        {"a symbol table line", "ABCD                              0000000C\n", 0},
        {"a memory map line", "0000 : XXXXXXXXXXX----- ---------------- ---------------- ----------------\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(header + c.lines).memory.usedWords(), c.usedWords);
    }
    // Without gpasm's header its columns alone tell the layout; the List File's own lines read as always.
    EXPECT_EQ(read("0000   3003           00001         movlw 3\n").memory[0].opcode, "3003");
    EXPECT_EQ(read("0000 3003           00001 movlw 3\n").memory[0].opcode, "3003");
}

TEST(GpasmListing, TrisInAListingIsRefusedOnItsLine)
{
    // The first statement is valid, so the refusal has to come from the second one, where the
    // opcode 0065 is tris 5.
    const ListFileImage image = read("gpasm-1.4.0\n0000   3003           00001 movlw 3\n"
                                     "0001   0065           00002 tris 5\n");
    EXPECT_EQ(image.outcome, ListFileImage::Outcome::Refused);
    EXPECT_EQ(image.refusedKind, InstructionKind::TRIS);
    // The line is counted from 1 in the text itself, header included. The listing's own LINE
    // column says 00002 for the same statement.
    EXPECT_EQ(image.refusedLine, 3);
}

// Programs gpasm assembles here: the listing gives the hex file's program words and EEPROM bytes.
TEST(GpasmListing, AgreesWithGpasmsHexFile)
{
    // A machine without gpasm skips this test instead of failing it. The tests above use fixed
    // text and run everywhere.
    if (!platform::testing::findOnPath("gpasm")) {
        GTEST_SKIP() << "gpasm is not installed";
    }
    // The first program goes to the edges: words at 0 and at 0x3FF, gaps left by org, a dw too
    // long for one line, a string in EEPROM, and a byte at 0x2170, beyond the 64 cells compared
    // below. The second expands one macro three times, so most of its words stand on expansion
    // lines.
    const char* const programs[] = {
        R"(
        __config 0x3FF1
        __idlocs 0x1234
        org 0
        goto main
        org 4
        retfie
table   addwf 2,f
        retlw 'H'
        retlw 'i'
        dw 0x3B00, 0x0001, 0x0100, 0x3741, 0x0020, 0x3FFF
main    movlw 1
        call table
        movwf 0x20
        goto main
        org 0x3FF
        goto 0
        org 0x2100
        de 0x80, 0xFF, 0x00, 0x08
        de "KIVO", 0
        org 0x2170
        de 0x3B
        end
)",
        R"(
m2      macro a
        movlw a
        movwf 0x0C
        endm
        org 0
        m2 1
        m2 2
        m2 3
loop    goto loop
        end
)",
    };
    for (const char* program : programs) {
        // Each program gets a folder of its own, so a p.hex or p.lst left by the first cannot be
        // taken for the second one's.
        TempFolder folder;
        folder.write("p.asm", program);
        // gpasm is run inside the folder and its messages go to p.log, which is added to the
        // failure text if it returns anything but 0.
        ASSERT_EQ(platform::testing::runTool({"gpasm", "-a", "inhx8m", "-p", "p16f84", folder.file("p.asm").string()},
                                             folder.file("p.log"), folder.path()),
                  0)
            << folder.read("p.log");
        std::ifstream hexIn(folder.file("p.hex"));
        // The hex file goes through a separate reader, so the expected words do not depend on the
        // listing code under test.
        const inhx8m::ReadResult hex = inhx8m::read(hexIn);
        ASSERT_TRUE(hex.ok());
        const inhx8m::WordImage words = inhx8m::toWords(inhx8m::toBytes(hex.records));
        std::ifstream listing(folder.file("p.lst"));
        const ListFileImage image = readListFile(listing);
        ASSERT_EQ(image.outcome, ListFileImage::Outcome::Loaded);
        int programWords = 0;
        // The hex file leads the comparison. Configuration and ID words at 0x2000 to 0x2007 match
        // neither branch and are passed over, as is EEPROM data from 0x2140 up.
        for (const auto& [address, word] : words) {
            SCOPED_TRACE(::testing::Message() << std::hex << "word " << address);
            if (address < 0x400) {
                ++programWords;
                // Fatal on purpose: a vacant location has no opcode worth converting, and
                // std::stoi throws on text that is no number.
                ASSERT_FALSE(image.memory[address].vacant());
                EXPECT_EQ(std::stoi(image.memory[address].opcode, nullptr, 16), word);
            } else if (address >= 0x2100 && address < 0x2140) {
                // An EEPROM cell holds one byte, so the upper half of the word from the hex file
                // is masked off.
                EXPECT_EQ(image.memory.eepromImage()[static_cast<std::size_t>(address - 0x2100)], word & 0xFF);
            }
        }
        // The loop only shows that each program word of the hex file is in the listing. Equal
        // counts add the other direction: the listing has put no extra word anywhere.
        EXPECT_EQ(image.memory.usedWords(), programWords);
    }
}
