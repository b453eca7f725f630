/*
 * Fills the main window's menu bar from top to bottom and hands back a struct of pointers to the
 * entries and submenus that other code needs. No handler is connected here: MainWindow stores the
 * struct first and connects its actions afterwards, so state given to an entry during the build
 * triggers none of those handlers. The tutorial entry, the project submenu and the sound entry
 * start disabled and wait for later code to enable them.
 */
#include "MainMenu.h"

#include "platform/qt/Widgets.h"

#include <QMenu>

namespace kivosim {

using platform::addEntry;
using platform::addMenu;
using platform::addSubMenu;

MainMenu buildMainMenu(QMenuBar* bar)
{
    MainMenu m;
    constexpr bool checkable = true;

    QMenu* file = addMenu(bar, "File1", "&File");
    m.Open1 = addEntry(file, "Open1", "&Open List");
    file->addSeparator();
    m.Exit1 = addEntry(file, "Exit1", "E&xit");

    QMenu* display = addMenu(bar, "Display1", "&Display");
    // Checkable because MainWindow::bindSideWindow shows or closes the window by the checked
    // state, and unchecks the entry when the window reports that it was closed.
    m.RAM1 = addEntry(display, "RAM1", "&RAM", checkable);
    m.EEPROM1 = addEntry(display, "EEPROM1", "EE&PROM", checkable);
    m.Stack1 = addEntry(display, "Stack1", "&Stack", checkable);
    m.Float1 = addEntry(display, "Float1", "&Float", checkable);
    m.Visual1 = addEntry(display, "Visual1", "&Visual", checkable, true);
    m.Randomise1 = addEntry(display, "Randomise1", "&Initialise", checkable, true);
    m.StartupTimers1 = addEntry(display, "StartupTimers1", "&Startup Timers", checkable);
    m.ALU1 = addEntry(display, "ALU1", "AL&U", checkable);
    m.SeeList = addEntry(display, "SeeList", "&List");
    m.Tutorial = addEntry(display, "Tutorial", "&Tutorials", checkable);
    m.Tutorial->setEnabled(false); // until start-up ends

    QMenu* modules = addMenu(bar, "Modules1", "&Modules");
    // The local pointer fills the submenu, while the member lets callers reach it after the build.
    QMenu* portA = m.PortA1 = addSubMenu(modules, "PortA1", "Port&A");
    m.RA4LED1 = addEntry(portA, "RA4LED1", "RA4 &OC", checkable);
    m.RA4In1 = addEntry(portA, "RA4In1", "RA4 S&chmitt", checkable);
    m.Signal1 = addEntry(portA, "Signal1", "&Signal", checkable);
    m.Switch1 = addEntry(portA, "Switch1", "S&witch", checkable);
    QMenu* portB = m.PortB1 = addSubMenu(modules, "PortB1", "Port&B");
    m.N7Seg1 = addEntry(portB, "N7Seg1", "7&Seg", checkable);
    m.PortBIRQ1 = addEntry(portB, "PortBIRQ1", "RB &Change", checkable);
    m.RB0Int1 = addEntry(portB, "RB0Int1", "R&B0 Int", checkable);
    m.Project1 = addSubMenu(modules, "Project1", "&Project");
    // Checking either project entry puts the chip's registers in board mode and unchecks the port
    // modules; only this one also turns on the modules' real-world state.
    m.RealWorld2 = addEntry(m.Project1, "RealWorld2", "Real &World", checkable);
    m.Analog2 = addEntry(m.Project1, "Analog2", "Analo&g", checkable);
    m.Project1->menuAction()->setEnabled(false); // until the COM port is open

    QMenu* fuses = addMenu(bar, "Fuses1", "F&uses");
    m.WDT1 = addEntry(fuses, "WDT1", "&WDT", checkable);
    m.PWRTE1 = addEntry(fuses, "PWRTE1", "&PWRTE", checkable, true);

    QMenu* sound = addMenu(bar, "Sound1", "&Sound");
    m.On1 = addEntry(sound, "On1", "&On");
    m.On1->setEnabled(false); // until a wave-output device is found

    QMenu* help = addMenu(bar, "Help1", "&Help");
    m.Contents1 = addEntry(help, "Contents1", "&Contents");
    return m;
}

} // namespace kivosim
