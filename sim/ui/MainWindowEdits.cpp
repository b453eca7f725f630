// The main window's side of the Enter Data dialog: the panels after a write, the prescaler, and the clocks
// that the dialog paused.
#include "AnimationLink.h"
#include "EnterDataPageView.h"
#include "MainWindow.h"
#include "ModuleViews.h"
#include "RamWindow.h"
#include "platform/qt/Widgets.h"

namespace kivosim {

void MainWindow::registerWritten(int row, const std::string& text)
{
    refreshPanels();
    m_windows.ram->refresh();
    m_moduleViews->refresh(); // a port or TRIS write moves the module's pins
    if (row == Row::W) {
        panel("WRegPan")->setText(QString::fromStdString(text));
        return;
    }
    const QString shown = panel("RamAdPan")->text();
    if (shown == QString::fromStdString(m_chip.labels().name(row))) {
        panel("RamDataPan")->setText(QString::fromStdString(text));
    }
    // A port write recomputes the pins, and a port on the data panel shows its pins, not its latch.
    const RegisterLabels& labels = m_chip.labels();
    if ((row == Row::PORTA || row == Row::TRISA) && shown == QString::fromStdString(labels.name(Row::PORTA))) {
        panel("RamDataPan")->setText(panel("PAInPan")->text());
    }
    if ((row == Row::PORTB || row == Row::TRISB || row == Row::OPTION) &&
        shown == QString::fromStdString(labels.name(Row::PORTB))) {
        panel("RamDataPan")->setText(panel("PBInPan")->text());
    }
}

void MainWindow::labelChanged(int row, const std::string& name)
{
    m_run.player().registerRenamed(row, name);
    m_link->refresh();
    m_windows.ram->refreshRow(row);
    if (RegisterFile::TestForDuplication(row)) {
        m_windows.ram->refreshRow(RegisterFile::twinRow(row));
    }
}

void MainWindow::prescalerCleared()
{
    m_chip.tmr0Edited();
    refreshPrescaler();
}

void MainWindow::optionWritten()
{
    m_chip.optionEdited();
    refreshPrescaler();
}

void MainWindow::showRamPage(int page)
{
    m_page->showPage(page);
}

bool MainWindow::pageSoundWanted() const
{
    return m_run.flags().visual && m_run.flags().soundOn;
}

void MainWindow::dialogClosed(bool)
{
    if (m_windows.ram->timer2Paused()) {
        m_windows.ram->setTimer2Paused(false);
        timer2().setEnabled(true);
    }
    resumeAnimation();
}

} // namespace kivosim
