/*
 * Runs the editing commands and the radix calculator on small programs. Many of these consist of
 * lines whose literal equals their own address, so after rows move the literal tells where a line
 * came from. Dialog answers are queued before the command that asks for them, and the address
 * boxes are set before the click that reads them. The checks follow three things that must stay in
 * step: the code rows, the label addresses in the jump table and the jump words pointing at them.
 */
#include "AsmTestSupport.h"
#include "platform/testing/FakeDesktop.h"

using namespace kivoasm;
using namespace kivoasm::testing;
using platform::Answer;
using platform::testing::FakeDesktop;

namespace {

struct Program {
    // Declared before the assembler, so it exists when the assembler is built and outlives it.
    FakeDesktop desktop;
    Assembler a;
    Program() { startUp(a); }
    const Workspace& ws() const { return a.workspace(); }
    const std::string& code(int row) const { return ws().code[row][CodeCol]; }
    // Builds movlw lines with the literal of their own address at rows first..last (from the current address).
    void literals(int first, int last)
    {
        org(first);
        for (int row = first; row <= last; ++row) {
            // The last two hex digits become keypad keys, so row 5 holds 3005.
            pressAll(a, {"movlw", "H", "K:" + FormatFour(row).substr(2), "OK"});
        }
    }
    void org(int row)
    {
        a.setAddressBoxes(FormatFour(row), "");
        a.orgClick();
    }
    // Binds a label without building a line: the name goes into the code row, and name and address
    // into a new jump table row. The default labels fill rows 1 and 2, so the first label added
    // lands in row 3, which the tests read.
    void label(int row, const std::string& name)
    {
        a.workspace().code[row][LabelCol] = name;
        const int jumpRow = a.workspace().jump.lastUsedRow() + 1;
        a.workspace().jump.setCell(jumpRow, 0, FormatFour(row));
        a.workspace().jump.setCell(jumpRow, 1, name);
    }
    void gotoAt(int row, const std::string& target)
    {
        // The target must already be in the jump table, because press looks up its row there.
        org(row);
        pressAll(a, {"goto", "L:" + target, "OK"});
    }
    void boxes(const std::string& first, const std::string& last = "") { a.setAddressBoxes(first, last); }
};

} // namespace

TEST(Delete, ShiftsTheBlockUpAndRecodesMovedLabels)
{
    Program p;
    p.literals(0, 9);
    p.label(8, "Loop");
    p.gotoAt(0x20, "Loop");
    EXPECT_EQ(p.code(0x20), "2808");
    // Rows 3 to 5 go and 6 to 9 move up to 3 to 6, leaving 7 as the first free row. Loop moves
    // from 0008 to 0005, so the goto must turn from 2808 into 2805.
    p.boxes("0003", "0005");
    p.desktop.answerNext(Answer::Yes); // delete?
    p.desktop.answerNext(Answer::Yes); // shift lines up?
    p.a.DelButClick();
    EXPECT_EQ(p.desktop.messages()[0].text, "Delete addresses 0003 to 0005 ?");
    EXPECT_EQ(p.desktop.messages()[1].text, "Shift lines up?");
    EXPECT_EQ(p.desktop.beeps().size(), 1u); // the shift question comes without a beep
    EXPECT_EQ(p.code(3), "3006");
    EXPECT_EQ(p.code(6), "3009");
    EXPECT_TRUE(p.code(7).empty());
    EXPECT_TRUE(p.code(9).empty());
    EXPECT_EQ(p.a.currentAddress(), 7);
    EXPECT_EQ(p.ws().jump.cell(3, 0), "0005");
    EXPECT_EQ(p.code(0x20), "2805");
}

TEST(Delete, AnsweredNoLeavesTheRowsFree)
{
    Program p;
    p.literals(0, 9);
    p.boxes("0005", "0003"); // the boxes are exchanged
    p.desktop.answerNext(Answer::Yes);
    p.desktop.answerNext(Answer::No);
    p.a.DelButClick();
    EXPECT_EQ(p.desktop.messages()[0].text, "Delete addresses 0003 to 0005 ?");
    EXPECT_EQ(p.a.panels().edit1, "0003");
    EXPECT_TRUE(p.code(3).empty() && p.code(5).empty());
    EXPECT_EQ(p.code(6), "3006");
    // With the gap kept, building goes on at its first row.
    EXPECT_EQ(p.a.currentAddress(), 3);
}

