// Clear, New, ORG, Del Org, Edit, Insert, Delete and Find, with the jump table kept in step with moved lines.
#include "Assembler.h"

#include "NumberText.h"
#include "platform/core/Messages.h"

#include <algorithm>
#include <cctype>

namespace kivoasm {

using platform::Answer;
using platform::MessageButtons;
using platform::MessageType;

namespace {

// The beep is on by default; DeleteSelectedLines turns it off for its follow-up question, since
// the delete question has just sounded one.
Answer ask(const std::string& text, MessageType type, MessageButtons buttons, bool beep = true)
{
    if (beep) {
        platform::messageBeep(platform::BeepKind::Information);
    }
    return platform::showMessage(text, type, buttons);
}

void warn(const std::string& text)
{
    ask(text, MessageType::Warning, MessageButtons::Ok);
}

int hexDigitValue(char digit)
{
    const std::string value = HexToDec(std::string(1, digit));
    return std::stoi(value);
}

// The unresolved form of a goto or call whose target is the label of jump-table row `jumpRow`.
std::string unresolvedForm(const std::string& code, int jumpRow)
{
    // The first digit is kept, with '2' standing in when there is no code yet. Bit 3 of the second
    // digit separates goto (28 to 2F) from call (20 to 27), so "2A10" with jump row 7 becomes
    // "28XX    ;7;".
    const char first = code.empty() ? '2' : code[0];
    const bool gotoWord = code.size() > 1 && (hexDigitValue(code[1]) & 8) != 0;
    return std::string(1, first) + (gotoWord ? "8" : "0") + "XX    ;" + std::to_string(jumpRow) + ";";
}

// Reads the first four characters only, so a cell that still carries a move mark works too: "0012
// X" gives 18.
int addressOf(const std::string& cell)
{
    return std::stoi(HexToDec(cell.substr(0, 4)));
}

std::string upper(std::string text)
{
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

} // namespace

void Assembler::setAddressBoxes(const std::string& first, const std::string& last)
{
    m_pan.edit1 = upper(first.substr(0, 4));
    m_pan.edit2 = upper(last.substr(0, 4));
}

// Four hex digits reach FFFF, far beyond the code rows, so a result used as a row has to be
// checked against kCodeRows or the rows in use.
int Assembler::boxAddress(const std::string& text) const
{
    return std::stoi(HexToDec(text));
}

// Returns the first row whose name matches, or 0 when there is none or the label is empty. The
// search starts at row 1, which leaves 0 free to mean "not found" and lets callers test the result
// as a condition.
int Assembler::jumpRowOf(const std::string& label) const
{
    if (label.empty()) {
        return 0;
    }
    for (int row = 1; row < m_ws.jump.rowCount(); ++row) {
        if (m_ws.jump.cell(row, 1) == label) {
            return row;
        }
    }
    return 0;
}

// Starts at CodeCol, so the columns before it stay with the row.
void Assembler::clearLine(int row)
{
    for (int column = CodeCol; column < CodeColumns; ++column) {
        m_ws.code[row][column].clear();
    }
}

// Copies a line without emptying its source; the caller clears or overwrites that row. If the line
// carries a label, its jump-table address becomes the new row plus the mark. The gotos and calls
// to it keep their old code until UpdateTargetXs finds the 'X' in the mark.
void Assembler::moveLine(int from, int to, const std::string& mark)
{
    for (int column = CodeCol; column < CodeColumns; ++column) {
        m_ws.code[to][column] = m_ws.code[from][column];
    }
    if (const int jumpRow = jumpRowOf(m_ws.code[to][LabelCol])) {
        m_ws.jump.setCell(jumpRow, 0, FormatFour(to) + mark);
    }
}

void Assembler::ClearButClick()
{
    // Clearing during an edit abandons it: the address from before Edit was pressed comes back,
    // and the stored line is not rewritten.
    if (editMode()) {
        setColour(Caption::Edit, Colour::Blue);
        m_pan.address = m_editReturnAddress;
        m_currentAddress = boxAddress(m_editReturnAddress);
    }
    ClearFindMode();
    ClearSelectedCells();
    DoClearRoutine();
}

void Assembler::NewButClick()
{
    // Find mode ends before the question is asked, so it is over even if the user cancels.
    ClearFindMode();
    if (ask("Clear File [ " + m_projectName + " ] Contents?", MessageType::Confirmation, MessageButtons::OkCancel) !=
        Answer::Ok) {
        return;
    }
    for (int row = 1; row <= 254; ++row) {
        m_ws.jump.setCell(row, 0, "");
    }
    for (int row = 0; row < kCodeRows; ++row) {
        clearLine(row);
    }
    m_currentAddress = 0;
    m_overwriteGuard = false;
    DoClearRoutine();
    SetUpDefaultTableValues(m_ws);
    m_codeChanged = m_jumpTableChanged = m_ramTableChanged = m_constantTableChanged = false;
    setColour(Caption::Edit, Colour::Blue);
    setColour(Caption::Insert, Colour::Blue);
    m_caption = "KivoAsm 16F84 Assembler [ Untitled ]";
    m_projectName = "Untitled";
    ScrollGrid();
    m_codeMemo.clear();
}

void Assembler::orgClick()
{
    if (lineUnderConstruction() || editMode() || m_pan.edit1.empty()) {
        return;
    }
    ClearFindMode();
    const int address = boxAddress(m_pan.edit1);
    // The range is tested before inUse, so no row past the end of the code is looked up.
    if (address >= kCodeRows) {
        warn("Org address 0400h exceeds processor limit.");
    } else if (m_ws.inUse(address)) {
        warn("Attempting to overwrite existing code.");
    } else {
        m_overwriteGuard = false;
        m_currentAddress = address;
        ScrollGrid();
        DoClearRoutine();
    }
}

void Assembler::BitBtn1Click()
{
    ClearFindMode();
    if (lineUnderConstruction() || editMode() || m_pan.edit1.empty()) {
        return;
    }
    const int address = boxAddress(m_pan.edit1);
    if (address >= kCodeRows) {
        // As ORG: program memory ends at 03FF, so there is no origin to take back up there.
        return warn("Org address 0400h exceeds processor limit.");
    }
    if (ask("Delete Org Address " + FormatFour(address) + " ?", MessageType::Information, MessageButtons::YesNo) !=
        Answer::Yes) {
        return;
    }
    // Address 0 has nothing before it; testing it first also keeps address - 1 from going
    // negative. A used row directly below means there is no gap to close.
    if (address == 0 || m_ws.inUse(address - 1)) {
        return warn("No blank memory to delete.");
    }
    // Walks down to the last used row below the origin. With rows 0 to 3 used and an origin at
    // 0010h, used stops at 3 and the blank rows 4 to 15 are deleted, so the block at 0010h moves
    // up to 0004h. If nothing below is used, it ends at -1 and the gap starts at row 0.
    int used = address - 1;
    while (used >= 0 && !m_ws.inUse(used)) {
        --used;
    }
    m_overwriteGuard = false;
    DeleteSelectedLines(used + 1, address - 1, false);
    ScrollGrid();
}

void Assembler::EdButClick()
{
    if (insertMode() || editMode()) {
        return;
    }
    ClearFindMode();
    if (lineUnderConstruction() || m_pan.edit1.empty()) {
        return;
    }
    const int address = boxAddress(m_pan.edit1);
    m_codeChanged = true;
    if (!m_ws.inUse(address)) {
        return warn("Nothing to edit.");
    }
    // okInEditMode needs the label as it was before the edit to see whether gotos and calls have
    // lost their target, and the panel address to go back to afterwards.
    m_editOldLabel = m_ws.code[address][LabelCol];
    m_editReturnAddress = m_pan.address;
    m_currentAddress = address;
    setColour(Caption::Edit, Colour::Red);
    DoClearRoutine();
}

// Finishes an edit. The new label has to be read while m_currentAddress still points at the edited
// row, so the return address is restored last. An unchanged label needs no work, because an edit
// does not move the line.
void Assembler::okInEditMode()
{
    UpdateCodeLine();
    const std::string old = m_editOldLabel;
    const std::string label = m_ws.code[m_currentAddress][LabelCol];
    if (old != label) {
        // Renaming is handled as a delete followed by an insert: lines that use the old name
        // become unresolved, then lines that already use the new name receive the address.
        if (!old.empty()) {
            UpdateDeletedTarget(old);
        }
        if (!label.empty()) {
            UpdateInsertedTarget(label, m_labelRow);
        }
    }
    setColour(Caption::Edit, Colour::Blue);
    m_pan.address = m_editReturnAddress;
    m_currentAddress = boxAddress(m_editReturnAddress);
}

void Assembler::InsButClick()
{
    ClearFindMode();
    if (lineUnderConstruction() || editMode()) {
        return;
    }
    m_codeChanged = true;
    // The button is a toggle: a second press leaves insert mode and returns to the first free row,
    // whatever the address box holds.
    if (insertMode()) {
        setColour(Caption::Insert, Colour::Blue);
        ClearSelectedCells();
        FindFirstLocation();
        return;
    }
    if (m_pan.edit1.empty()) {
        return;
    }
    const int address = boxAddress(m_pan.edit1);
    if (address >= kCodeRows) {
        return warn("Address " + FormatFour(address) + " not found.");
    }
    setColour(Caption::Insert, Colour::Red);
    m_currentAddress = address;
    m_pan.address = FormatFour(address);
    ScrollGrid();
}

void Assembler::okInInsertMode()
{
    // Inserting on the last row leaves m_currentAddress at kCodeRows, so the next OK is caught
    // here before any shift is tried.
    if (m_currentAddress >= kCodeRows || !ShiftLinesDownOneRow(m_currentAddress)) {
        warn("Insufficient address space for code insertion.");
        setColour(Caption::Insert, Colour::Blue);
        DoClearRoutine();
        FindFirstLocation();
        return;
    }
    UpdateCodeLine();
    // The shift leaves marked addresses in the jump table; this turns them into new target codes
    // once the inserted line has been handled.
    UpdateTargetXs();
    ++m_currentAddress;
    m_pan.address = FormatFour(m_currentAddress);
    ScrollGrid();
}

// Opens a blank row by moving lines down into the first free row at or after both row and
// searchFrom. With rows 5 to 7 used and 8 free, 7 goes to 8, 6 to 7 and 5 to 6, then 5 is cleared.
// If no free row is left it returns false before anything has moved.
bool Assembler::shiftDownFrom(int row, int searchFrom)
{
    int free = std::max(row, searchFrom);
    while (free < kCodeRows && m_ws.inUse(free)) {
        ++free;
    }
    if (free >= kCodeRows) {
        return false;
    }
    // Runs from the bottom up, since going the other way would overwrite each line before it was
    // copied.
    for (int from = free - 1; from >= row; --from) {
        moveLine(from, from + 1, "   X");
    }
    clearLine(row);
    return true;
}

bool Assembler::TestAddress(int row)
{
    if (m_ws.inUse(row)) {
        return true;
    }
    warn("Address " + FormatFour(row) + " not found.");
    return false;
}

// Reads the address boxes as an ordered range and tidies them on the way: equal boxes empty the
// second, and reversed ones are swapped, so 0010 and 0005 give 5 to 16. Both ends must be in use,
// but blank rows between them are accepted.
std::optional<std::pair<int, int>> Assembler::addressRange()
{
    if (m_pan.edit1 == m_pan.edit2) {
        m_pan.edit2.clear();
    }
    int first = boxAddress(m_pan.edit1);
    if (!TestAddress(first)) {
        return std::nullopt;
    }
    int last = first;
    if (!m_pan.edit2.empty()) {
        last = boxAddress(m_pan.edit2);
        if (!TestAddress(last)) {
            return std::nullopt;
        }
        if (last < first) {
            std::swap(m_pan.edit1, m_pan.edit2);
            std::swap(first, last);
        }
    }
    return std::pair{first, last};
}

void Assembler::DelButClick()
{
    ClearFindMode();
    if (insertMode() || lineUnderConstruction() || editMode() || m_pan.edit1.empty()) {
        return;
    }
    m_codeChanged = true;
    const auto range = addressRange();
    if (!range) {
        return;
    }
    const auto [first, last] = *range;
    // An empty second box means a single address; addressRange has already emptied it when both
    // boxes were equal.
    const std::string question = m_pan.edit2.empty()
                                     ? "Delete address " + FormatFour(first) + " ?"
                                     : "Delete addresses " + FormatFour(first) + " to " + FormatFour(last) + " ?";
    if (ask(question, MessageType::Confirmation, MessageButtons::YesNo) != Answer::Yes) {
        return;
    }
    m_overwriteGuard = false;
    DeleteSelectedLines(first, last, true);
    ScrollGrid();
}

// Clears the rows and, if wanted, closes the hole with the block that follows. Del Org passes
// askToShift as false, which shifts without asking. Without a shift no label has a new address, so
// the early return can skip UpdateTargetXs.
void Assembler::DeleteSelectedLines(int first, int last, bool askToShift)
{
    m_codeChanged = true;
    for (int row = first; row <= last; ++row) {
        const std::string label = m_ws.code[row][LabelCol];
        if (!label.empty()) {
            // Must run before clearLine, while the label is still known, so that gotos and calls
            // to it become unresolved.
            UpdateDeletedTarget(label);
        }
        clearLine(row);
    }
    if (askToShift && ask("Shift lines up?", MessageType::Confirmation, MessageButtons::YesNo, false) != Answer::Yes) {
        m_currentAddress = first;
        m_pan.address = FormatFour(first);
        return;
    }
    int to = first;
    // Moves up only the unbroken block after the deleted rows; code beyond the next blank row
    // keeps its address. Deleting 3 and 4 with 5 to 7 used and 8 blank moves 5 to 3, 6 to 4 and 7
    // to 5, and leaves the current address at 6.
    for (int from = last + 1; from < kCodeRows && m_ws.inUse(from); ++from, ++to) {
        moveLine(from, to, "      X");
        clearLine(from);
    }
    m_currentAddress = to;
    m_pan.address = FormatFour(to);
    UpdateTargetXs();
}

// Second half of every move: each jump-table address holding an 'X' is cut back to four digits,
// and the lines naming its label get a new code. Marks from several moves can be settled in one
// pass.
void Assembler::UpdateTargetXs()
{
    for (int row = 1; row < m_ws.jump.rowCount(); ++row) {
        const std::string address = m_ws.jump.cell(row, 0);
        if (address.find('X') == std::string::npos) {
            continue;
        }
        m_ws.jump.setCell(row, 0, address.substr(0, 4));
        const std::string& label = m_ws.jump.cell(row, 1);
        for (CodeRow& line : m_ws.code) {
            if (!label.empty() && line[OperandCol] == label) {
                // The mnemonic picks the base: for a label now at 0012h a call becomes 2012 and a
                // goto 2812.
                line[CodeCol] = FormatFour((line[MnemonicCol] == "call" ? 0x2000 : 0x2800) + addressOf(address));
            }
        }
    }
}

void Assembler::UpdateDeletedTarget(const std::string& label)
{
    const int jumpRow = jumpRowOf(label);
    if (jumpRow == 0) {
        return;
    }
    // Only the address is emptied. The label keeps its row, which matters because the unresolved
    // code stores that row number.
    m_ws.jump.setCell(jumpRow, 0, "");
    for (CodeRow& line : m_ws.code) {
        if (line[OperandCol] == label && !line[CodeCol].empty()) {
            line[CodeCol] = unresolvedForm(line[CodeCol], jumpRow);
        }
    }
}

void Assembler::UpdateInsertedTarget(const std::string& label, int jumpRow)
{
    const std::string& address = m_ws.jump.cell(jumpRow, 0);
    if (address.empty()) {
        return;
    }
    for (CodeRow& line : m_ws.code) {
        std::string& code = line[CodeCol];
        if (line[OperandCol] == label && code.size() > 1) {
            // Goto or call is read from the second digit, which the unresolved form preserves:
            // "28XX    ;7;" with address 0012 becomes 2812.
            code = FormatFour(((hexDigitValue(code[1]) & 8) != 0 ? 0x2800 : 0x2000) + addressOf(address));
        }
    }
}

void Assembler::FindFirstLocation()
{
    m_currentAddress = 0;
    // With every row in use this stops at kCodeRows, one past the last row.
    while (m_currentAddress < kCodeRows && m_ws.inUse(m_currentAddress)) {
        ++m_currentAddress;
    }
    m_pan.address = FormatFour(m_currentAddress);
    ScrollGrid();
}

void Assembler::FindButClick()
{
    if (lineUnderConstruction() || insertMode()) {
        return;
    }
    // Only the first press asks for a text. While find is active, further presses reuse it and go
    // on from m_searchRow.
    if (!m_findActive) {
        m_searchText.clear();
        const std::optional<std::string> text = m_findDialog ? m_findDialog() : std::nullopt;
        if (!text) {
            return;
        }
        m_searchText = upper(*text);
    }
    if (m_searchText.empty()) {
        return;
    }
    setColour(Caption::Find, Colour::Red);
    m_findActive = true;
    for (int tested = 0; tested < kCodeRows; ++tested) {
        // The modulo wraps the search past the last row to row 0, so each row is tested once
        // whatever the starting point.
        const int row = (m_searchRow + tested) % kCodeRows;
        for (int column = CodeCol; column < CodeColumns; ++column) {
            if (upper(m_ws.code[row][column]).find(m_searchText) != std::string::npos) {
                m_foundAny = true;
                m_gridSelectionRow = row;
                m_selectionCoversLine = true;
                // Keeps up to eight lines of context above the hit: row 20 puts row 12 at the top,
                // row 3 puts row 0 there.
                m_topRow = std::clamp(row - 8, 0, kLastTopRow);
                // The next search starts below this line, so a text found in several of its
                // columns is reported once.
                m_searchRow = (row + 1) % kCodeRows;
                return;
            }
        }
    }
    platform::messageBeep(platform::BeepKind::Information);
    platform::showMessage(m_searchText + " not found!", MessageType::Information);
    ClearFindMode();
}

} // namespace kivoasm
