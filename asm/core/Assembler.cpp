/*
 * Keeps the input state of a guided assembler window: captions, keys and radix buttons carry
 * colours, and the click handlers read those colours back to decide whether a click counts.
 * FormCreate puts the form in its idle state, and Timer1Timer then fills the tables and remembers
 * the start folder. DoClearRoutine brings the construction row back to idle once okButClick has
 * dealt with a line, and ClearFindMode ends a search and the calculator together. The change flags
 * meet in anyChange, which FormCloseQuery uses to protect unsaved work.
 */
#include "Assembler.h"

#include "NumberText.h"
#include "platform/core/Help.h"
#include "platform/core/Messages.h"
#include "platform/core/ProgramFolder.h"

#include <algorithm>
#include <stdexcept>

namespace kivoasm {

using platform::MessageButtons;
using platform::MessageType;

Assembler::Assembler()
{
    m_colours.fill(Colour::Black);
    m_keys.fill(Colour::Black);
    m_radix.fill(Colour::Black);
    setColour(Caption::Label, Colour::Red);
    setColour(Caption::Command, Colour::Red);
    setColour(Caption::JumpTable, Colour::Red);
    setColour(Caption::Edit, Colour::Blue);
    setColour(Caption::Insert, Colour::Blue);
    setColour(Caption::RamOpen, Colour::Maroon);
    setColour(Caption::RamSave, Colour::Maroon);
    setColour(Caption::ConOpen, Colour::Maroon);
    setColour(Caption::ConSave, Colour::Maroon);
    // The address column is filled once here; a row's index is its address, so row 10 shows
    // FormatFour(10).
    for (int address = 0; address < kCodeRows; ++address) {
        m_ws.code[address][AddressCol] = FormatFour(address);
    }
}

void Assembler::FormCreate()
{
    platform::makeProgramFolderCurrent();
    m_codeMemo.clear();
    ClearSelectedCells();
}

void Assembler::Timer1Timer()
{
    SetUpDefaultTableValues(m_ws);
    // Must follow the default tables: the freshly filled workspace counts as unchanged, so closing
    // straight away asks nothing.
    m_codeChanged = m_jumpTableChanged = m_ramTableChanged = m_constantTableChanged = false;
    // The error_code overload does not throw; if the folder can't be read, both paths end up
    // empty.
    std::error_code error;
    m_programFolder = std::filesystem::current_path(error);
    m_projectFolder = m_programFolder;
}

bool Assembler::anyChange() const
{
    return m_codeChanged || m_jumpTableChanged || m_ramTableChanged || m_constantTableChanged;
}

bool Assembler::FormCloseQuery()
{
    // A line half built (or a line taken into Edit mode) would make Save refuse; leave it first so that the
    // answer Yes really saves the project.
    if (lineUnderConstruction() || editMode()) {
        ClearButClick();
    }
    if (anyChange()) {
        if (platform::showMessage("Current Project has changed. Save?", MessageType::Confirmation,
                                  MessageButtons::YesNo) == platform::Answer::Yes) {
            // saveClick returns nothing, so the change flags tested next are the only sign of how
            // it ended.
            saveClick();
            if (anyChange()) {
                return false; // the save was cancelled or failed: keep the work on screen
            }
        }
    }
    // Reached only when the window really closes; a refused close leaves the help system running.
    platform::HelpSystem::instance().quit();
    return true;
}

// Turns an exception from a handler into an error message. Changes the handler made before the
// throw stay, and its remaining steps are skipped.
void Assembler::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        platform::showMessage(error.what(), MessageType::Error);
    }
}

// --- colour helpers and the idle state

void Assembler::setKeys(int count, Colour colour)
{
    // Colours the keys below count and blackens the rest: 2 leaves keys 0 and 1 for binary, 10 the
    // decimal digits, 16 the whole keypad.
    for (int key = 0; key < 16; ++key) {
        m_keys[key] = key < count ? colour : Colour::Black;
    }
}

// Mode 1 switches the whole keypad off; any other value lights all sixteen keys.
void Assembler::SetNumberButtons(int mode)
{
    m_keys.fill(mode == 1 ? Colour::Black : Colour::Red);
}

