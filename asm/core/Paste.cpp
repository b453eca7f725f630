// Copy, Cut and Paste of line blocks; pasted labels already placed elsewhere are renamed.
#include "Assembler.h"

#include "LabelRules.h"
#include "NumberText.h"
#include "platform/core/Messages.h"

#include <algorithm>
#include <cctype>

namespace kivoasm {

using platform::Answer;
using platform::MessageButtons;
using platform::MessageType;

namespace {

// Limits how many labels one paste may rename; the next rename after that ends the scan.
constexpr std::size_t kRenameListRows = 100;
constexpr int kLinesPerRow = 5; // code, label, mnemonic, operand, comment

Answer say(const std::string& text, MessageType type, MessageButtons buttons = MessageButtons::Ok)
{
    platform::messageBeep(platform::BeepKind::Information);
    return platform::showMessage(text, type, buttons);
}

// The lambda takes unsigned char because std::tolower is undefined for a negative value, which a
// plain char above 127 can be.
std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

void Assembler::CopyButClick()
{
    if (insertMode()) {
        return;
    }
    m_codeChanged = true;
    ExtractLinesToMemo();
}

// Extraction runs first because it sets m_copyFirst and m_copyLast, the rows deleted afterwards.
// If it refuses, nothing is deleted.
void Assembler::CutButClick()
{
    if (insertMode() || editMode()) {
        return;
    }
    if (ExtractLinesToMemo()) {
        m_codeChanged = true;
        DeleteSelectedLines(m_copyFirst, m_copyLast, true);
        ScrollGrid();
    }
}

// Flattens the chosen rows into m_codeMemo, five strings a row, and closes with "End": rows 3 to 4
// give 11 strings. The row count is not in the buffer; pasting works it out from m_copyFirst and
// m_copyLast, so those two and the buffer must change together. A refusal leaves the earlier
// buffer as it was.
bool Assembler::ExtractLinesToMemo()
{
    ClearFindMode();
    if (lineUnderConstruction() || insertMode() || m_pan.edit1.empty()) {
        return false;
    }
    const auto range = addressRange();
    if (!range) {
        return false;
    }
    const auto [first, last] = *range;
    m_copyFirst = first;
    m_copyLast = last;
    // Cells are kept as they are (an empty cell as an empty line), so that a cell holding "S" stays "S".
    m_codeMemo.clear();
    for (int row = first; row <= last; ++row) {
        for (int column = CodeCol; column < CodeColumns; ++column) {
            m_codeMemo.push_back(m_ws.code[row][column]);
        }
    }
    m_codeMemo.push_back("End");
    return true;
}

// The room check and the label scan come first because either may refuse, and neither touches the
// grid or the buffer. Then the buffer gets its new names, the rows go in, and UpdateHoldLabels
// looks for the new labels in the grid, so it has to follow the paste.
void Assembler::PasteButClick()
{
    ClearFindMode();
    if (lineUnderConstruction() || insertMode() || editMode() || m_pan.edit1.empty()) {
        return;
    }
    m_codeChanged = true;
    const int address = boxAddress(m_pan.edit1);
    if (address >= kCodeRows) {
        say("Address " + FormatFour(address) + " not found.", MessageType::Warning);
        return;
    }
    // Opening and saving empty the buffer, so a paste straight after either ends here.
    if (m_codeMemo.size() < static_cast<std::size_t>(kLinesPerRow)) {
        say("Nothing to paste.", MessageType::Information);
        return;
    }
    if (!CheckPasteRoom(address) || !ScanPasteBufferForLabels()) {
        return;
    }
    ChangePasteBufferLabels();
    PasteNewDataIntoGrid(address);
    UpdateTargetXs();
    UpdateHoldLabels();
    FindFirstLocation();
}

// Counts free rows twice. The total from the address onward must hold the block even if used rows
// have to move. The first unbroken free run only decides whether to ask: pasting 3 rows at row 10,
// with 10 and 11 used, 12 and 13 free and 14 used, finds a run of 2 and asks.
bool Assembler::CheckPasteRoom(int row)
{
    const int rows = m_copyLast - m_copyFirst + 1;
    int free = 0;
    for (int r = row; r < kCodeRows; ++r) {
        free += m_ws.inUse(r) ? 0 : 1;
    }
    if (free < rows) {
        say("Insufficient room to paste data", MessageType::Information);
        return false;
    }
    int start = row;
    while (start < kCodeRows && m_ws.inUse(start)) {
        ++start;
    }
    int run = 0;
    while (start + run < kCodeRows && !m_ws.inUse(start + run)) {
        ++run;
    }
    if (run < rows && say("Code block(s) must be moved down to paste code. Continue?", MessageType::Information,
                          MessageButtons::YesNo) != Answer::Yes) {
        return false;
    }
    return true;
}

// Given to the rename dialog as its test of a typed name. The name is checked in lower case, the
// form in which ScanPasteBufferForLabels stores it.
bool Assembler::acceptNewLabelName(const std::string& typed)
{
    const std::string name = lower(typed);
    if (name.empty()) {
        say("Must have label name.", MessageType::Warning);
        return false;
    }
    if (!isAssemblerSymbol(name)) {
        say(badSymbolMessage(name), MessageType::Error);
        return false;
    }
    // Names accepted earlier in the same scan are not in the grid or jump table yet, so the
    // pending list has to be searched as well.
    const bool inList =
        std::any_of(m_holdGrid.begin(), m_holdGrid.end(), [&](const auto& pair) { return pair.second == name; });
    if (CheckForDuplicateLabels(name) == 1 || inList) {
        say("Label Already Exists", MessageType::Error);
        return false;
    }
    if (!CheckforAssemblerLabels(name).empty()) {
        say(reservedWordMessage(name), MessageType::Information);
        return false;
    }
    return true;
}

// Looks at the label cell of each copied row, strings 1, 6, 11 and so on, and collects pairs of
// old and new name in m_holdGrid. The list is emptied first, so UpdateHoldLabels works only on
// this paste's renames.
bool Assembler::ScanPasteBufferForLabels()
{
    m_holdGrid.clear();
    for (std::size_t line = 1; line < m_codeMemo.size(); line += kLinesPerRow) {
        const std::string label = m_codeMemo[line];
        const int jumpRow = jumpRowOf(label);
        // A jump row without an address is a label that is used but not yet placed, so pasting its
        // definition is no conflict.
        if (jumpRow == 0 || m_ws.jump.cell(jumpRow, 0).empty()) {
            continue;
        }
        if (say("Label [" + label + "] in Paste Buffer is in use. Rename it?", MessageType::Warning,
                MessageButtons::OkCancel) != Answer::Ok) {
            return false;
        }
        // With no dialog installed the result is the same as a cancelled one, and the paste is
        // given up.
        const std::optional<std::string> name =
            m_renameDialog ? m_renameDialog([this](const std::string& typed) { return acceptNewLabelName(typed); })
                           : std::nullopt;
        if (!name) {
            say("Paste aborted.", MessageType::Information);
            return false;
        }
        if (m_holdGrid.size() >= kRenameListRows) {
            say("Out of memory.", MessageType::Information);
            return false;
        }
        m_holdGrid.emplace_back(label, lower(*name));
    }
    return true;
}

// Renames both the label cell and the operand cell, so a goto inside the block follows its own
// label: "loop" and "goto loop" both change. The code words of those jumps keep the old target
// until UpdateHoldLabels sets them.
void Assembler::ChangePasteBufferLabels()
{
    for (const auto& [oldLabel, newLabel] : m_holdGrid) {
        // The bound admits whole rows only, which keeps the closing "End" string out.
        for (std::size_t line = 0; line + kLinesPerRow <= m_codeMemo.size(); line += kLinesPerRow) {
            for (std::size_t cell : {line + 1, line + 3}) {
                if (m_codeMemo[cell] == oldLabel) {
                    m_codeMemo[cell] = newLabel;
                }
            }
        }
    }
}

// Takes the copied rows last to first and writes each at the same grid row, after moving the
// earlier ones down. Rows A, B, C pasted at 10 go in as C, then B above C, then A above both,
// which restores their order.
void Assembler::PasteNewDataIntoGrid(int row)
{
    const int rows = m_copyLast - m_copyFirst + 1;
    int written = 0;
    for (int copied = rows - 1; copied >= 0; --copied) {
        // Rows already pasted, free ones included, move down with the block after them.
        if ((written > 0 || m_ws.inUse(row)) && !shiftDownFrom(row, row + written)) {
            break;
        }
        // Starting at CodeCol leaves the address cell alone, as an address belongs to the grid row
        // and not to the copied line.
        for (int column = CodeCol; column < CodeColumns; ++column) {
            m_ws.code[row][column] = m_codeMemo[copied * kLinesPerRow + column - CodeCol];
        }
        if (const int jumpRow = jumpRowOf(m_ws.code[row][LabelCol])) {
            m_ws.jump.setCell(jumpRow, 0, FormatFour(row) + "      X");
        }
        CheckLineforGotoCall(row);
        ++written;
    }
}

// Builds the instruction word from the jump table: 2000 hex plus the target for call, 2800 hex
// plus the target for goto, so a goto to 001A becomes 281A. Only the first four characters of the
// address cell are read, because PasteNewDataIntoGrid adds a tail after them.
void Assembler::CheckLineforGotoCall(int row)
{
    CodeRow& line = m_ws.code[row];
    if (line[MnemonicCol] != "call" && line[MnemonicCol] != "goto") {
        return;
    }
    const int jumpRow = jumpRowOf(line[OperandCol]);
    if (jumpRow == 0) {
        return;
    }
    const std::string& address = m_ws.jump.cell(jumpRow, 0);
    if (!address.empty()) {
        const int base = line[MnemonicCol] == "call" ? 0x2000 : 0x2800;
        line[CodeCol] = FormatFour(base + std::stoi(HexToDec(address.substr(0, 4))));
    } else if (line[CodeCol].find('X') == std::string::npos) {
        line[CodeCol] =
            std::string(line[MnemonicCol] == "call" ? "20" : "28") + "XX    ;" + std::to_string(jumpRow) + ";";
    }
}

// Enters each renamed label in the first jump row with no name, then rewrites the code word of
// every line that uses it as operand. The address comes from searching the grid, since the rows
// have moved during the paste.
void Assembler::UpdateHoldLabels()
{
    for (const auto& [oldLabel, newLabel] : m_holdGrid) {
        int codeRow = -1;
        for (int row = 0; row < kCodeRows && codeRow < 0; ++row) {
            if (m_ws.code[row][LabelCol] == newLabel) {
                codeRow = row;
            }
        }
        int jumpRow = 0;
        for (int row = 1; row <= 254 && jumpRow == 0; ++row) {
            if (m_ws.jump.cell(row, 1).empty()) {
                jumpRow = row;
            }
        }
        if (codeRow < 0 || jumpRow == 0) {
            continue;
        }
        m_ws.jump.setCell(jumpRow, 0, FormatFour(codeRow));
        m_ws.jump.setCell(jumpRow, 1, newLabel);
        for (CodeRow& line : m_ws.code) {
            if (line[OperandCol] == newLabel) {
                line[CodeCol] = FormatFour((line[MnemonicCol] == "call" ? 0x2000 : 0x2800) + codeRow);
            }
        }
    }
}

} // namespace kivoasm
