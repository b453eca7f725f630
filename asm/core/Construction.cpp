// Building one line in the construction row: label, instruction, operand, destination, OK.
#include "Assembler.h"

#include "NumberText.h"
#include "lib/numbers/NumberText.h"
#include "platform/core/Messages.h"
#include "platform/core/StrToInt.h"

namespace kivoasm {

using platform::BeepKind;
using platform::MessageType;

namespace {

void refuse(const std::string& text, MessageType type)
{
    platform::messageBeep(BeepKind::Information);
    platform::showMessage(text, type);
}

// Positions in the construction pattern, highest bit first. The pattern reads " 00 0000 0000
// 0000", so 0, 3, 8 and 13 are spaces and are skipped. A register takes 7 bits, a literal 8, a
// jump address 11 and a bit number 3.
constexpr int kFileChars[] = {10, 11, 12, 14, 15, 16, 17};
constexpr int kLiteralChars[] = {9, 10, 11, 12, 14, 15, 16, 17};
constexpr int kAddressChars[] = {5, 6, 7, 9, 10, 11, 12, 14, 15, 16, 17};
constexpr int kBitChars[] = {6, 7, 9};

// Writes the bits into the listed positions, stopping at the shorter of the two lists and skipping
// positions beyond the pattern's end, so an empty pattern stays empty.
template <std::size_t N> void fill(std::string& pattern, const int (&characters)[N], const std::string& bits)
{
    for (std::size_t i = 0; i < N && i < bits.size(); ++i) {
        if (characters[i] < static_cast<int>(pattern.size())) {
            pattern[characters[i]] = bits[i];
        }
    }
}

} // namespace

// A code with no entry in kInstructionForms does nothing.
void Assembler::instructionClick(int code)
{
    for (const InstructionForm& form : kInstructionForms) {
        if (form.code == code) {
            SetInstructionParameters(form);
        }
    }
}

// Starts the instruction part of a line and lights only the inputs its operand kind can use. Since
// it blackens Command, a second instruction is ignored until the line is cleared.
void Assembler::SetInstructionParameters(const InstructionForm& form)
{
    if (!isRed(Caption::Command)) {
        return;
    }
    // Set by okButClick when the following row already holds a line; the refusal leaves the
    // construction row as it was.
    if (m_overwriteGuard) {
        refuse("Attempting to overwrite code.", MessageType::Warning);
        return;
    }
    // Must come before the operand kind lights its buttons: it may switch the calculator off,
    // which blackens the radix buttons, and TurnRadixButtons would keep Ascii dark while the
    // calculator was still on.
    ClearFindMode();
    SetEdButtonsToBlack();
    m_instructionCode = form.code;
    m_operandKind = operandKindOf(form);
    m_pan.construct = " " + patternOf(form);
    m_pan.address = FormatFour(m_currentAddress);
    m_pan.command = mnemonicOf(form);
    m_pan.operand.clear();
    m_pan.destination.clear();
    m_pan.comment.clear();
    switch (m_operandKind) {
    case OperandKind::File:
        m_pan.expect = "Expecting RAM address";
        setColour(Caption::RamList, Colour::Red);
        setColour(Caption::JumpTable, Colour::Black);
        break;
    case OperandKind::Literal:
        m_pan.expect = "Expecting Radix or Literal";
        setColour(Caption::Constants, Colour::Red);
        setColour(Caption::RamList, Colour::Red);
        TurnRadixButtons("Red");
        setColour(Caption::JumpTable, Colour::Black);
        break;
    case OperandKind::Address:
        m_pan.expect = "Expecting ROM address";
        setColour(Caption::Operand, Colour::Red);
        // Choosing a label for the line darkened the jump table; it is lit again to supply the
        // target.
        setColour(Caption::JumpTable, Colour::Red);
        break;
    case OperandKind::None:
        setColour(Caption::Ok, Colour::Red);
        m_pan.expect = "Expecting OK or Comment";
        setColour(Caption::JumpTable, Colour::Black);
        break;
    }
    UpdateCodePan();
    setColour(Caption::Command, Colour::Black);
    // A black Label marks a line under construction, and it makes the next jump table click a
    // target rather than a label.
    setColour(Caption::Label, Colour::Black);
}

// Reads the pattern as four hex digits, the first from only two bits because an instruction word
// has 14. For example " 10 1000 0000 0101" gives 2, 8, 0, 5, so "2805". Positions beyond the
// pattern count as 0.
void Assembler::UpdateCodePan()
{
    const std::string& p = m_pan.construct;
    auto bit = [&](int index, int weight) {
        return index < static_cast<int>(p.size()) ? ConvertBit(p[index], weight) : 0;
    };
    const int digits[4] = {
        bit(1, 2) + bit(2, 1),
        bit(4, 8) + bit(5, 4) + bit(6, 2) + bit(7, 1),
        bit(9, 8) + bit(10, 4) + bit(11, 2) + bit(12, 1),
        bit(14, 8) + bit(15, 4) + bit(16, 2) + bit(17, 1),
    };
    std::string code;
    for (int digit : digits) {
        code += kivosim::HexToAscii(digit);
    }
    // With the target address unknown only the first two digits hold, as in "28XX".
    // ScanForLabelCopies later tells call from goto by the second one.
    if (m_targetUnresolved) {
        code.replace(2, 2, "XX");
    }
    m_pan.code = code;
}

// The first row picked for a line goes to m_labelRow, even when it is a jump target; the second
// goes to m_targetRow. A goto to row 5 without a label gives label row 5 and target row 0, while
// one labelled with row 3 gives 3 and 5. m_lineHasLabel tells the two cases apart.
void Assembler::recordJumpRow(int row)
{
    m_targetRow = 0;
    if (m_labelRow == 0) {
        m_labelRow = row;
    } else {
        m_targetRow = row;
    }
}

void Assembler::JumpGridMouseUp()
{
    // An armed edit button takes the click before construction does, and is good for one click
    // only.
    if (isRed(Caption::EdJump)) {
        setColour(Caption::EdJump, Colour::Black);
        openEntryDialog(TableId::Jump);
        return;
    }
    if (!isRed(Caption::JumpTable) || m_selectedRow == 0 || m_ws.jump.cell(m_selectedRow, 1).empty()) {
        return;
    }
    if (isRed(Caption::Label)) {
        takeLineLabel();
    } else {
        takeJumpTarget();
    }
}

// Gives the line its label. A label that already has an address is refused, since it would then
// stand for two places; the exception is Edit mode, where the line may keep its own label.
void Assembler::takeLineLabel()
{
    const std::string& label = m_ws.jump.cell(m_selectedRow, 1);
    if (!m_ws.jump.cell(m_selectedRow, 0).empty()) {
        const bool ownLabel =
            editMode() && m_currentAddress < kCodeRows && label == m_ws.code[m_currentAddress][LabelCol];
        if (!ownLabel) {
            refuse("Label Address is already defined.", MessageType::Error);
            return;
        }
    }
    recordJumpRow(m_selectedRow);
    m_pan.label = label;
    setColour(Caption::JumpTable, Colour::Black);
    setColour(Caption::Label, Colour::Black);
    m_lineHasLabel = true;
    m_pan.expect = "Expecting Command";
}

// Fills in the goto or call target. The pattern gets the address if the label has one; otherwise
// the line is marked unresolved and waits for the label to be defined.
void Assembler::takeJumpTarget()
{
    recordJumpRow(m_selectedRow);
    std::string address;
    // The label's address reaches the jump table only in UpdateCodeLine, so a line that loops to
    // itself, say with rows 3 and 3, must use the current address here.
    if (m_targetRow != 0 && m_targetRow == m_labelRow) {
        address = FormatFour(m_currentAddress); // the line jumps to its own label
    } else if (m_targetRow != 0) {
        address = m_ws.jump.cell(m_targetRow, 0);
    } else {
        // Without a label on the line, recordJumpRow has put the target in m_labelRow.
        address = m_ws.jump.cell(m_labelRow, 0);
    }
    if (address.empty()) {
        m_targetUnresolved = true;
    } else {
        fill(m_pan.construct, kAddressChars, HexToBinary(address, 11));
    }
    setColour(Caption::Ok, Colour::Red);
    setColour(Caption::JumpTable, Colour::Black);
    setColour(Caption::Operand, Colour::Black);
    m_pan.operand = m_ws.jump.cell(m_selectedRow, 1);
    m_pan.expect = "Expecting OK or Comment";
    UpdateCodePan();
}

void Assembler::RamGridMouseUp()
{
    if (isRed(Caption::EdRam)) {
        setColour(Caption::EdRam, Colour::Black);
        openEntryDialog(TableId::Ram);
        return;
    }
    // A row without an address names no register (a hole, or a row past the table).
    if (!isRed(Caption::RamList) || m_selectedRow == 0 || m_ws.ram.cell(m_selectedRow, 0).empty()) {
        return;
    }
    takeRegister();
}

// Uses the selected register as the operand. For a literal instruction its address is the value
// and takes 8 bits; for a file instruction it fills 7 bits, and the form decides whether a
// destination, a bit number or nothing more is needed.
void Assembler::takeRegister()
{
    const std::string& address = m_ws.ram.cell(m_selectedRow, 0);
    const std::string& label = m_ws.ram.cell(m_selectedRow, 1);
    // A register without a label is shown by address, so "0C" becomes "0x0C".
    m_pan.operand = label.empty() ? "0x" + address : label;
    if (m_operandKind == OperandKind::Literal) {
        fill(m_pan.construct, kLiteralChars, HexToBinary(address, 8));
        setColour(Caption::Ok, Colour::Red);
        setColour(Caption::Constants, Colour::Black);
        m_pan.expect = "Expecting OK or Comment";
        SetNumberButtons(1);
        m_literalRadix.clear();
    } else {
        fill(m_pan.construct, kFileChars, HexToBinary(address, 7));
        // A 'd' at position 9 is the open destination bit, which takeDestination later replaces
        // with 0 or 1.
        if (m_pan.construct.size() > 9 && m_pan.construct[9] == 'd') {
            setColour(Caption::ToF, Colour::Red);
            setColour(Caption::ToW, Colour::Red);
            setColour(Caption::RamList, Colour::Black);
            m_pan.expect = "Expecting Destination";
        } else if (!isBitInstruction(m_instructionCode)) {
            // The RAM list stays red here, so another click replaces the register instead of
            // adding to it.
            setColour(Caption::Ok, Colour::Red);
            m_pan.expect = "Expecting OK or Comment";
        } else {
            m_pan.expect = "Expecting Constant";
            setColour(Caption::RamList, Colour::Black);
            setColour(Caption::Constants, Colour::Red);
            // Bit numbers run from 0 to 7, so only eight keys are lit; the comma added below
            // separates register and bit.
            setKeys(8, Colour::Red);
            m_pan.operand += ",";
        }
    }
    UpdateCodePan();
}

void Assembler::ConstantGridMouseUp()
{
    if (isRed(Caption::EdCon)) {
        setColour(Caption::EdCon, Colour::Black);
        openEntryDialog(TableId::Constants);
        return;
    }
    if (!isRed(Caption::Constants) || m_selectedRow == 0 ||
        m_ws.constants.cell(m_selectedRow, m_selectedColumn).empty()) {
        return;
    }
    // The table value is converted from text, and a conversion that throws is shown as a message
    // instead of leaving the handler.
    guarded([this] { takeConstant(); });
}

// Reads columns 0 and 1 of the selected row, value and label, whichever column was clicked. The
// value becomes a bit number for a file instruction and the whole literal otherwise.
void Assembler::takeConstant()
{
    const std::string& value = m_ws.constants.cell(m_selectedRow, 0);
    const std::string& label = m_ws.constants.cell(m_selectedRow, 1);
    const std::string bits = kivosim::DecToBinary(value);
    if (m_operandKind == OperandKind::File) {
        // Checked before the pattern or operand changes, so after a refusal another constant can
        // be picked at once.
        if (platform::StrToInt(value) > 7) {
            refuse("Data Value Exceeds 7", MessageType::Error);
            return;
        }
        // Only the lowest three of the eight bits are used: 6 is 00000110, so "110" goes to
        // positions 6, 7 and 9.
        fill(m_pan.construct, kBitChars, bits.substr(5));
        m_pan.operand += label;
    } else {
        fill(m_pan.construct, kLiteralChars, bits);
        m_pan.operand = label;
        // With no radix set, okButClick keeps the code built from the pattern instead of
        // rebuilding it from typed digits.
        m_literalRadix.clear();
    }
    completeOperand();
}

void Assembler::completeOperand()
{
    setColour(Caption::Ok, Colour::Red);
    setColour(Caption::Constants, Colour::Black);
    setColour(Caption::RamList, Colour::Black);
    m_pan.expect = "Expecting OK or Comment";
    SetNumberButtons(1);
    UpdateCodePan();
}

void Assembler::keypadClick(int key)
{
    // The range test must stand before the colour test, which indexes the key array.
    if (key < 0 || key > 15 || m_keys[key] != Colour::Red) {
        return;
    }
    if (m_calculatorOn) {
        ConversionDataEntry(key);
        return;
    }
    // Without a chosen radix a lit key is the bit number of a bit instruction, complete after one
    // digit.
    if (m_literalRadix.empty()) {
        InsertBitData(key);
        return;
    }
    m_literalEntry += kivosim::HexToAscii(key);
    // The operand shows the bare digits for now; FormatKeyPadData adds the notation on OK.
    m_pan.operand = m_literalEntry;
    CheckLiteralStringLength();
}

void Assembler::InsertBitData(int key)
{
    m_pan.operand += kivosim::HexToAscii(key);
    fill(m_pan.construct, kBitChars, kivosim::PreScaleBinary(key).substr(5));
    completeOperand();
}

void Assembler::radixClick(RadixButton button)
{
    const int index = static_cast<int>(button);
    if (m_calculatorOn) {
        // The first three buttons map to calculator radixes 1 to 3. The colour is not tested in
        // this mode, so the darkened buttons still answer.
        if (button != RadixButton::Ascii) {
            NumberConversions(index + 1);
        }
        return;
    }
    if (m_radix[index] != Colour::Red) {
        return;
    }
    // These names are compared as text in CheckLiteralStringLength, FormatKeyPadData and
    // radixClickExpectation, so a change here must be made there too.
    static const char* const names[] = {"Decimal", "Binary", "Hex", "Ascii"};
    static const char* const expectations[] = {"Expecting Decimal literal data", "Expecting Binary literal data",
                                               "Expecting Hex literal data", "Expecting ASCII data"};
    m_literalRadix = names[index];
    // All four buttons go dark, which fixes the radix until the line is cleared.
    TurnRadixButtons("Black");
    setColour(Caption::Constants, Colour::Black);
    setColour(Caption::RamList, Colour::Black);
    m_pan.expect = expectations[index];
    switch (button) {
    case RadixButton::Decimal:
        setKeys(10, Colour::Red);
        break;
    case RadixButton::Binary:
        setKeys(2, Colour::Red);
        break;
    case RadixButton::Hex:
        setKeys(16, Colour::Red);
        break;
    case RadixButton::Ascii:
        m_pan.calcEnabled = true;
        m_pan.calcUpperCase = false;
        break;
    }
}

void Assembler::CalcEditKeyPress(char character)
{
    // Only a printable character makes an ASCII literal; control keys are left to the box.
    if (m_calculatorOn || m_literalRadix != "Ascii" || !m_pan.calcEnabled || character < ' ' || character > '~') {
        return;
    }
    // Replaces the previous character, so the literal stays one character long.
    m_literalEntry = std::string(1, character);
    m_pan.calc = m_literalEntry;
    m_pan.operand = "'" + m_literalEntry + "'";
    CheckLiteralStringLength();
}

// OK is lit from the first digit because short entries are padded later. At full length (3
// decimal, 2 hex, 8 binary, 1 ASCII) the keypad goes dark.
void Assembler::CheckLiteralStringLength()
{
    m_pan.expect = "Expecting Data, OK or Comment";
    setColour(Caption::Ok, Colour::Red);
    std::size_t full = 1;
    if (m_literalRadix == "Decimal") {
        full = 3;
    } else if (m_literalRadix == "Hex") {
        full = 2;
    } else if (m_literalRadix == "Binary") {
        full = 8;
    }
    if (m_literalEntry.size() >= full) {
        TurnRadixButtons("Black");
        SetNumberButtons(1);
    }
}

void Assembler::tofilebutClick()
{
    if (isRed(Caption::ToF)) {
        takeDestination(", f", '1');
    }
}

void Assembler::towregbutClick()
{
    if (isRed(Caption::ToW)) {
        takeDestination(", w", '0');
    }
}

// Settles the open destination bit, 1 for the file register and 0 for w. Writing position 9
// directly relies on ToF and ToW being lit only after takeRegister found a 'd' there.
void Assembler::takeDestination(const std::string& text, char dBit)
{
    m_pan.destination = text;
    m_pan.construct[9] = dBit;
    setColour(Caption::ToF, Colour::Black);
    setColour(Caption::ToW, Colour::Black);
    setColour(Caption::Ok, Colour::Red);
    m_pan.expect = "Expecting OK or Comment";
    UpdateCodePan();
}

// Appends the literal as two hex digits to m_pan.code, which the caller must first cut to its two
// leading digits. The operand is rewritten in assembler notation: "300" in decimal is limited to
// d'255', binary "101" becomes b'00000101' and hex "A" becomes 0x0A.
bool Assembler::FormatKeyPadData()
{
    if (m_literalRadix == "Decimal") {
        long value = platform::StrToInt(m_literalEntry);
        if (value >= 256) {
            value = 255;
        }
        m_pan.operand = "d'" + std::to_string(value) + "'";
        m_pan.code += DecToHex(std::to_string(value), 1);
    } else if (m_literalRadix == "Binary") {
        std::string bits = m_literalEntry;
        // The inner limit keeps the unsigned subtraction from wrapping if there are more than
        // eight digits.
        bits.insert(0, 8 - std::min<std::size_t>(8, bits.size()), '0');
        m_pan.operand = "b'" + bits + "'";
        m_pan.code += BinaryToHex(bits);
    } else if (m_literalRadix == "Hex") {
        std::string digits = m_literalEntry.size() == 1 ? "0" + m_literalEntry : m_literalEntry;
        m_pan.operand = "0x" + digits;
        m_pan.code += digits;
    } else if (m_literalRadix == "Ascii") {
        // The character's code is the value, so 'A' is 65, or 41 in hex; the quoted operand was
        // already set on entry.
        m_pan.code += DecToHex(std::to_string(static_cast<unsigned char>(m_literalEntry[0])), 1);
    }
    return true;
}

// Finishes the line and hands it to Insert mode, Edit mode or the current row. If a step throws,
// the message appears and DoClearRoutine is skipped, so the construction row stays on screen.
void Assembler::okButClick()
{
    if (!isRed(Caption::Ok)) {
        return;
    }
    // OK can be lit with no digit typed: picking a register for a literal lights it and leaves the
    // radix buttons active, and choosing a radix then does not darken it.
    if (!m_literalRadix.empty() && m_literalEntry.empty()) {
        // A radix was chosen but no digit typed: nothing to convert yet, so keep asking for the data.
        radixClickExpectation();
        return;
    }
    guarded([this] {
        ClearFindMode();
        ClearSelectedCells();
        SetEdButtonsToBlack();
        m_codeChanged = true;
        if (!m_literalRadix.empty()) {
            // Keeps the instruction digits and drops the literal part: "3000" is cut to "30", and
            // hex entry "0A" makes it "300A".
            m_pan.code = m_pan.code.substr(0, 2);
            FormatKeyPadData();
        }
        if (insertMode()) {
            okInInsertMode();
        } else if (editMode()) {
            okInEditMode();
        } else if (m_currentAddress >= kCodeRows) {
            refuse("Address 0400h exceeds processor limit.", MessageType::Warning);
        } else {
            UpdateCodeLine();
            ++m_currentAddress;
            // The next row is already taken, so SetInstructionParameters will refuse to build over
            // it.
            if (m_ws.inUse(m_currentAddress)) {
                m_overwriteGuard = true;
            }
        }
        // Last, since the steps above read the panels and jump rows that it clears.
        DoClearRoutine();
    });
}

// Repeats the prompt for the chosen radix and changes nothing else, so entry goes on where it was.
void Assembler::radixClickExpectation()
{
    if (m_literalRadix == "Decimal") {
        m_pan.expect = "Expecting Decimal literal data";
    } else if (m_literalRadix == "Binary") {
        m_pan.expect = "Expecting Binary literal data";
    } else if (m_literalRadix == "Hex") {
        m_pan.expect = "Expecting Hex literal data";
    } else {
        m_pan.expect = "Expecting ASCII data";
    }
}

// Stores the construction row in the code line at m_currentAddress, which must be below kCodeRows.
// A label on the line gets its address in the jump table here, and lines waiting for it are
// completed.
void Assembler::UpdateCodeLine()
{
    CodeRow& row = m_ws.code[m_currentAddress];
    if (m_lineHasLabel) {
        // The address must be in the table before the scan, which reads it from there.
        m_ws.jump.setCell(m_labelRow, 0, FormatFour(m_currentAddress));
        ScanForLabelCopies(m_labelRow);
    }
    std::string code = m_pan.code;
    if (code.find('X') != std::string::npos) {
        // Stores the awaited jump row behind the code, such as "28XX    ;5;", the form
        // waitingJumpRow reads. The label row is used when the line has no separate target row.
        code += "    ;" + std::to_string(m_targetRow != 0 ? m_targetRow : m_labelRow) + ";";
    }
    row[CodeCol] = code;
    row[LabelCol] = m_pan.label;
    row[MnemonicCol] = m_pan.command;
    // Only the w destination is written out; a result kept in the file register leaves no suffix.
    row[OperandCol] = m_pan.operand + (m_pan.destination == ", w" ? ", w" : "");
    if (!m_pan.comment.empty()) {
        row[CommentCol] = "; " + m_pan.comment;
    } else if (editMode()) {
        row[CommentCol].clear();
    }
}

int waitingJumpRow(const std::string& code)
{
    // Only the first 30 characters are searched. In "28XX    ;5;" the semicolons are at 8 and 10,
    // so one character, "5", is taken; without a second semicolon the rest of the head is tried.
    const std::string head = code.substr(0, 30);
    const auto first = head.find(';');
    if (first == std::string::npos) {
        return -1;
    }
    const auto second = head.find(';', first + 1);
    const std::string number =
        head.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    try {
        return static_cast<int>(platform::StrToInt(number));
    } catch (const std::invalid_argument&) {
        return -1;
    }
}

// Completes each line waiting for this jump row, whose address cell must already be filled. The
// new code replaces the whole text including the row marker, so the line no longer waits.
void Assembler::ScanForLabelCopies(int row)
{
    const int address = std::stoi(HexToDec(m_ws.jump.cell(row, 0)));
    for (CodeRow& line : m_ws.code) {
        std::string& code = line[CodeCol];
        if (waitingJumpRow(code) == row) {
            // A second digit of 0 means call, base 2000h; otherwise it is goto, base 2800h. With
            // address 12h, "28XX    ;5;" becomes "2812" and "20XX    ;5;" becomes "2012".
            code = FormatFour((code.size() > 1 && code[1] == '0' ? 0x2000 : 0x2800) + address);
        }
    }
}

} // namespace kivoasm
