/*
 * Checks how edits in the jump, RAM and constant tables are verified and carried through to the
 * code grid. EntryDriver plays the user at the entry dialog: it selects a row, presses the table's
 * E button and releases the mouse on the grid, and its hook then returns the prepared answer.
 * Program joins a fresh Assembler, a FakeDesktop that records messages and beeps, and such a
 * driver. The tests then compare table cells, operand texts and code words, since a rename has to
 * change the operands while a new value has to change the code words.
 */
#include "AsmTestSupport.h"
#include "platform/testing/FakeDesktop.h"

using namespace kivoasm;
using namespace kivoasm::testing;
using platform::MessageType;
using platform::testing::FakeDesktop;

namespace {

// Drives the E button of a table and one row of it through the entry dialog, as the window does.
class EntryDriver {
public:
    // The hook captures this, so the driver must stay at its address and live for as long as the
    // Assembler may open the dialog.
    explicit EntryDriver(Assembler& a) : m_a(a)
    {
        a.setEntryDialogHook([this](const EntryFields& shown) -> std::optional<EntryFields> {
            m_shown = shown;
            // Without an answer the hook returns nullopt, which acts as Cancel. The fields shown
            // were stored before this, so a test can look at the dialog without changing anything.
            if (!m_answer) {
                return std::nullopt;
            }
            // Starts from the fields shown, so data and watch keep their values unless the test
            // gives new ones. The label is always overwritten, so a test that changes only a value
            // must repeat the label, as in Typed{"rp0", "6"}.
            EntryFields typed = shown;
            typed.label = m_answer->label;
            if (m_answer->data) {
                typed.data = *m_answer->data;
            }
            if (m_answer->watch) {
                typed.watch = m_answer->watch;
            }
            return typed;
        });
    }

    // An empty label means the user cleared the field. Data of nullopt leaves the field alone,
    // while an empty string clears it. A watch of 0 leaves the letter alone, and a space removes
    // it.
    struct Typed {
        std::string label;
        std::optional<std::string> data = {};
        char watch = 0;
    };

    void edit(TableId table, int row, std::optional<Typed> answer)
    {
        // Stored first, because the dialog opens inside the mouse handler called below and takes
        // its answer from here.
        m_answer = std::move(answer);
        m_a.selectCell(table, row, 1);
        m_a.edButtonClick(table);
        switch (table) {
        case TableId::Jump:
            m_a.JumpGridMouseUp();
            break;
        case TableId::Ram:
            m_a.RamGridMouseUp();
            break;
        default:
            m_a.ConstantGridMouseUp();
            break;
        }
    }

    const EntryFields& shown() const { return m_shown; }

private:
    Assembler& m_a;
    std::optional<Typed> m_answer;
    // Holds the fields of the last dialog that opened. If an edit opens none, the values of the
    // one before remain.
    EntryFields m_shown;
};

// The member order matters: entry is built from a, so it has to be declared after it, and the
// desktop is there before the Assembler that talks to it. A copy of a Program would have a driver
// still bound to the first one's Assembler.
struct Program {
    FakeDesktop desktop;
    Assembler a;
    EntryDriver entry{a};
    Program() { startUp(a); }
    int ramRow(const std::string& label) { return rowOfLabel(a.workspace().ram, label); }
    int constantRow(const std::string& label) { return rowOfLabel(a.workspace().constants, label); }
};

} // namespace

