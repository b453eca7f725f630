// The RAM window's refresh of the other windows: the main window's panels, the EEPROM grid and the stack.
#include "EepromWindow.h"
#include "EnterDataDialog.h"
#include "MainWindow.h"
#include "RamWindow.h"
#include "StackWindow.h"
#include "platform/qt/Widgets.h"
#include "sim/core/Chip.h"

namespace kivosim {
namespace {

// Ties a main window panel to the register row whose value it shows. showRegisters() walks the
// table of these, so a further value panel needs only an entry there.
struct PanelOfRow {
    const char* panel;
    int row;
};

// Panels that show a register's value as it is (the pins have panels of their own).
constexpr PanelOfRow kValuePanels[] = {
    {"RtccPan", Row::TMR0},     {"PclPan", Row::PCL},       {"StatusPan", Row::STATUS}, {"FSRPan", Row::FSR},
    {"PAOutPan", Row::PORTA},   {"PBOutPan", Row::PORTB},   {"EedataPan", Row::EEDATA}, {"EeadrPan", Row::EEADR},
    {"PclathPan", Row::PCLATH}, {"IntconPan", Row::INTCON}, {"OptionPan", Row::OPTION}, {"PATrisPan", Row::TRISA},
    {"PBTrisPan", Row::TRISB},  {"EeconPan", Row::EECON1},  {"WRegPan", Row::W},
};

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

void RamWindow::showRegisters()
{
    MainWindow& main = *m_windows.main;
    const ShownRegisters& shown = main.runControl().player().shown();
    for (const PanelOfRow& entry : kValuePanels) {
        // shownValue() is also the grid's source, so a panel and its grid row agree, and the row's
        // own radix decides how the number is written.
        main.panel(entry.panel)->setText(text(m_chip.labels().textInRadix(entry.row, shownValue(entry.row))));
    }
    // The pins are written in the radix of the port's row, so the in and out panels of one port
    // read in the same base.
    main.panel("PAInPan")->setText(text(m_chip.labels().textInRadix(Row::PORTA, shown.portAPins(m_registers))));
    main.panel("PBInPan")->setText(text(m_chip.labels().textInRadix(Row::PORTB, shown.portBPins(m_registers))));
}

void RamWindow::SetPans()
{
    // Until the pins are next recomputed, the inputs show random levels.
    m_registers.setRandomPins();
    // Any pin level set here has to come after the random ones, which would overwrite it, and
    // before showRegisters(), which puts the levels on the panels.
    m_windows.main->modules().portA().schmittFromCharge();
    showRegisters();
    MainWindow& main = *m_windows.main;
    const int row = Row::FirstGeneral;
    main.panel("RamDataPan")->setText(text(m_chip.labels().valueText(m_registers, row)));
    main.panel("RamDataPan")->setTextColour(m_chip.marks().ValueDefined(m_registers, row) ? Qt::black : Qt::red);
    main.panel("RamAdPan")->setText(text(m_chip.labels().name(row)));
}

void RamWindow::PortAControl()
{
    MainWindow& main = *m_windows.main;
    const std::uint8_t pins = m_registers.PortAControl();
    main.panel("PAInPan")->setText(text(m_chip.labels().textInRadix(Row::PORTA, pins)));
    // The address panel's text is what tells which register the data panel shows. The match
    // therefore works only while that panel holds the row's current label, as SetPans() writes it.
    if (main.panel("RamAdPan")->text() == text(m_chip.labels().name(Row::PORTA))) {
        main.panel("RamDataPan")->setText(main.panel("PAInPan")->text());
    }
}

void RamWindow::PortBControl()
{
    MainWindow& main = *m_windows.main;
    const std::uint8_t pins = m_registers.PortBControl();
    main.panel("PBInPan")->setText(text(m_chip.labels().textInRadix(Row::PORTB, pins)));
    // The data panel shows the pins just computed, not the ones before this update.
    if (main.panel("RamAdPan")->text() == text(m_chip.labels().name(Row::PORTB))) {
        main.panel("RamDataPan")->setText(main.panel("PBInPan")->text());
    }
}

void RamWindow::ClearStack()
{
    m_chip.stack().clear();
    showStack();
}

void RamWindow::showStack()
{
    const ReturnStack& stack = m_chip.stack();
    m_windows.stack->showStack(stack);
    m_windows.main->panel("LevelPan")->setText(QString::number(stack.depth()));
    // Entry 0 is read only when the stack holds something; an empty stack shows a dash.
    m_windows.main->panel("StackPan")
        ->setText(stack.empty() ? QStringLiteral("-") : QString::fromStdString(stackEntryText(stack, 0)));
}

void RamWindow::showEeprom()
{
    // kBytes bounds the window's addresses and the chip's array alike, so the array must hold at
    // least that many bytes.
    for (int address = 0; address < EepromWindow::kBytes; ++address) {
        m_windows.eeprom->showByte(address, m_chip.eeprom()[static_cast<std::size_t>(address)]);
    }
}

void RamWindow::InitialiseAll()
{
    // The chip comes first, because the refreshes below read their values from it.
    m_chip.InitialiseAll();
    // The page picture starts again from bank 0.
    m_windows.input->data().setRamPageFlag(0);
    m_windows.main->showRamPage(0);
    m_windows.input->data().SetRamPage(false);
    refresh();
    SetPans();
    showEeprom();
    m_windows.stack->setHeader();
    showStack();
    // Only the background returns to white; handing the panel its own text colour leaves that as
    // it was.
    m_windows.main->panel("IntconPan")->setColours(Qt::white, m_windows.main->panel("IntconPan")->textColour());
}

} // namespace kivosim
