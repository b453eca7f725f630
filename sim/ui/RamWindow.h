#pragma once

#include "SimWindows.h"
#include "lib/pic/Registers.h"
#include "platform/qt/SideWindow.h"

namespace platform {
class StringGrid;
} // namespace platform

namespace kivosim {

class Chip;
class RegisterFile;

// The register file as a grid of names and values, rows 1..257 as the register rows; a value shows red while
// it still holds its power-on or reset value. Choosing a register here or on a main window panel opens the
// Enter Data dialog for it.
class RamWindow : public platform::SideWindow {
    Q_OBJECT
public:
    static constexpr int kWRow = Row::W;
    static constexpr int kClientWidth = 164;

    RamWindow(QWidget* mainWindow, Chip& chip);
    void attach(const SimWindows& windows) { m_windows = windows; }

    platform::StringGrid* RAMGrid() const { return m_grid; }
    int selectedRow() const { return m_selectedRow; }
    int selectedColumn() const { return m_selectedColumn; }
    void setSelectedRow(int row) { m_selectedRow = row; }
    bool timer2Paused() const { return m_timer2Paused; }
    void setTimer2Paused(bool paused) { m_timer2Paused = paused; }

    // Pull the rows from the register file.
    void refresh();
    void refreshRow(int row);

    void ClearRadix();
    void ResetRAMNames();
    void SetRAMatClear();
    // Power-on values with the panels, the data EEPROM from the List File's image and an empty stack.
    void InitialiseAll();
    // The EEPROM and Stack windows from the chip.
    void showEeprom();
    void showStack();
    // The main window's register panels from the register file, the input pins at random levels until they are
    // next worked out, and the data panel on register 0Ch.
    void SetPans();
    // The register and pin panels as the chip holds them now (after a step or a tick).
    void showRegisters();
    // Recompute the port pins and show them.
    void PortAControl();
    void PortBControl();
    void ClearStack();

    void AlterPanData();
    // fromAnimation: the request waited for a running animation, whose timer restarts when nothing opens.
    void ChangeData(bool fromAnimation = false);
    void SetInputFormCaption();

    void RAMGridSelectCell(int row, int column);
    void RAMGridDblClick();
    void RAMGridTopLeftChanged();

private:
    void openForSelectedRow();
    // The row as the panels show it: in visual running a result waits for the step delivering it.
    std::uint8_t shownValue(int row) const;
    bool shownDefined(int row) const;

    Chip& m_chip;
    RegisterFile& m_registers;
    SimWindows m_windows;
    platform::StringGrid* m_grid;
    int m_selectedRow = 1;
    int m_selectedColumn = 1;
    bool m_timer2Paused = false;
};

} // namespace kivosim