TEST(EntryDialog, ChecksRefuseWithTheirMessages)
{
    struct Case {
        TableId table;
        int row;
        std::string label;
        std::optional<std::string> data;
        std::string message;
        MessageType type = MessageType::Error;
    };
    // Rows 3 and 41 are the first free rows of the jump and constant tables, and row 20 is RAM
    // address 0F. A name is compared with the labels of all three tables regardless of case, so
    // portb is refused as a jump label. Predefined names are repeated in capitals and shown as
    // information, invalid ones as typed and shown as errors.
    const Case cases[] = {
        {TableId::Constants, 41, "newone", "", "No data value entered."},
        {TableId::Constants, 41, "", "5", "No constant label entered."},
        {TableId::Constants, 41, "newone", "300", "Data value exceeds 255."},
        {TableId::Jump, 3, "label", {}, "Label Already Exists"},
        {TableId::Jump, 3, "LaBeL", {}, "Label Already Exists"},
        {TableId::Jump, 3, "portb", {}, "Label Already Exists"},        // a RAM label
        {TableId::Ram, 20, "GIE", {}, "Label Already Exists"},          // a constant label
        {TableId::Constants, 41, "start", "1", "Label Already Exists"}, // a jump label
        {TableId::Jump, 3, "movlw", {}, "MOVLW is a predefined label and cannot be used", MessageType::Information},
        {TableId::Ram, 20, "w", {}, "W is a predefined label and cannot be used", MessageType::Information},
        // The assembler's directives and operators, which would cut the .asm short or fail in gpasm.
        {TableId::Jump, 3, "end", {}, "END is a predefined label and cannot be used", MessageType::Information},
        {TableId::Jump, 3, "Org", {}, "ORG is a predefined label and cannot be used", MessageType::Information},
        {TableId::Ram, 20, "equ", {}, "EQU is a predefined label and cannot be used", MessageType::Information},
        {TableId::Ram, 20, "title", {}, "TITLE is a predefined label and cannot be used", MessageType::Information},
        {TableId::Constants, 41, "list", "1", "LIST is a predefined label and cannot be used",
         MessageType::Information},
        {TableId::Constants, 41, "high", "1", "HIGH is a predefined label and cannot be used",
         MessageType::Information},
        {TableId::Jump, 3, "low", {}, "LOW is a predefined label and cannot be used", MessageType::Information},
        {TableId::Jump, 3, "cblock", {}, "CBLOCK is a predefined label and cannot be used", MessageType::Information},
        {TableId::Jump,
         3,
         "my label",
         {},
         "my label is not a valid label. Use letters, digits and _ only, and do not "
         "begin with a digit."},
        {TableId::Ram,
         20,
         "9lives",
         {},
         "9lives is not a valid label. Use letters, digits and _ only, and do not "
         "begin with a digit."},
        {TableId::Constants, 41, "a-b", "1",
         "a-b is not a valid label. Use letters, digits and _ only, and do not "
         "begin with a digit."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label + " / " + c.message);
        // A new Program for each case, so that exactly one message and one beep belong to this
        // refusal.
        Program p;
        const Workspace before = p.a.workspace();
        p.entry.edit(c.table, c.row, EntryDriver::Typed{c.label, c.data});
        ASSERT_EQ(p.desktop.messages().size(), 1u);
        EXPECT_EQ(p.desktop.lastMessage(), c.message);
        EXPECT_EQ(p.desktop.messages()[0].type, c.type);
        EXPECT_EQ(p.desktop.beeps().size(), 1u);
        // Compares the whole tables, which also catches a refused entry that was stored in some
        // other row.
        EXPECT_TRUE(p.a.workspace().jump == before.jump && p.a.workspace().ram == before.ram &&
                    p.a.workspace().constants == before.constants);
    }
}

TEST(EntryDialog, OpensOnTheSelectedRowWithTheTablesFields)
{
    Program p;
    // Written straight into the table so that the dialog has a watch letter to show; the cell
    // holds text and the dialog field a single character.
    p.a.workspace().ram.setCell(p.ramRow("PORTB"), 2, "B");
    p.entry.edit(TableId::Ram, p.ramRow("PORTB"), std::nullopt);
    EXPECT_EQ(p.entry.shown().caption, "RAM LIST");
    EXPECT_EQ(p.entry.shown().dataCaption, "Address");
    EXPECT_EQ(p.entry.shown().data, "06");
    EXPECT_EQ(p.entry.shown().label, "PORTB");
    // A RAM address is fixed and only its label and watch letter can be edited. A constant is the
    // opposite case: its value is open and there is no watch letter.
    EXPECT_FALSE(p.entry.shown().dataEnabled);
    EXPECT_TRUE(p.entry.shown().watchEnabled);
    EXPECT_EQ(p.entry.shown().watch, 'B');
    p.entry.edit(TableId::Constants, p.constantRow("gie"), std::nullopt);
    EXPECT_EQ(p.entry.shown().caption, "CONSTANTS");
    EXPECT_EQ(p.entry.shown().dataCaption, "Value");
    EXPECT_EQ(p.entry.shown().data, "7");
    EXPECT_TRUE(p.entry.shown().dataEnabled);
    EXPECT_FALSE(p.entry.shown().watchEnabled);
    p.entry.edit(TableId::Jump, 1, std::nullopt);
    EXPECT_EQ(p.entry.shown().caption, "JUMP DATA");
    EXPECT_EQ(p.entry.shown().label, "Start");
    // Cancel changed nothing and gave the jump table its highlight back.
    EXPECT_FALSE(p.a.jumpTableChanged());
    EXPECT_TRUE(p.a.isRed(Caption::JumpTable));
    EXPECT_EQ(p.a.colour(Caption::EdJump), Colour::Black);
}

