/*
 * Keys a short program into the assembler, lists the workspace as file lines and hands them as one
 * stream to the simulator's reader. The image that comes back is compared with the workspace
 * address by address, then its data memory and register labels are checked. The expected words and
 * texts come from the workspace rows themselves.
 */
#include "AsmTestSupport.h"
#include "asm/core/OutputFiles.h"
#include "lib/listfile/ListFileReader.h"
#include "platform/testing/FakeDesktop.h"

using namespace kivoasm;
using namespace kivoasm::testing;
using platform::testing::FakeDesktop;

namespace {

// The record text the simulator is to show for a code row: from the label on, up to the comment.
std::string expectedText(const CodeRow& row)
{
    // An empty label leaves a leading blank, which the erase removes, and a row without a
    // semicolon is kept whole because find then gives npos. A row with only clrwdt becomes four
    // blanks, clrwdt and two blanks.
    std::string source = row[LabelCol] + " " + row[MnemonicCol] + " " + row[OperandCol] + " " + row[CommentCol];
    source.erase(0, source.find_first_not_of(' '));
    source = "    " + source.substr(0, source.find(';'));
    return source.substr(0, kivosim::kRecordTextWidth);
}

} // namespace

// What KivoAsm writes as a List File, the simulator's loader reads back word for word.
TEST(ListFile, LoadsInTheSimulatorWithEveryWordTextAndBreakpoint)
{
    FakeDesktop desktop;
    Assembler a;
    startUp(a);
    Workspace& ws = a.workspace();
    ws.ram.setCell(17, 1, "COUNT");
    ws.ram.setCell(17, 2, "D");
    ws.ram.setCell(18, 1, "FLAGS");
    ws.ram.setCell(18, 2, "B");
    ws.ram.setCell(19, 1, "VALUE");
    ws.ram.setCell(19, 2, "H");
    ws.jump.setCell(3, 1, "Loop");
    pressAll(a, {"L:Start", "bsf",      "R:STATUS", "C:rp0", "#to bank 1", "OK", "clrf",          "R:TRISB", "OK",
                 "bcf",     "R:STATUS", "C:rp0",    "OK",    "movlw",      "D",  "K:10",          "OK",      "movwf",
                 "R:COUNT", "OK",       "L:Loop",   "incf",  "R:VALUE",    "F",  "#/B stop here", "OK",      "decfsz",
                 "R:COUNT", "F",        "OK",       "goto",  "L:Loop",     "OK", "movlw",         "A",       "A:Z",
                 "OK",      "sleep",    "OK"});
    // A lone row far behind the keyed block, so the loader has to cope with a gap in the
    // addresses.
    ws.code[0x100] = {"0100", "0008", "", "return", "", "; far away"};

    std::istringstream in(crLfText(listFileLines(ws, a.projectName())));
    const kivosim::ListFileImage image = kivosim::readListFile(in);
    ASSERT_EQ(image.outcome, kivosim::ListFileImage::Outcome::Loaded);
    int words = 0;
    for (int address = 0; address < kCodeRows; ++address) {
        SCOPED_TRACE(address);
        const kivosim::ProgramRecord& record = image.memory[address];
        const CodeRow& row = ws.code[address];
        ASSERT_EQ(record.vacant(), row[CodeCol].empty());
        if (record.vacant()) {
            continue;
        }
        ++words;
        EXPECT_EQ(record.opcode, row[CodeCol]);
        EXPECT_EQ(record.text, expectedText(row));
        // Address 5 holds incf, the sixth instruction keyed, whose comment starts with /B.
        EXPECT_EQ(record.breakpoint, address == 5 ? 1 : 0);
    }
    // Ten keyed instructions and the lone return at 0100.
    EXPECT_EQ(words, 11);
    for (int byte : image.memory.eepromImage()) {
        EXPECT_EQ(byte, -1); // KivoAsm writes no data EEPROM
    }
    ASSERT_EQ(image.labels.size(), 3u);
    EXPECT_EQ(image.labels[0].label, "COUNT");
    EXPECT_EQ(image.labels[0].address, 0x0C);
    // The letters in column 2 of the RAM table come back as numbers: D as 1, H as 2 and B as 3.
    EXPECT_EQ(image.labels[0].radix, 1);
    EXPECT_EQ(image.labels[1].radix, 3);
    EXPECT_EQ(image.labels[2].label, "VALUE");
    EXPECT_EQ(image.labels[2].radix, 2);
    EXPECT_TRUE(image.invalidLabels.empty());
}
