/*
 * Declares the pointers through which MainWindow reaches the menu's actions and submenus, and the
 * function that creates them on a given bar.
 */
#pragma once

class QAction;
class QMenu;
class QMenuBar;

namespace kivosim {

// The main window's menu. Entries keep their captions with accelerators; objectNames follow their handlers.
struct MainMenu {
    // Null until buildMainMenu's result is assigned, so connecting to an entry must wait for that.
    QAction* Open1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* RAM1 = nullptr;
    QAction* EEPROM1 = nullptr;
    QAction* Stack1 = nullptr;
    QAction* Float1 = nullptr;
    QAction* Visual1 = nullptr;
    QAction* Randomise1 = nullptr;
    QAction* StartupTimers1 = nullptr;
    QAction* ALU1 = nullptr;
    QAction* SeeList = nullptr;
    QAction* Tutorial = nullptr;
    QMenu* PortA1 = nullptr;
    QMenu* PortB1 = nullptr;
    QAction* RA4LED1 = nullptr;
    QAction* RA4In1 = nullptr;
    QAction* Signal1 = nullptr;
    QAction* Switch1 = nullptr;
    QAction* N7Seg1 = nullptr;
    QAction* PortBIRQ1 = nullptr;
    QAction* RB0Int1 = nullptr;
    // Kept as a menu because it is enabled or disabled as a whole, through its menuAction().
    QMenu* Project1 = nullptr;
    QAction* RealWorld2 = nullptr;
    QAction* Analog2 = nullptr;
    QAction* WDT1 = nullptr;
    QAction* PWRTE1 = nullptr;
    QAction* On1 = nullptr;
    QAction* Contents1 = nullptr;
};

MainMenu buildMainMenu(QMenuBar* bar);

} // namespace kivosim
