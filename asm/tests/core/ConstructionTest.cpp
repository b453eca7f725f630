/*
 * Builds program lines through the construction row, as a user would by pressing buttons, and
 * checks the code words, texts and highlights that result. A test starts the assembler with its
 * default tables, plays steps through press or pressAll, then reads the workspace and the panels.
 * The fake desktop records messages, so a refusal is checked by its text and an accepted line by
 * the absence of one. The order of steps matters, since an input counts only while its caption is
 * red.
 */
#include "AsmTestSupport.h"
#include "platform/testing/FakeDesktop.h"

using namespace kivoasm;
using namespace kivoasm::testing;
using platform::testing::FakeDesktop;

namespace {

// The steps use the notation of press(). A case that gives no comment expects an empty comment
// cell.
struct LineCase {
    std::vector<std::string> steps;
    std::string code;
    std::string mnemonic;
    std::string operand;
    std::string comment = {};
};

} // namespace

TEST(Construction, EachOperandKindGivesItsCodeWordAndRow)
{
    // The words can be worked out by hand: addwf is 0700, register 0C is added and destination f
    // adds 80, giving 078C. File instructions take only the low seven bits of an address, so TRISA
    // at 85 enters bsf as 05, with bit 3 as 0180: 1585. movlw takes all eight bits and gives 3085.
    // Decimal 300 is cut to 255.
    const LineCase cases[] = {
        {{"addwf", "R:0C", "F", "OK"}, "078C", "addwf", "0x0C"},
        {{"addwf", "R:0C", "W", "OK"}, "070C", "addwf", "0x0C, w"},
        {{"decfsz", "R:STATUS", "W", "#count down", "OK"}, "0B03", "decfsz", "STATUS, w", "; count down"},
        {{"clrf", "R:PORTB", "OK"}, "0186", "clrf", "PORTB"},
        {{"movwf", "R:TRISA", "OK"}, "0085", "movwf", "TRISA"},
        {{"bsf", "R:TRISA", "K:3", "OK"}, "1585", "bsf", "TRISA,3"},
        {{"bsf", "R:TRISA", "C:rb3", "OK"}, "1585", "bsf", "TRISA,rb3"},
        {{"bcf", "R:STATUS", "C:rp0", "OK"}, "1283", "bcf", "STATUS,rp0"},
        {{"btfss", "R:INTCON", "K:7", "OK"}, "1F8B", "btfss", "INTCON,7"},
        {{"movlw", "R:TRISA", "OK"}, "3085", "movlw", "TRISA"},
        {{"movlw", "C:gie", "OK"}, "3007", "movlw", "gie"},
        {{"movlw", "D", "K:300", "OK"}, "30FF", "movlw", "d'255'"},
        {{"addlw", "D", "K:007", "OK"}, "3E07", "addlw", "d'7'"},
        {{"andlw", "B", "K:101", "OK"}, "3905", "andlw", "b'00000101'"},
        {{"iorlw", "H", "K:A", "OK"}, "380A", "iorlw", "0x0A"},
        {{"xorlw", "H", "K:C8", "OK"}, "3AC8", "xorlw", "0xC8"},
        {{"retlw", "A", "A:A", "OK"}, "3441", "retlw", "'A'"},
        {{"sublw", "B", "K:11111111", "OK"}, "3CFF", "sublw", "b'11111111'"},
        {{"nop", "OK"}, "0000", "nop", ""},
        {{"clrw", "OK"}, "0100", "clrw", ""},
        {{"clrwdt", "OK"}, "0064", "clrwdt", ""},
        {{"retfie", "OK"}, "0009", "retfie", ""},
        {{"return", "OK"}, "0008", "return", ""},
        {{"sleep", "OK"}, "0063", "sleep", ""},
        {{"#erased by the button", "nop", "OK"}, "0000", "nop", ""},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.steps));
        // A fresh desktop and assembler per case keep the line in row 0 and stop messages of one
        // case from reaching the next.
        FakeDesktop desktop;
        Assembler a;
        startUp(a);
        pressAll(a, c.steps);
        const CodeRow& row = a.workspace().code[0];
        EXPECT_EQ(row[CodeCol], c.code);
        EXPECT_EQ(row[MnemonicCol], c.mnemonic);
        EXPECT_EQ(row[OperandCol], c.operand);
        EXPECT_EQ(row[CommentCol], c.comment);
        EXPECT_EQ(a.currentAddress(), 1);
        EXPECT_TRUE(desktop.messages().empty()) << desktop.lastMessage();
        EXPECT_EQ(a.panels().expect, "Expecting Label or Command");
    }
}