TEST(Delete, RefusalsAndASingleAddress)
{
    Program p;
    p.literals(0, 5);
    p.literals(0x10, 0x12);
    p.boxes("0008");
    p.a.DelButClick();
    EXPECT_EQ(p.desktop.lastMessage(), "Address 0008 not found.");
    p.boxes("0002", "0002");
    p.desktop.answerNext(Answer::Yes);
    p.desktop.answerNext(Answer::Yes);
    p.a.DelButClick();
    // Message 0 is still the refusal for 0008, so this question is the second.
    EXPECT_EQ(p.desktop.messages()[1].text, "Delete address 0002 ?");
    EXPECT_EQ(p.code(2), "3003");
    EXPECT_EQ(p.code(4), "3005");
    EXPECT_TRUE(p.code(5).empty());
    EXPECT_EQ(p.code(0x10), "3010"); // a block after a gap does not move
}

TEST(Delete, RemovingALabelledLineUnbindsItsJumps)
{
    Program p;
    p.ws();
    p.a.workspace().jump.setCell(3, 1, "Loop");
    pressAll(p.a, {"nop", "OK", "L:Loop", "nop", "OK", "goto", "L:Loop", "OK", "call", "L:Loop", "OK"});
    EXPECT_EQ(p.code(2), "2801");
    p.boxes("0001");
    p.desktop.answerNext(Answer::Yes);
    p.desktop.answerNext(Answer::No);
    p.a.DelButClick();
    // Losing the label's line puts both jumps back into their unfinished form; 3 is the jump table
    // row of Loop.
    EXPECT_EQ(p.code(2), "28XX    ;3;");
    EXPECT_EQ(p.code(3), "20XX    ;3;");
    EXPECT_EQ(p.ws().jump.cell(3, 0), "");
    pressAll(p.a, {"L:Loop", "clrw", "OK"}); // built again at 0001
    EXPECT_EQ(p.code(2), "2801");
    EXPECT_EQ(p.code(3), "2001");
}