void Assembler::TurnRadixButtons(const std::string& colour)
{
    if (colour == "Red") {
        m_radix[0] = m_radix[1] = m_radix[2] = Colour::Red;
        // The calculator has no ASCII form, so that button stays dark while it is on.
        m_radix[3] = m_calculatorOn ? Colour::Black : Colour::Red;
    } else {
        m_radix.fill(Colour::Black);
    }
}

void Assembler::SetEdButtonsToBlack()
{
    setColour(Caption::EdJump, Colour::Black);
    setColour(Caption::EdRam, Colour::Black);
    setColour(Caption::EdCon, Colour::Black);
}

// Drops the line being built and waits for a label or command at m_currentAddress. It leaves the
// change flags, m_overwriteGuard and m_targetRow alone; callers must advance the address first,
// because the address text and the scroll position are taken from it.
void Assembler::DoClearRoutine()
{
    m_keys.fill(Colour::Black);
    m_radix.fill(Colour::Black);
    SetEdButtonsToBlack();
    for (Caption c : {Caption::RamOpen, Caption::RamSave, Caption::ConOpen, Caption::ConSave}) {
        setColour(c, Colour::Black);
    }
    m_pan.calcEnabled = false;
    m_pan.calc.clear();
    m_pan.calcUpperCase = true;
    setColour(Caption::Operand, Colour::Black);
    setColour(Caption::RamList, Colour::Black);
    setColour(Caption::Constants, Colour::Black);
    setColour(Caption::Command, Colour::Red);
    setColour(Caption::Label, Colour::Red);
    setColour(Caption::JumpTable, Colour::Red);
    setColour(Caption::ToF, Colour::Black);
    setColour(Caption::ToW, Colour::Black);
    m_pan.operand.clear();
    m_pan.command.clear();
    m_pan.label.clear();
    m_pan.code.clear();
    m_pan.construct.clear();
    m_pan.destination.clear();
    m_pan.comment.clear();
    m_pan.address = FormatFour(m_currentAddress);
    m_pan.expect = "Expecting Label or Command";
    setColour(Caption::Ok, Colour::Black);
    ScrollGrid();
    m_operandKind = OperandKind::File;
    m_literalEntry.clear();
    m_literalRadix.clear();
    // Zero means no jump row recorded yet, so the next recordJumpRow fills this field first.
    m_labelRow = 0;
    m_lineHasLabel = false;
    m_targetUnresolved = false;
    m_editedTable = TableId::None;
}

void Assembler::ClearFindMode()
{
    m_findActive = false;
    m_foundAny = false;
    m_searchRow = 0;
    setColour(Caption::Find, Colour::Green);
    // The calculator shares the keypad and radix buttons with literal entry, so they are darkened
    // only if it was on.
    if (m_calculatorOn) {
        m_calculatorOn = false;
        m_keys.fill(Colour::Black);
        m_pan.calc.clear();
        m_radix.fill(Colour::Black);
    }
}

void Assembler::ScrollGrid()
{
    // Keeps eight rows of context above the current address where possible: address 20 gives top
    // row 12, address 5 gives 0.
    m_topRow = std::clamp(m_currentAddress - 8, 0, kLastTopRow);
    ClearSelectedCells();
}

void Assembler::ClearSelectedCells()
{
    // After the last row is filled the current address equals kCodeRows, one past the grid, hence
    // the limit.
    m_gridSelectionRow = std::min(m_currentAddress, kCodeRows - 1);
    m_selectionCoversLine = false;
}

void Assembler::GridScrollScroll(int position)
{
    m_topRow = std::clamp(position, 0, kLastTopRow);
}

void Assembler::selectCell(TableId, int row, int column)
{
    // The heading row and the first column are fixed: a click there keeps the previous selection.
    if (row >= 1 && column >= 1) {
        m_selectedRow = row;
        m_selectedColumn = column;
    }
}

bool Assembler::Edit1KeyPress(char key)
{
    const bool hex = (key >= '0' && key <= '9') || (key >= 'a' && key <= 'f') || (key >= 'A' && key <= 'F');
    // Backspace and Enter pass as well, so the box can still be corrected and confirmed.
    if (hex || key == '\b' || key == '\r') {
        return true;
    }
    platform::messageBeep(platform::BeepKind::Information);
    platform::showMessage("Use Hex Numbers only!", MessageType::Error);
    return false;
}

} // namespace kivoasm