TEST(Construction, CodePanelFollowsEachStep)
{
    FakeDesktop desktop;
    Assembler a;
    startUp(a);
    press(a, "addwf");
    EXPECT_EQ(a.panels().code, "0700");
    EXPECT_EQ(a.panels().expect, "Expecting RAM address");
    EXPECT_TRUE(a.isRed(Caption::RamList));
    EXPECT_FALSE(a.isRed(Caption::Command));
    press(a, "R:0C");
    EXPECT_EQ(a.panels().code, "070C");
    EXPECT_EQ(a.panels().expect, "Expecting Destination");
    EXPECT_TRUE(a.isRed(Caption::ToF));
    press(a, "F");
    EXPECT_EQ(a.panels().code, "078C");
    EXPECT_EQ(a.panels().destination, ", f");
    EXPECT_TRUE(a.isRed(Caption::Ok));
    EXPECT_FALSE(a.isRed(Caption::ToW));
    press(a, "W"); // no longer expected
    EXPECT_EQ(a.panels().code, "078C");
}

TEST(Construction, InputsThatAreNotRedAreIgnored)
{
    FakeDesktop desktop;
    Assembler a;
    startUp(a);
    // The idle assembler expects a label or an instruction, so none of these inputs may change the
    // address or the operand.
    pressAll(a, {"OK", "F", "K:5", "D", "R:0C", "C:gie"});
    EXPECT_EQ(a.currentAddress(), 0);
    EXPECT_EQ(a.panels().operand, "");
    pressAll(a, {"movlw", "addwf"}); // a second instruction button is ignored
    EXPECT_EQ(a.panels().command, "movlw");
    pressAll(a, {"D", "K:12", "H"}); // radix buttons are black after the first
    EXPECT_EQ(a.panels().expect, "Expecting Data, OK or Comment");
    pressAll(a, {"K:3", "K:4"}); // the fourth decimal digit is refused: the keys went black
    EXPECT_EQ(a.panels().operand, "123");
    press(a, "OK");
    // 123 is 7B in hexadecimal, so a radix change or fourth digit that slipped through would show
    // here.
    EXPECT_EQ(a.workspace().code[0][CodeCol], "307B");
}

// A jump to a label without an address is stored unfinished and completed when a line with that
// label is accepted.
TEST(Construction, ForwardJumpsAreFixedUpWhenTheLabelIsPlaced)
{
    FakeDesktop desktop;
    Assembler a;
    startUp(a);
    addJumpLabel(a, 5, "Later");
    pressAll(a, {"nop", "OK", "nop", "OK", "nop", "OK"});
    pressAll(a, {"goto", "L:Later"});
    EXPECT_EQ(a.panels().code, "28XX");
    press(a, "OK");
    pressAll(a, {"call", "L:Later", "OK"});
    // XX holds the place of the unknown address, and the 5 between semicolons is the row of Later
    // in the jump table.
    EXPECT_EQ(a.workspace().code[3][CodeCol], "28XX    ;5;");
    EXPECT_EQ(a.workspace().code[3][OperandCol], "Later");
    EXPECT_EQ(a.workspace().code[4][CodeCol], "20XX    ;5;");
    while (a.currentAddress() < 0x10) {
        pressAll(a, {"nop", "OK"});
    }
    pressAll(a, {"L:Later", "return", "OK"});
    EXPECT_EQ(a.workspace().jump.cell(5, 0), "0010");
    EXPECT_EQ(a.workspace().code[3][CodeCol], "2810");
    EXPECT_EQ(a.workspace().code[4][CodeCol], "2010");
    EXPECT_EQ(a.workspace().code[0x10][LabelCol], "Later");
    // A later jump to the placed label resolves at once.
    pressAll(a, {"goto", "L:Later", "OK"});
    EXPECT_EQ(a.workspace().code[0x11][CodeCol], "2810");
}

TEST(Construction, JumpToTheLinesOwnLabelAndToALabelOfAnotherLine)
{
    FakeDesktop desktop;
    Assembler a;
    startUp(a);
    pressAll(a, {"nop", "OK", "nop", "OK"});
    pressAll(a, {"L:Start", "goto", "L:Start", "OK"});
    // The label gets its address from the very line that jumps to it, so the goto in row 2 must
    // come out as 2802 and not stay unfinished.
    EXPECT_EQ(a.workspace().code[2][CodeCol], "2802");
    EXPECT_EQ(a.workspace().jump.cell(1, 0), "0002");
    pressAll(a, {"L:IRQVector", "call", "L:Start", "OK"});
    EXPECT_EQ(a.workspace().code[3][CodeCol], "2002");
    EXPECT_EQ(a.workspace().code[3][LabelCol], "IRQVector");
    EXPECT_EQ(a.workspace().jump.cell(2, 0), "0003");
}

TEST(Construction, APlacedLabelIsRefusedAndAFreeOneThenTaken)
{
    FakeDesktop desktop;
    Assembler a;
    startUp(a);
    addJumpLabel(a, 3, "Loop");
    pressAll(a, {"L:Start", "nop", "OK"});
    // Start already has address 0000 from the line before, so a second line may not take it. The
    // assembler stays idle and Loop can follow.
    press(a, "L:Start");
    EXPECT_EQ(desktop.lastMessage(), "Label Address is already defined.");
    EXPECT_EQ(desktop.messages().back().type, platform::MessageType::Error);
    EXPECT_TRUE(a.isRed(Caption::Label));
    pressAll(a, {"L:Loop", "nop", "OK"});
    EXPECT_EQ(a.workspace().jump.cell(1, 0), "0000");
    EXPECT_EQ(a.workspace().jump.cell(3, 0), "0001");
    EXPECT_EQ(a.workspace().code[1][LabelCol], "Loop");
}