TEST(EntryDialog, EButtonIsIgnoredWhileALineIsBuilt)
{
    Program p;
    press(p.a, "movlw");
    p.a.selectCell(TableId::Constants, 1, 1);
    p.a.edButtonClick(TableId::Constants);
    // The caption would turn red if the button had taken effect, so black means the press was
    // ignored.
    EXPECT_EQ(p.a.colour(Caption::EdCon), Colour::Black);
}

TEST(EntryDialog, PasteBufferQuestionGuardsTheEButton)
{
    Program p;
    // Any entry in the buffer is enough to raise the question. No leaves both the buffer and the
    // button as they were; Yes empties the buffer and turns the button on.
    p.a.pasteBuffer().push_back("line");
    p.desktop.answerNext(platform::Answer::No);
    p.a.edButtonClick(TableId::Jump);
    EXPECT_EQ(p.desktop.lastMessage(), "Changing values will clear Paste buffer. Continue?");
    EXPECT_EQ(p.a.colour(Caption::EdJump), Colour::Black);
    EXPECT_FALSE(p.a.pasteBuffer().empty());
    p.desktop.answerNext(platform::Answer::Yes);
    p.a.edButtonClick(TableId::Jump);
    EXPECT_TRUE(p.a.isRed(Caption::EdJump));
    EXPECT_FALSE(p.a.isRed(Caption::JumpTable));
    EXPECT_TRUE(p.a.pasteBuffer().empty());
    // Switching to another table's E button gives the jump table its highlight back.
    p.a.edButtonClick(TableId::Ram);
    EXPECT_TRUE(p.a.isRed(Caption::JumpTable));
    EXPECT_TRUE(p.a.isRed(Caption::EdRam));
}

TEST(JumpLabels, AddRenameAndDelete)
{
    Program p;
    p.entry.edit(TableId::Jump, 3, EntryDriver::Typed{"Loop"});
    EXPECT_EQ(p.a.workspace().jump.cell(3, 1), "Loop");
    EXPECT_TRUE(p.a.jumpTableChanged());
    // Gives row 0 the label Loop, row 1 a goto to it and row 2 a goto to IRQVector. Loop is thus
    // used both as a line label and as an operand, IRQVector only as an operand.
    pressAll(p.a, {"L:Loop", "nop", "OK", "goto", "L:Loop", "OK", "goto", "L:IRQVector", "OK"});

    p.entry.edit(TableId::Jump, 3, EntryDriver::Typed{"Again"});
    EXPECT_EQ(p.a.workspace().jump.cell(3, 1), "Again");
    EXPECT_EQ(p.a.workspace().code[0][LabelCol], "Again");
    EXPECT_EQ(p.a.workspace().code[1][OperandCol], "Again");

    // Either kind of use blocks deletion: Again still labels row 0, and IRQVector below is named
    // by the goto in row 2 although no line carries it.
    p.entry.edit(TableId::Jump, 3, EntryDriver::Typed{""}); // labels a line
    EXPECT_EQ(p.desktop.lastMessage(), "Cannot delete a used label.");
    EXPECT_EQ(p.a.workspace().jump.cell(3, 1), "Again");
    p.entry.edit(TableId::Jump, 2, EntryDriver::Typed{""}); // named by a goto, no address
    EXPECT_EQ(p.desktop.lastMessage(), "Cannot delete a used label.");
    EXPECT_EQ(p.a.workspace().jump.cell(2, 1), "IRQVector");

    // Start is used nowhere, so clearing it must go through without a message. The count is taken
    // first because the two refusals above have already left theirs.
    const auto shown = p.desktop.messages().size();
    p.entry.edit(TableId::Jump, 1, EntryDriver::Typed{""}); // Start: unused
    EXPECT_EQ(p.desktop.messages().size(), shown);
    EXPECT_EQ(p.a.workspace().jump.cell(1, 1), "");
}

