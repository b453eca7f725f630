/*
 * Shows the register file as a two-column grid and opens the Enter Data dialog for the row chosen
 * there or on a panel. Grid, register file and labels share one row numbering, so the selected row
 * is all that passes from a press to the dialog. A request made while the program runs is put off
 * with requestEdit(); otherwise ChangeData() prepares the dialog and shows it. attach() has to
 * come before the edit paths, which use the other windows without testing for them.
 */
#include "RamWindow.h"

#include "EepromWindow.h"
#include "EnterDataDialog.h"
#include "MainWindow.h"
#include "platform/core/Messages.h"
#include "platform/qt/StringGrid.h"
#include "platform/qt/Widgets.h"
#include "sim/core/Chip.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kivosim {
namespace {

constexpr int kGridRows = Row::NoRegister + 1; // the header and rows 1..257
constexpr int kNameWidth = 82;                 // presses at x >= 82 fall in the value column
constexpr int kRowHeight = 16;
constexpr int kLastTopRow = 245;

struct CaptionOfRow {
    int row;
    const char* caption;
};

constexpr CaptionOfRow kCaptions[] = {
    {Row::TMR0, "RTCC"},     {Row::PCL, "PCL"},       {Row::STATUS, "STATUS"}, {Row::FSR, "FSR"},
    {Row::PORTA, "PORTA"},   {Row::PORTB, "PORTB"},   {Row::EEDATA, "EEDATA"}, {Row::EEADR, "EEADR"},
    {Row::PCLATH, "PCLATH"}, {Row::INTCON, "INTCON"}, {Row::OPTION, "OPTION"}, {Row::TRISA, "TRISA"},
    {Row::TRISB, "TRISB"},   {Row::EECON1, "EECON1"}, {Row::EECON2, "EECON2"},
};

const QString kWCaption = QStringLiteral("W Reg Data");

} // namespace

RamWindow::RamWindow(QWidget* mainWindow, Chip& chip)
    : platform::SideWindow(mainWindow, "TRmform", "RAM"), m_chip(chip), m_registers(chip.registers())
{
    m_grid = new platform::StringGrid(this, "RAMGrid", kGridRows, {kNameWidth, 64}, kRowHeight);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);

    connect(m_grid, &platform::StringGrid::cellSelected, this, &RamWindow::RAMGridSelectCell);
    connect(m_grid, &platform::StringGrid::gridDoubleClicked, this, &RamWindow::RAMGridDblClick);
    connect(m_grid, &platform::StringGrid::topLeftChanged, this, &RamWindow::RAMGridTopLeftChanged);

    // The client width stays at 164; the height is at least 34 (the header and one row).
    setFixedWidth(kClientWidth);
    setMinimumHeight(34);
    resize(kClientWidth, 300);
    refresh();
}

void RamWindow::refresh()
{
    for (int row = 0; row < kGridRows; ++row) {
        refreshRow(row);
    }
}

void RamWindow::refreshRow(int row)
{
    if (row == 0) {
        m_grid->setCellText(0, 0, "Addr");
        m_grid->setCellText(0, 1, "Data");
        return;
    }
    if (row >= kGridRows) {
        return;
    }
    m_grid->setCellText(row, 0, QString::fromStdString(m_chip.labels().name(row)));
    m_grid->setCellText(row, 1, QString::fromStdString(m_chip.labels().textInRadix(row, shownValue(row))));
    m_grid->setCellColour(row, 1, shownDefined(row) ? Qt::black : Qt::red);
}

std::uint8_t RamWindow::shownValue(int row) const
{
    // Before attach() there is no main window and so no player to ask; the constructor's refresh()
    // gets the register file's own value.
    return m_windows.main ? m_windows.main->runControl().player().shown().value(m_registers, row)
                          : m_registers.value(row);
}

bool RamWindow::shownDefined(int row) const
{
    return m_windows.main ? m_windows.main->runControl().player().shown().defined(m_registers, m_chip.marks(), row)
                          : m_chip.marks().ValueDefined(m_registers, row);
}

void RamWindow::ClearRadix()
{
    m_chip.labels().ClearRadix();
    refresh();
}

void RamWindow::ResetRAMNames()
{
    m_chip.labels().ResetRAMNames();
    m_windows.eeprom->setHeader();
    refresh();
}

