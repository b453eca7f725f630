/*
 * Exercises copy, cut and paste of code rows, and the renaming of labels that are already in use.
 * Each test builds a Program, which joins a fake desktop and a started assembler, keys in some
 * code, then copies a range and pastes it elsewhere. Answers to questions and names for the rename
 * dialog must be queued before the paste, because it asks for them while it runs. Afterwards the
 * tests look at the code rows, the jump table and the recorded messages.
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
    std::vector<std::optional<std::string>> names; // what the rename dialog is given, attempt by attempt
    Program()
    {
        startUp(a);
        // Offers the queued names in turn until accept takes one. An empty optional stands for the
        // close box, and running out of names closes the dialog too, so a test with too few names
        // ends in an abort instead of a hang. The hook keeps this pointer, so a Program must not
        // be copied or moved.
        a.setRenameDialogHook([this](const std::function<bool(const std::string&)>& accept) {
            while (!names.empty()) {
                const std::optional<std::string> name = names.front();
                names.erase(names.begin());
                if (!name) {
                    return std::optional<std::string>(); // closed without a name
                }
                if (accept(*name)) {
                    return name;
                }
            }
            return std::optional<std::string>();
        });
    }
    const std::string& code(int row) const { return a.workspace().code[row][CodeCol]; }
    const std::string& cell(int row, int column) const { return a.workspace().code[row][column]; }
    void boxes(const std::string& first, const std::string& last = "") { a.setAddressBoxes(first, last); }
    void org(int row)
    {
        boxes(FormatFour(row));
        a.orgClick();
    }
    // 0000 Start: nop / 0001 goto Start / 0002 call Far, and Far: return at 0010.
    void startBlock()
    {
        a.workspace().jump.setCell(3, 1, "Far");
        pressAll(a, {"L:Start", "nop", "OK", "goto", "L:Start", "OK", "call", "L:Far", "OK"});
        org(0x10);
        pressAll(a, {"L:Far", "return", "OK"});
    }
    // An empty last address copies the single row at first.
    void copy(const std::string& first, const std::string& last)
    {
        boxes(first, last);
        a.CopyButClick();
    }
    void paste(const std::string& at)
    {
        boxes(at);
        a.PasteButClick();
    }
};

} // namespace

TEST(Paste, RenamesALabelInUseAndKeepsOutsideTargets)
{
    Program p;
    p.startBlock();
    p.copy("0000", "0002");
    // Three refusals and then a good name: empty, a clash with Far despite the different case, a
    // reserved word, and START2.
    p.names = {std::string(""), std::string("far"), std::string("End"), std::string("START2")};
    p.paste("0020");
    const auto& m = p.desktop.messages();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].text, "Label [Start] in Paste Buffer is in use. Rename it?");
    EXPECT_EQ(m[1].text, "Must have label name.");
    EXPECT_EQ(m[2].text, "Label Already Exists");
    EXPECT_EQ(m[3].text, "end is a predefined label and cannot be used"); // an assembler directive
    EXPECT_EQ(p.cell(0x20, LabelCol), "start2");                          // stored in lower case
    EXPECT_EQ(p.cell(0x21, OperandCol), "start2");
    // The goto inside the block follows its own copy of the label: 2800 plus 20.
    EXPECT_EQ(p.code(0x21), "2820");
    EXPECT_EQ(p.code(0x22), "2010"); // the call to Far keeps its target
    // The renamed label takes jump row 4, the next one after Far, while Start keeps its own row
    // and address.
    EXPECT_EQ(p.a.workspace().jump.cell(4, 1), "start2");
    EXPECT_EQ(p.a.workspace().jump.cell(4, 0), "0020");
    EXPECT_EQ(p.a.workspace().jump.cell(1, 0), "0000");
    EXPECT_EQ(p.code(1), "2800");
    EXPECT_EQ(p.a.currentAddress(), 3); // the first free row
}

TEST(Paste, TwoClashingLabelsCannotTakeTheSameName)
{
    Program p;
    p.a.workspace().jump.setCell(3, 1, "Two");
    pressAll(p.a, {"L:Start", "nop", "OK", "L:Two", "nop", "OK"});
    p.copy("0000", "0001");
    // The first name goes to Start. The same name is then refused for Two, although it came into
    // use only during this paste.
    p.names = {std::string("one"), std::string("one"), std::string("two_b")};
    p.paste("0010");
    EXPECT_EQ(p.desktop.messages().back().text, "Label Already Exists");
    EXPECT_EQ(p.cell(0x10, LabelCol), "one");
    EXPECT_EQ(p.cell(0x11, LabelCol), "two_b");
    ASSERT_EQ(p.a.renameList().size(), 2u);
}

TEST(Paste, AbortedPasteLeavesEverything)
{
    Program p;
    p.startBlock();
    p.copy("0000", "0002");
    // Copies taken before the paste, to show that an abort changes neither the tables nor the
    // paste buffer.
    const Workspace before = p.a.workspace();
    const std::vector<std::string> buffer = p.a.pasteBuffer();
    p.names = {std::nullopt}; // the close box
    p.paste("0020");
    EXPECT_EQ(p.desktop.lastMessage(), "Paste aborted.");
    EXPECT_EQ(p.a.workspace().code, before.code);
    EXPECT_EQ(p.a.workspace().jump, before.jump);
    EXPECT_EQ(p.a.pasteBuffer(), buffer);
    // This time the refusal comes one step earlier, at the question, before the dialog opens.
    p.desktop.answerNext(Answer::Cancel); // Cancel on the rename question
    p.paste("0020");
    EXPECT_EQ(p.a.workspace().code, before.code);
}

TEST(Paste, CutThenPasteRebindsTheLabels)
{
    Program p;
    p.startBlock();
    p.org(0x30);
    pressAll(p.a, {"goto", "L:Far", "OK"});
    p.copy("0010", ""); // a single row by Edit1 alone
    p.boxes("0010");
    p.desktop.answerNext(Answer::No); // shift lines up?
    p.a.CutButClick();
    // With Far cut, its callers lose their address digits but keep the number of its jump row, 3.
    // The paste below uses it to fill in the new address.
    EXPECT_EQ(p.code(2), "20XX    ;3;");
    EXPECT_EQ(p.code(0x30), "28XX    ;3;");
    // No names are queued: after the cut the label is no longer in use, so no rename is needed.
    p.paste("0008");
    EXPECT_EQ(p.code(8), "0008");
    EXPECT_EQ(p.a.workspace().jump.cell(3, 0), "0008");
    EXPECT_EQ(p.code(2), "2008");
    EXPECT_EQ(p.code(0x30), "2808");
}

TEST(Paste, IntoABlockMovesItDownAfterTheQuestion)
{
    Program p;
    p.startBlock();
    p.a.workspace().jump.setCell(4, 1, "Tail");
    p.org(3);
    pressAll(p.a, {"L:Tail", "sleep", "OK", "clrw", "OK"});
    p.org(6); // one free row, 0005, before the next block
    pressAll(p.a, {"nop", "OK"});
    p.org(0x11);
    pressAll(p.a, {"clrwdt", "OK"});
    p.org(0x20);
    pressAll(p.a, {"goto", "L:Tail", "OK"});
    p.copy("0010", "0011"); // Far: return, clrwdt
    p.names = {std::string("far2")};
    // The answers are used in the order they are queued, and the move is asked about before the
    // rename.
    p.desktop.answerNext(Answer::Yes); // must be moved down?
    p.desktop.answerNext(Answer::Ok);  // rename?
    p.paste("0001");
    EXPECT_EQ(p.desktop.messages()[0].text, "Code block(s) must be moved down to paste code. Continue?");
    // Two rows go in at 0001, so the first block is pushed down by two. The free row 0005 absorbs
    // one of them, and the nop behind it moves only from 0006 to 0007.
    const std::vector<std::string> mnemonics{"nop", "return", "clrwdt", "goto", "call", "sleep", "clrw", "nop"};
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(p.cell(row, MnemonicCol), mnemonics[row]) << row;
    }
    EXPECT_EQ(p.code(3), "2800");
    // Far itself stayed at 0010, so the moved call keeps its code.
    EXPECT_EQ(p.code(4), "2010");
    EXPECT_EQ(p.cell(5, LabelCol), "Tail");
    EXPECT_EQ(p.a.workspace().jump.cell(4, 0), "0005");
    // Tail went from 0003 to 0005, and even a goto outside the moved blocks has to follow it.
    EXPECT_EQ(p.code(0x20), "2805");
    EXPECT_EQ(p.a.workspace().jump.cell(5, 1), "far2");
    EXPECT_EQ(p.a.workspace().jump.cell(5, 0), "0001");
    EXPECT_EQ(p.a.currentAddress(), 8);
}

TEST(Paste, FreeRowsAndCellsReadingSStayAsCopied)
{
    Program p;
    // A register named S, and a comment of S further down, make cells whose whole text is a single
    // letter. They must come through the paste buffer unchanged.
    p.a.workspace().ram.setCell(17, 1, "S");
    pressAll(p.a, {"clrf", "R:S", "OK"});
    p.org(2);
    pressAll(p.a, {"nop", "#S", "OK"});
    p.copy("0002", "0000"); // exchanged: 0000 to 0002, the free row 0001 inside
    EXPECT_EQ(p.a.panels().edit1, "0000");
    p.paste("0100");
    EXPECT_EQ(p.cell(0x100, OperandCol), "S");
    // The free row inside the range is pasted as a free row, so the nop keeps its distance.
    EXPECT_TRUE(p.code(0x101).empty());
    EXPECT_EQ(p.code(0x102), "0000");
    EXPECT_EQ(p.cell(0x102, CommentCol), "; S");
}

TEST(Paste, RefusalsAndRoom)
{
    Program p;
    p.boxes("0000");
    p.a.PasteButClick();
    EXPECT_EQ(p.desktop.lastMessage(), "Nothing to paste.");
    pressAll(p.a, {"nop", "OK", "nop", "OK"});
    p.copy("0000", "0001");
    // 0400 is one past the last row, 03FF.
    p.paste("0400");
    EXPECT_EQ(p.desktop.lastMessage(), "Address 0400 not found.");
    // Row 5 exists but holds no code, and copying it is refused. The two rows copied earlier stay
    // in the buffer for the last paste.
    p.copy("0005", "");
    EXPECT_EQ(p.desktop.lastMessage(), "Address 0005 not found.");
    // Fills everything except 03FF, which leaves one free row for a buffer of two.
    for (int row = 2; row < 0x3FF; ++row) {
        p.a.workspace().code[row][CodeCol] = "0000";
    }
    p.paste("0010");
    EXPECT_EQ(p.desktop.lastMessage(), "Insufficient room to paste data");
}