TEST(JumpLabels, ChangingOnlyTheCaseRenamesTheOperands)
{
    Program p;
    p.entry.edit(TableId::Jump, 3, EntryDriver::Typed{"count"});
    pressAll(p.a, {"goto", "L:count", "OK"});
    // Labels are compared without regard to case, so the row's own old name must not count as a
    // duplicate, and count and COUNT must still be seen as different for the operand to be
    // rewritten.
    p.entry.edit(TableId::Jump, 3, EntryDriver::Typed{"COUNT"});
    EXPECT_TRUE(p.desktop.messages().empty()) << p.desktop.lastMessage();
    EXPECT_EQ(p.a.workspace().code[0][OperandCol], "COUNT");
}

TEST(RamLabels, ClearingAndGivingBackALabelSwitchesTheOperands)
{
    Program p;
    // Searches column 0, the address, because this register has no label to be found by yet.
    const int row = rowOfLabel(p.a.workspace().ram, "0C", 0);
    p.entry.edit(TableId::Ram, row, EntryDriver::Typed{"COUNT", {}, 'D'});
    EXPECT_EQ(p.a.workspace().ram.cell(row, 2), "D");
    // Uses the register in three ways: with a destination, with a bit number and as a literal in
    // movlw. Clearing the label must turn each into the address 0x0C and leave the rest of the
    // operand in place.
    pressAll(p.a, {"decf", "R:COUNT", "W", "OK", "bsf", "R:COUNT", "K:2", "OK", "movlw", "R:COUNT", "OK"});
    EXPECT_EQ(p.a.workspace().code[0][OperandCol], "COUNT, w");

    p.entry.edit(TableId::Ram, row, EntryDriver::Typed{"", {}, ' '});
    EXPECT_EQ(p.a.workspace().code[0][OperandCol], "0x0C, w");
    EXPECT_EQ(p.a.workspace().code[1][OperandCol], "0x0C,2");
    EXPECT_EQ(p.a.workspace().code[2][OperandCol], "0x0C");
    // The space from the dialog is stored as an empty cell.
    EXPECT_EQ(p.a.workspace().ram.cell(row, 2), "");

    p.entry.edit(TableId::Ram, row, EntryDriver::Typed{"COUNT", {}, 'H'});
    EXPECT_EQ(p.a.workspace().code[0][OperandCol], "COUNT, w");
    EXPECT_EQ(p.a.workspace().code[1][OperandCol], "COUNT,2");

    p.entry.edit(TableId::Ram, row, EntryDriver::Typed{"TOTAL", {}, 'H'});
    EXPECT_EQ(p.a.workspace().code[0][OperandCol], "TOTAL, w");
    // decf to W is 0x0300, and with the address 0C it gives 030C. Renaming changes only the
    // operand text.
    EXPECT_EQ(p.a.workspace().code[0][CodeCol], "030C"); // code words keep the address
    EXPECT_TRUE(p.a.ramTableChanged());
}

TEST(Constants, RenameAndValueChangesReachTheCode)
{
    Program p;
    const int rb0 = p.constantRow("rb0");
    pressAll(p.a, {"bsf", "R:PORTB", "C:rb0", "OK"});
    // The new label has the old value 0, so only the name in the operand changes.
    p.entry.edit(TableId::Constants, rb0, EntryDriver::Typed{"led", "0"});
    EXPECT_EQ(p.a.workspace().code[0][OperandCol], "PORTB,led");

    const int rp0 = p.constantRow("rp0");
    pressAll(p.a, {"movlw", "C:rp0", "OK", "bsf", "R:STATUS", "C:rp0", "OK"});
    EXPECT_EQ(p.a.workspace().code[1][CodeCol], "3005");
    // bsf is 0x1400 with the bit number in bits 9 to 7 and the register in the low seven. Bit 5
    // adds 0x280 and STATUS adds 3, which gives 1683; with bit 6 it is 0x300 and the word becomes
    // 1703.
    EXPECT_EQ(p.a.workspace().code[2][CodeCol], "1683");

    p.entry.edit(TableId::Constants, rp0, EntryDriver::Typed{"rp0", "6"});
    EXPECT_EQ(p.a.workspace().code[1][CodeCol], "3006");
    EXPECT_EQ(p.a.workspace().code[2][CodeCol], "1703"); // bits 9 to 7 only
    EXPECT_EQ(p.a.workspace().constants.cell(rp0, 0), "6");

    // 8 would suit the movlw but does not fit the three bits of the bsf. The change is refused as
    // a whole, so that the table and both instructions keep the same value.
    p.entry.edit(TableId::Constants, rp0, EntryDriver::Typed{"rp0", "8"});
    EXPECT_EQ(p.desktop.lastMessage(), "Bit instructions referenced accept values 7 or less.");
    EXPECT_EQ(p.a.workspace().code[1][CodeCol], "3006"); // the literal use is not changed either
    EXPECT_EQ(p.a.workspace().code[2][CodeCol], "1703");
    EXPECT_EQ(p.a.workspace().constants.cell(rp0, 0), "6");

    const int gie = p.constantRow("gie");
    pressAll(p.a, {"movlw", "C:gie", "OK"});
    // gie is used only by a movlw here, so the limit of 7 does not apply. 200 is C8 in hex, which
    // makes 30C8.
    p.entry.edit(TableId::Constants, gie, EntryDriver::Typed{"gie", "200"});
    EXPECT_EQ(p.a.workspace().code[3][CodeCol], "30C8");
}