void RamWindow::SetRAMatClear()
{
    m_chip.SetRAMatClear();
    refresh();
}

void RamWindow::AlterPanData()
{
    if (m_windows.main->menu().Tutorial->isChecked()) {
        return;
    }
    openForSelectedRow();
}

// What AlterPanData does once past its tutorial test; the grid's own double-click comes in here directly.
void RamWindow::openForSelectedRow()
{
    // The radix goes in before the run-state test, so a request put off to a later boundary has it
    // as well.
    m_windows.input->setRadix(m_chip.labels().radix(m_selectedRow));
    if (m_windows.main->RunState() == RunState::Running) {
        m_windows.main->requestEdit(); // the next instruction boundary opens the dialog
        return;
    }
    ChangeData();
}

void RamWindow::ChangeData(bool fromAnimation)
{
    EnterDataDialog& input = *m_windows.input;
    const bool w = m_selectedRow == kWRow;
    if (w) {
        // W starts from the text of its panel, in whatever radix that shows. Data entry is forced
        // because text entry is disabled for W just below.
        input.Edit1()->setText(m_windows.main->panel("WRegPan")->text());
        input.DatRB()->setChecked(true);
    }
    // Both buttons are set for each request, since the dialog is reused and an INDF row leaves
    // data entry disabled.
    input.DatRB()->setEnabled(true);
    input.TexRB()->setEnabled(!w);
    if (m_selectedRow == Row::INDF || m_selectedRow == Row::INDF1) {
        // INDF has only a name.
        input.DatRB()->setEnabled(false);
        input.TexRB()->setChecked(true);
    }
    if (RegisterFile::isUnimplemented(m_selectedRow)) {
        platform::messageBeep(platform::BeepKind::Warning);
        platform::showMessage("Unimplemented RAM location.", platform::MessageType::Information);
        // No dialog follows on this path, so a request that had waited for an animation must
        // restart it here.
        if (fromAnimation) {
            m_windows.main->resumeAnimation();
        }
        return;
    }
    // For ordinary rows the mode is the one left checked from the last use; W and INDF have had
    // theirs forced above.
    if (input.DatRB()->isChecked()) {
        input.SetDataMode();
    } else {
        input.SetTextMode();
    }
    SetInputFormCaption();
    platform::Timer& timer2 = m_windows.main->timer2();
    // Stopped before showModal(), so that no tick arrives while the dialog is open. The flag is
    // set only when the timer was running, which keeps one that was already off from being taken
    // for a paused one.
    if (timer2.enabled()) {
        timer2.setEnabled(false);
        m_timer2Paused = true; // the dialog starts it again
    }
    input.showModal();
}

void RamWindow::SetInputFormCaption()
{
    EnterDataDialog& input = *m_windows.input;
    if (m_selectedRow == kWRow) {
        input.setWindowTitle(kWCaption);
        return;
    }
    for (const CaptionOfRow& entry : kCaptions) {
        if (entry.row == m_selectedRow) {
            input.setWindowTitle(entry.caption);
            return;
        }
    }
    // Rows outside the table take their label, so a row labelled COUNT gives the title "RAM
    // [COUNT]".
    input.setWindowTitle("RAM [" + QString::fromStdString(m_chip.labels().name(m_selectedRow)) + "]");
}

void RamWindow::RAMGridSelectCell(int row, int column)
{
    m_selectedRow = row;
    m_selectedColumn = column;
    // The dialog follows the selection at once, so its radix is already that of the new row before
    // any double-click.
    m_windows.input->setRadix(m_chip.labels().radix(row));
}

void RamWindow::RAMGridDblClick()
{
    const QPoint press = m_grid->lastPress();
    // A press at (82, 16) is the first one accepted; (81, 16) is still in the name column and (82,
    // 15) in the header. The row itself comes from the selection, not from this point.
    if (press.x() < kNameWidth || press.y() < kRowHeight) {
        return; // only the value column below the header
    }
    m_windows.input->setIgnoreRadixClickOnce(false);
    openForSelectedRow();
}

// Keeps the grid from scrolling to its very end.
void RamWindow::RAMGridTopLeftChanged()
{
    // A top row of 246 is put back to 245. Should that raise the signal again, the test fails and
    // the handling ends there.
    if (m_grid->topRow() == kLastTopRow + 1) {
        m_grid->setTopRow(kLastTopRow);
    }
}

} // namespace kivosim