TEST(DelOrg, PullsTheBlockUpToTheCodeBefore)
{
    struct Case {
        std::string address;
        std::string message;
        int blockStart; // where the block that was at 0010 starts afterwards
    };
    // Only 0010 has blank rows directly before it: 5 to F go and the block starts at 5. 0005 is
    // itself blank, 0001 follows code, and 0400 lies past the last row, so those leave the block
    // alone.
    const Case cases[] = {
        {"0010", "", 5},
        {"0005", "No blank memory to delete.", 0x10},
        {"0001", "No blank memory to delete.", 0x10},
        {"0400", "Org address 0400h exceeds processor limit.", 0x10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        Program p;
        p.literals(0, 4);
        p.literals(0x10, 0x12);
        p.label(0x11, "Mid");
        p.gotoAt(0x30, "Mid");
        p.boxes(c.address);
        p.desktop.answerNext(Answer::Yes);
        p.a.BitBtn1Click();
        EXPECT_EQ(p.desktop.lastMessage(), c.message.empty() ? "Delete Org Address 0010 ?" : c.message);
        EXPECT_EQ(p.code(c.blockStart), "3010");
        EXPECT_EQ(p.code(c.blockStart + 2), "3012");
        // Mid sits on the block's second row, so the goto reads 2806 after the move and 2811 where
        // nothing moved.
        EXPECT_EQ(p.code(0x30), FormatFour(0x2800 + c.blockStart + 1));
    }
}

TEST(Insert, PushesTheBlockDownLineByLine)
{
    Program p;
    p.literals(0, 6);
    p.label(5, "Five");
    p.gotoAt(0x20, "Five");
    p.boxes("0002");
    p.a.InsButClick();
    EXPECT_TRUE(p.a.isRed(Caption::Insert));
    // The new line takes row 2, and rows 2 to 6 move down by one. Five goes from 0005 to 0006 and
    // its goto from 2805 to 2806.
    pressAll(p.a, {"nop", "OK"});
    EXPECT_EQ(p.code(2), "0000");
    EXPECT_EQ(p.code(3), "3002");
    EXPECT_EQ(p.code(7), "3006");
    EXPECT_EQ(p.ws().jump.cell(3, 0), "0006");
    EXPECT_EQ(p.code(0x20), "2806");
    EXPECT_EQ(p.a.currentAddress(), 3);
    pressAll(p.a, {"clrw", "OK"});
    EXPECT_EQ(p.code(3), "0100");
    EXPECT_EQ(p.code(8), "3006");
    p.a.InsButClick(); // off: back to the first free row
    EXPECT_FALSE(p.a.isRed(Caption::Insert));
    EXPECT_EQ(p.a.currentAddress(), 9);
}

TEST(Insert, RefusedWhenTheBlockReachesTheEnd)
{
    Program p;
    for (int row = 0; row < kCodeRows; ++row) {
        p.a.workspace().code[row][CodeCol] = "0000";
    }
    // One free row at the very end leaves room for exactly one insertion; the second finds none
    // and insert mode goes off.
    p.a.workspace().code[0x3FF][CodeCol].clear();
    p.boxes("0400");
    p.a.InsButClick();
    EXPECT_EQ(p.desktop.lastMessage(), "Address 0400 not found.");
    p.boxes("0002");
    p.a.InsButClick();
    pressAll(p.a, {"clrw", "OK"}); // 03FF is free: accepted
    EXPECT_EQ(p.code(2), "0100");
    EXPECT_EQ(p.code(0x3FF), "0000");
    pressAll(p.a, {"clrw", "OK"});
    EXPECT_EQ(p.desktop.lastMessage(), "Insufficient address space for code insertion.");
    EXPECT_FALSE(p.a.isRed(Caption::Insert));
    EXPECT_EQ(p.a.currentAddress(), 1024);
}

TEST(Edit, ReplacesTheLineAndKeepsLabelsBound)
{
    Program p;
    p.a.workspace().jump.setCell(3, 1, "Loop");
    p.a.workspace().jump.setCell(4, 1, "Other");
    // Row 1 carries Loop and row 2 jumps to it, so the word in row 2 shows whether an edit of row
    // 1 kept the label bound.
    pressAll(p.a, {"nop", "OK", "L:Loop", "nop", "#old", "OK", "goto", "L:Loop", "OK"});
    p.boxes("0001");
    p.a.EdButClick();
    EXPECT_TRUE(p.a.isRed(Caption::Edit));
    EXPECT_EQ(p.a.panels().address, "0001");
    pressAll(p.a, {"L:Loop", "clrw", "OK"}); // its own label may be chosen again
    EXPECT_TRUE(p.desktop.messages().empty()) << p.desktop.lastMessage();
    EXPECT_EQ(p.code(1), "0100");
    EXPECT_EQ(p.ws().code[1][CommentCol], ""); // emptied in Edit mode
    EXPECT_EQ(p.code(2), "2801");
    EXPECT_EQ(p.a.currentAddress(), 3);
    EXPECT_FALSE(p.a.isRed(Caption::Edit));

    // The boxes still hold 0001, so the same row is edited again.
    p.a.EdButClick();
    pressAll(p.a, {"L:Other", "nop", "OK"}); // another label: Loop is unbound, Other bound
    EXPECT_EQ(p.code(2), "28XX    ;3;");
    EXPECT_EQ(p.ws().jump.cell(4, 0), "0001");

    p.a.EdButClick();
    pressAll(p.a, {"sleep", "OK"}); // no label chosen again: the line loses it
    EXPECT_EQ(p.ws().code[1][LabelCol], "");
    EXPECT_EQ(p.ws().jump.cell(4, 0), "");

    p.boxes("0005");
    p.a.EdButClick();
    EXPECT_EQ(p.desktop.lastMessage(), "Nothing to edit.");
}

TEST(Edit, ClearLeavesTheRowUnchanged)
{
    Program p;
    pressAll(p.a, {"nop", "OK", "nop", "OK"});
    p.boxes("0000");
    p.a.EdButClick();
    // Left unfinished: OK is not pressed, so row 0 must keep its nop.
    pressAll(p.a, {"movlw", "D", "K:9"});
    p.a.ClearButClick();
    EXPECT_EQ(p.code(0), "0000");
    EXPECT_EQ(p.a.currentAddress(), 2);
    EXPECT_FALSE(p.a.isRed(Caption::Edit));
    p.a.saveClick(); // Save works again (no dialog answered: cancelled)
    EXPECT_EQ(p.desktop.fileDialogs().size(), 1u);
}

TEST(Org, MovesTheConstructionAddressOnly)
{
    Program p;
    p.literals(0, 2);
    struct Case {
        std::string address;
        std::string message;
        int current;
    };
    // Rows 0 to 2 hold code and building stands at 3. A refused address leaves it there; 0400 is
    // one past the last row, 03FF.
    const Case cases[] = {
        {"0400", "Org address 0400h exceeds processor limit.", 3},
        {"0001", "Attempting to overwrite existing code.", 3},
        {"0100", "", 0x100},
    };
    for (const Case& c : cases) {
        // Drops the recorded messages, so the accepted case can expect an empty last message.
        p.desktop.clear();
        p.boxes(c.address);
        p.a.orgClick();
        EXPECT_EQ(p.desktop.lastMessage(), c.message);
        EXPECT_EQ(p.a.currentAddress(), c.current);
    }
}

TEST(New, AsksThenStartsAfresh)
{
    Program p;
    // An occupied row 1 makes OK on row 0 switch the overwrite guard on, so New has a guard to
    // clear.
    p.a.workspace().code[1][CodeCol] = "0000";
    pressAll(p.a, {"L:Start", "nop", "OK"});
    EXPECT_TRUE(p.a.overwriteGuard());
    p.desktop.answerNext(Answer::Cancel);
    p.a.NewButClick();
    EXPECT_EQ(p.desktop.lastMessage(), "Clear File [ Untitled ] Contents?");
    EXPECT_EQ(p.desktop.beeps().size(), 1u); // like every question of the editing commands but "Shift lines up?"
    EXPECT_EQ(p.code(0), "0000");
    p.desktop.answerNext(Answer::Ok);
    p.a.NewButClick();
    EXPECT_TRUE(p.code(0).empty() && p.code(1).empty());
    EXPECT_EQ(p.ws().jump.cell(1, 0), "");
    EXPECT_FALSE(p.a.overwriteGuard());
    EXPECT_FALSE(p.a.anyChange());
    pressAll(p.a, {"clrw", "OK"});
    EXPECT_EQ(p.code(0), "0100");
}

TEST(Find, IgnoresCaseContinuesAndWraps)
{
    Program p;
    // One answer per opening of the dialog, and asked counts the openings. A third opening would
    // read past the end, so a longer test needs more answers.
    std::vector<std::optional<std::string>> answers{std::string("porta"), std::string("nothing")};
    int asked = 0;
    p.a.setFindDialogHook([&]() { return answers[asked++]; });
    // PORTA stands in rows 0 and 2 in upper case while the search text is lower case; the nop
    // between them must be skipped.
    pressAll(p.a, {"clrf", "R:PORTA", "OK", "nop", "OK", "movwf", "R:PORTA", "OK"});
    p.a.FindButClick();
    EXPECT_TRUE(p.a.findActive());
    EXPECT_EQ(p.a.gridSelectionRow(), 0);
    EXPECT_TRUE(p.a.gridSelectionCoversLine());
    p.a.FindButClick(); // continues without the dialog
    EXPECT_EQ(p.a.gridSelectionRow(), 2);
    p.a.FindButClick(); // wraps to row 0
    EXPECT_EQ(p.a.gridSelectionRow(), 0);
    EXPECT_EQ(asked, 1);
    pressAll(p.a, {"nop", "OK"}); // a command that ends find mode
    EXPECT_FALSE(p.a.findActive());
    p.a.FindButClick();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(p.desktop.lastMessage(), "NOTHING not found!");
    EXPECT_FALSE(p.a.findActive());
}

TEST(Calculator, ConvertsBetweenRadixes)
{
    struct Case {
        std::vector<std::string> steps; // keypad and radix presses with the calculator on
        std::string shown;
    };
    // Converting 999 cuts it to 255, hence FF, while pressing D on a decimal number leaves 999 as
    // it is. Decimal takes three digits, so the 4 of 1234 is dropped.
    const Case cases[] = {
        {{"D", "K:255", "H"}, "FF"},
        {{"D", "K:255", "H", "B"}, "11111111"},
        {{"D", "K:255", "H", "B", "D"}, "255"},
        {{"D", "K:999", "H"}, "FF"},
        {{"D", "K:999", "D"}, "999"},
        {{"B", "K:101", "D"}, "5"},
        {{"H", "K:A", "D"}, "10"},
        {{"D", "K:12", "H", "K:3"}, "3"}, // after a conversion the next key starts a new
                                          // number
        {{"D", "K:1234"}, "123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.steps));
        Program p;
        p.a.ConvSBClick();
        EXPECT_EQ(p.a.panels().calc, "0");
        EXPECT_EQ(p.a.panels().expect, "Radix Calculator Active");
        pressAll(p.a, c.steps);
        EXPECT_EQ(p.a.panels().calc, c.shown);
        // The same keypad and radix buttons also build literals, so row 0 is checked to have
        // stayed empty.
        EXPECT_TRUE(p.a.workspace().code[0][CodeCol].empty());
    }
    Program p;
    press(p.a, "movlw");
    p.a.ConvSBClick(); // refused while a line is built
    EXPECT_FALSE(p.a.calculatorOn());
    p.a.ClearButClick();
    p.a.ConvSBClick();
    EXPECT_TRUE(p.a.calculatorOn());
    pressAll(p.a, {"nop", "OK"}); // a command that ends find mode switches it off
    EXPECT_FALSE(p.a.calculatorOn());
    EXPECT_EQ(p.a.panels().calc, "");
}
