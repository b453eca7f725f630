// The E buttons, the table entry dialog's checks and how label and value changes reach the code grid.
#include "Assembler.h"

#include "LabelRules.h"
#include "NumberText.h"
#include "platform/core/Messages.h"
#include "platform/core/StrToInt.h"

#include <algorithm>
#include <cctype>

namespace kivoasm {

using platform::MessageButtons;
using platform::MessageType;

namespace {

// Works byte by byte. The unsigned char parameter keeps bytes above 127 from reaching std::toupper
// as negative numbers, for which its behaviour is undefined.
std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

bool sameIgnoringCase(const std::string& a, const std::string& b)
{
    return upper(a) == upper(b);
}

void refuse(const std::string& text, MessageType type = MessageType::Error)
{
    platform::messageBeep(platform::BeepKind::Information);
    platform::showMessage(text, type);
}

Caption captionOf(TableId table)
{
    switch (table) {
    case TableId::Ram:
        return Caption::RamList;
    case TableId::Constants:
        return Caption::Constants;
    default:
        return Caption::JumpTable;
    }
}

Caption edButtonOf(TableId table)
{
    switch (table) {
    case TableId::Ram:
        return Caption::EdRam;
    case TableId::Constants:
        return Caption::EdCon;
    default:
        return Caption::EdJump;
    }
}

} // namespace

// True means the caller may go on: either the paste buffer was empty, or the user agreed and it
// has been emptied here. Any answer but Yes keeps the buffer and gives false.
bool Assembler::PasteDeleteMessage()
{
    if (m_codeMemo.empty()) {
        return true;
    }
    platform::messageBeep(platform::BeepKind::Information);
    if (platform::showMessage("Changing values will clear Paste buffer. Continue?", MessageType::Warning,
                              MessageButtons::YesNo) != platform::Answer::Yes) {
        return false;
    }
    m_codeMemo.clear();
    return true;
}

void Assembler::edButtonClick(TableId table)
{
    if (m_selectedRow == 0 || lineUnderConstruction() || insertMode() || table == TableId::None) {
        return;
    }
    if (!PasteDeleteMessage()) {
        return;
    }
    const Caption button = edButtonOf(table);
    // Runs before m_restoreHighlight is set for the new table, because until then the flag still
    // describes the table being left.
    for (TableId other : {TableId::Jump, TableId::Ram, TableId::Constants}) {
        if (other != table && isRed(edButtonOf(other))) {
            setColour(edButtonOf(other), Colour::Black);
            // Leaving that table's edit mode gives it back the highlight it had, or it would stay dark.
            if (m_restoreHighlight) {
                setColour(captionOf(other), Colour::Red);
            }
        }
    }
    // Edit mode is already on and the table's caption is black. Going on would read that black
    // caption and lose the remembered highlight.
    if (isRed(button)) {
        return;
    }
    m_restoreHighlight = isRed(captionOf(table));
    setColour(button, Colour::Red);
    setColour(captionOf(table), Colour::Black);
}

void Assembler::openEntryDialog(TableId table)
{
    EntryFields fields;
    fields.labelCaption = "Label";
    const int row = m_selectedRow;
    switch (table) {
    case TableId::Jump:
        fields.label = m_ws.jump.cell(row, 1);
        fields.data = m_ws.jump.cell(row, 0);
        fields.dataCaption = "Address";
        fields.caption = "JUMP DATA";
        break;
    case TableId::Ram: {
        fields.label = m_ws.ram.cell(row, 1);
        fields.data = m_ws.ram.cell(row, 0);
        fields.dataMaxLength = 3;
        fields.dataCaption = "Address";
        fields.caption = "RAM LIST";
        fields.watchEnabled = true;
        const std::string& watch = m_ws.ram.cell(row, 2);
        fields.watch = (watch == "B" || watch == "D" || watch == "H") ? watch[0] : ' ';
        break;
    }
    case TableId::Constants:
        fields.label = m_ws.constants.cell(row, 1);
        fields.data = m_ws.constants.cell(row, 0);
        fields.dataMaxLength = 3;
        fields.dataEnabled = true;
        fields.dataCaption = "Value";
        fields.caption = "CONSTANTS";
        break;
    case TableId::None:
        return;
    }
    // Set before the dialog opens, since entryOk, CheckForDuplicateLabels and ChangeLabelNames
    // read the table from here and not from a parameter.
    m_editedTable = table;
    std::optional<EntryFields> answer;
    if (m_entryDialog) {
        answer = m_entryDialog(fields);
    }
    if (answer) {
        guarded([&] { entryOk(*answer); });
    }
    entryClosed();
}

void Assembler::entryClosed()
{
    if (m_restoreHighlight) {
        setColour(Caption::JumpTable, Colour::Red);
    }
}

// Backspace and Enter pass along with the digits; any other key, a minus sign included, brings the
// message and false.
bool Assembler::DataEditKeyPress(char key)
{
    if ((key >= '0' && key <= '9') || key == '\b' || key == '\r') {
        return true;
    }
    refuse("Use 0..9 only!");
    return false;
}

// The common checks come before the first write to a table or code cell, so an entry they refuse
// leaves both as they were. After them the tables differ in their steps, but all three rename code
// operands through ChangeLabelNames.
void Assembler::entryOk(const EntryFields& fields)
{
    const TableId table = m_editedTable;
    const int row = m_selectedRow;
    const std::string& typed = fields.label;
    if (table == TableId::Constants) {
        if (fields.data.empty()) {
            return refuse("No data value entered.");
        }
        if (typed.empty()) {
            return refuse("No constant label entered.");
        }
        if (platform::StrToInt(fields.data) > 255) {
            return refuse("Data value exceeds 255.");
        }
    }
    // An empty label passes here for the jump table and the RAM list, where it asks for the label
    // to be removed; a constant without one was refused above.
    if (!typed.empty() && !isAssemblerSymbol(typed)) {
        return refuse(badSymbolMessage(typed));
    }
    if (CheckForDuplicateLabels(typed) == 1) {
        return refuse("Label Already Exists");
    }
    if (!CheckforAssemblerLabels(upper(typed)).empty()) {
        return refuse(reservedWordMessage(upper(typed)), MessageType::Information);
    }

    if (table == TableId::Jump) {
        m_jumpTableChanged = true;
        const std::string old = m_ws.jump.cell(row, 1);
        if (!old.empty() && typed.empty()) {
            // A label is in use once it has an address or an operand names it, so a jump to a
            // label not yet placed also blocks its deletion.
            const bool named = std::any_of(m_ws.code.begin(), m_ws.code.end(),
                                           [&](const CodeRow& line) { return line[OperandCol] == old; });
            if (!m_ws.jump.cell(row, 0).empty() || named) {
                return refuse("Cannot delete a used label.");
            }
            m_ws.jump.setCell(row, 1, "");
        } else if (old.empty() && !typed.empty()) {
            m_ws.jump.setCell(row, 1, typed);
        } else if (!old.empty() && old != typed) {
            // The comparison respects case, so changing Loop to LOOP passes the duplicate check
            // and still renames the code.
            ChangeLabelNames(typed, old);
            m_ws.jump.setCell(row, 1, typed);
        }
    } else if (table == TableId::Ram) {
        m_ramTableChanged = true;
        const std::string old = m_ws.ram.cell(row, 1);
        // Code names an unlabelled register by its address. Labelling 0C as Count turns the
        // operand "0x0C, w" into "Count, w", and clearing the label turns it back.
        const std::string addressForm = "0x" + m_ws.ram.cell(row, 0);
        if (!old.empty() && typed.empty()) {
            ChangeLabelNames(addressForm, old);
        } else if (old.empty() && !typed.empty()) {
            ChangeLabelNames(typed, addressForm);
        } else if (!old.empty() && old != typed) {
            ChangeLabelNames(typed, old);
        }
        m_ws.ram.setCell(row, 1, typed);
        m_ws.ram.setCell(row, 2, fields.watch == ' ' ? std::string() : std::string(1, fields.watch));
    } else if (table == TableId::Constants) {
        m_constantTableChanged = true;
        const std::string old = m_ws.constants.cell(row, 1);
        if (!old.empty() && old != typed) {
            ChangeLabelNames(typed, old);
        }
        m_ws.constants.setCell(row, 1, typed);
        // Going through a number drops leading zeros: 007 is stored as 7 and counts as unchanged
        // when the cell already holds 7.
        const std::string value = std::to_string(platform::StrToInt(fields.data));
        if (m_ws.constants.cell(row, 0).empty()) {
            m_ws.constants.setCell(row, 0, value);
        } else if (value != m_ws.constants.cell(row, 0) && UpdateNewConstant(value, typed) == 1) {
            // Reached only when UpdateNewConstant has accepted the value and recoded the lines. It
            // is given the typed label because the operands were renamed just above.
            m_ws.constants.setCell(row, 0, value);
        }
    }
}

// Gives 1 when another entry in one of the three tables has this label, ignoring case. The entry
// being edited may keep its own label or change only its case.
int Assembler::CheckForDuplicateLabels(const std::string& label) const
{
    if (label.empty()) {
        return 0;
    }
    const Table* own = nullptr;
    switch (m_editedTable) {
    case TableId::Jump:
        own = &m_ws.jump;
        break;
    case TableId::Ram:
        own = &m_ws.ram;
        break;
    case TableId::Constants:
        own = &m_ws.constants;
        break;
    case TableId::None:
        break;
    }
    if (own != nullptr && sameIgnoringCase(label, own->cell(m_selectedRow, 1))) {
        return 0;
    }
    // cell() reads as empty past a table's end and label is not empty here, so the fixed limits
    // cannot give a false match. The rowCount() part brings in entries beyond the shown rows.
    auto taken = [&](const Table& table, int first, int last) {
        for (int row = first; row <= last; ++row) {
            if (sameIgnoringCase(label, table.cell(row, 1))) {
                return true;
            }
        }
        return false;
    };
    // Row 0 of the jump table is its heading "LABEL", so that word is always taken.
    return taken(m_ws.ram, 1, std::max(84, m_ws.ram.rowCount() - 1)) ||
                   taken(m_ws.constants, 1, std::max(254, m_ws.constants.rowCount() - 1)) ||
                   taken(m_ws.jump, 0, std::max(254, m_ws.jump.rowCount() - 1))
               ? 1
               : 0;
}

std::string Assembler::CheckforAssemblerLabels(const std::string& label)
{
    return isReservedWord(label) ? label : std::string();
}

// Replaces exact, case-sensitive matches, looking only where names of the edited table can stand:
// the label column and whole operand for jumps, the part before the comma for registers, the part
// after it for constants. An operand without a comma is compared whole.
void Assembler::ChangeLabelNames(const std::string& newName, const std::string& oldName)
{
    for (CodeRow& line : m_ws.code) {
        std::string& operand = line[OperandCol];
        if (m_editedTable == TableId::Jump) {
            if (line[LabelCol] == oldName) {
                line[LabelCol] = newName;
            }
            if (operand == oldName) {
                operand = newName;
            }
            continue;
        }
        if (operand.empty()) {
            continue;
        }
        const auto comma = operand.find(',');
        if (comma == std::string::npos) {
            if (operand == oldName) {
                operand = newName;
            }
        } else if (m_editedTable == TableId::Ram && operand.substr(0, comma) == oldName) {
            operand = newName + operand.substr(comma);
        } else if (m_editedTable == TableId::Constants && operand.substr(comma + 1) == oldName) {
            // Renaming rb3 to led makes "TRISA,rb3" into "TRISA,led". A destination is written
            // with a space, as in "0x0C, w", so a constant called w does not match it.
            operand = operand.substr(0, comma + 1) + newName;
        }
    }
}

// Puts a constant's new value into the code words that use it. One pass looks for bit instructions
// and a second one writes, so a refusal, returned as 0, leaves the code unchanged.
int Assembler::UpdateNewConstant(const std::string& newValue, const std::string& constantLabel)
{
    auto uses = [&](const CodeRow& line) {
        const std::string& operand = line[OperandCol];
        if (operand.empty()) {
            return false;
        }
        const auto comma = operand.find(',');
        return comma == std::string::npos ? operand == constantLabel : operand.substr(comma + 1) == constantLabel;
    };
    const long value = platform::StrToInt(newValue);
    bool bitUse = false;
    for (const CodeRow& line : m_ws.code) {
        // Words whose first hex digit is 1 are the bit instructions, such as 1585 for bsf.
        bitUse = bitUse || (uses(line) && !line[CodeCol].empty() && line[CodeCol][0] == '1');
    }
    if (value > 7 && bitUse) {
        refuse("Bit instructions referenced accept values 7 or less.");
        return 0;
    }
    for (CodeRow& line : m_ws.code) {
        if (!uses(line) || line[CodeCol].size() < 4) {
            continue;
        }
        std::string& code = line[CodeCol];
        if (code[0] == '1') {
            // The bit number sits in bits 7 to 9. Changing 3 to 5 in 1585 clears them to 1405,
            // then adds 0280 and gives 1685.
            const int word = std::stoi(HexToDec(code.substr(0, 4)));
            code = FormatFour((word & ~0x0380) | static_cast<int>((value & 7) << 7));
        } else {
            // Literal instructions carry the value in the low byte: 3007 with 200 becomes 30C8.
            code = code.substr(0, 2) + DecToHex(std::to_string(value), 1);
        }
    }
    return 1;
}

} // namespace kivoasm