TEST(Construction, BitNumberFromAConstantOverSevenIsRefused)
{
    FakeDesktop desktop;
    Assembler a;
    startUp(a);
    // The default constants fill rows 1 to 40, so 41 is the first free row. The value 8 is one
    // over the highest bit number.
    a.workspace().constants.setCell(41, 0, "8");
    a.workspace().constants.setCell(41, 1, "eight");
    pressAll(a, {"bsf", "R:PORTB", "C:eight"});
    EXPECT_EQ(desktop.lastMessage(), "Data Value Exceeds 7");
    EXPECT_EQ(a.panels().operand, "PORTB,");
    EXPECT_FALSE(a.isRed(Caption::Ok));
    pressAll(a, {"K:8", "K:7", "OK"}); // only keys 0 to 7 are offered
    // bsf is 1400, bit 7 adds 0380 and PORTB adds 06.
    EXPECT_EQ(a.workspace().code[0][CodeCol], "1786");
    EXPECT_EQ(a.workspace().code[0][OperandCol], "PORTB,7");
}

TEST(Construction, EmptyKeypadLiteralIsRefusedInPlace)
{
    for (const char* radix : {"D", "B", "H", "A"}) {
        SCOPED_TRACE(radix);
        FakeDesktop desktop;
        Assembler a;
        startUp(a);
        // The constant alone would complete the operand; the radix button then starts a literal
        // without digits, and OK must not accept that.
        pressAll(a, {"movlw", "C:gie", radix, "OK"});
        EXPECT_TRUE(desktop.messages().empty()) << desktop.lastMessage();
        EXPECT_EQ(a.currentAddress(), 0);
        EXPECT_TRUE(a.workspace().code[0][CodeCol].empty());
        EXPECT_FALSE(a.isRed(Caption::Label)); // still under construction
        EXPECT_NE(a.panels().expect.find("Expecting"), std::string::npos);
        // The A radix takes a typed character, the others a keypad key; 1 is a digit in all three.
        pressAll(a, {radix == std::string("A") ? "A:z" : "K:1", "OK"});
        EXPECT_EQ(a.workspace().code[0][CodeCol].size(), 4u);
        EXPECT_EQ(a.currentAddress(), 1);
    }
}

TEST(Construction, ProgramMemoryEndsAt03FF)
{
    FakeDesktop desktop;
    Assembler a;
    startUp(a);
    // 1024 lines fill 0000 to 03FF. The address then stands at 0400, one past the end, without a
    // message; the refusal comes with the next line.
    for (int i = 0; i < 1024; ++i) {
        pressAll(a, {"nop", "OK"});
    }
    EXPECT_EQ(a.panels().address, "0400");
    EXPECT_TRUE(desktop.messages().empty());
    pressAll(a, {"clrw", "OK"});
    EXPECT_EQ(desktop.lastMessage(), "Address 0400h exceeds processor limit.");
    EXPECT_EQ(desktop.messages().back().type, platform::MessageType::Warning);
    EXPECT_EQ(a.workspace().code[1023][CodeCol], "0000");
    EXPECT_EQ(a.currentAddress(), 1024);
}

TEST(Construction, AdvancingOntoCodeGuardsAgainstOverwriting)
{
    FakeDesktop desktop;
    Assembler a;
    startUp(a);
    // Written straight into the grid, so that row 1 is occupied when OK moves on from row 0.
    a.workspace().code[1][CodeCol] = "0000";
    pressAll(a, {"nop", "OK"});
    EXPECT_TRUE(a.overwriteGuard());
    press(a, "clrw");
    EXPECT_EQ(desktop.lastMessage(), "Attempting to overwrite code.");
    EXPECT_EQ(a.panels().command, "");
}

TEST(Construction, IdleStateAfterStartUp)
{
    Assembler a;
    startUp(a);
    EXPECT_TRUE(a.isRed(Caption::Label));
    EXPECT_TRUE(a.isRed(Caption::Command));
    EXPECT_TRUE(a.isRed(Caption::JumpTable));
    // With the three Ed captions black, no table is in edit mode.
    for (Caption c : {Caption::Operand, Caption::RamList, Caption::Constants, Caption::Ok, Caption::ToF, Caption::ToW,
                      Caption::EdJump, Caption::EdRam, Caption::EdCon}) {
        EXPECT_EQ(a.colour(c), Colour::Black);
    }
    EXPECT_EQ(a.colour(Caption::RamOpen), Colour::Maroon);
    EXPECT_EQ(a.panels().construct, " 00 0000 0000 0000");
    EXPECT_EQ(a.panels().address, "0000");
    EXPECT_EQ(a.panels().expect, "Expecting Label or Command");
}