TEST(Constants, ValueFieldTakesDigitsOnly)
{
    Program p;
    EXPECT_TRUE(p.a.DataEditKeyPress('7'));
    // Backspace has to pass as well, or a typed digit could not be removed. The handler returns
    // true for a key it accepts; a refused key also raises a message.
    EXPECT_TRUE(p.a.DataEditKeyPress('\b'));
    EXPECT_TRUE(p.desktop.messages().empty());
    EXPECT_FALSE(p.a.DataEditKeyPress('a'));
    EXPECT_EQ(p.desktop.lastMessage(), "Use 0..9 only!");
    EXPECT_EQ(p.desktop.messages().back().type, MessageType::Error);
}

TEST(AddressBoxes, TakeHexDigitsOnly)
{
    Program p;
    // Hex letters are taken in both cases, and backspace and Enter pass with the digits.
    for (char key : std::string("09afAF\b\r")) {
        EXPECT_TRUE(p.a.Edit1KeyPress(key));
    }
    EXPECT_TRUE(p.desktop.messages().empty());
    EXPECT_FALSE(p.a.Edit1KeyPress('g'));
    EXPECT_EQ(p.desktop.lastMessage(), "Use Hex Numbers only!");
}

TEST(DefaultTables, HoldTheRegistersConstantsAndJumpLabels)
{
    Assembler a;
    startUp(a);
    const Workspace& ws = a.workspace();
    // Row 0 holds the column titles, so entries start at row 1.
    EXPECT_EQ(ws.ram.cell(0, 0), "ADDR");
    EXPECT_EQ(ws.ram.cell(16, 0), "89");
    EXPECT_EQ(ws.ram.cell(16, 1), "EECON2");
    EXPECT_EQ(ws.ram.cell(12, 1), "OptionReg");
    // Rows 17 to 84 cover the addresses 0C to 4F, 68 registers. Other tests use row 17 as 0C.
    EXPECT_EQ(ws.ram.cell(17, 0), "0C");
    EXPECT_EQ(ws.ram.cell(84, 0), "4F");
    EXPECT_EQ(ws.ram.cell(84, 1), "");
    // Row 84 has no label, but its address alone makes it a used row.
    EXPECT_EQ(ws.ram.lastUsedRow(), 84);
    EXPECT_EQ(ws.constants.cell(0, 0), "VALUE");
    EXPECT_EQ(ws.constants.lastUsedRow(), 40);
    EXPECT_EQ(ws.constants.cell(35, 1), "rpbu");
    EXPECT_EQ(ws.constants.cell(40, 1), "eeif");
    EXPECT_EQ(ws.jump.cell(1, 1), "Start");
    EXPECT_EQ(ws.jump.cell(2, 1), "IRQVector");
    EXPECT_EQ(ws.jump.cell(1, 0), "");
    EXPECT_EQ(ws.code[0][AddressCol], "0000");
    // The grid has 1024 rows, and a row's address is its index in four hex digits.
    EXPECT_EQ(ws.code[1023][AddressCol], "03FF");
}
