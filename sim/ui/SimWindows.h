#pragma once

namespace kivosim {

class MainWindow;
class EnterDataDialog;
class RamWindow;
class StackWindow;
class EepromWindow;
class ListWindow;
class ImageHolderWindow;

// The simulator's seven windows, which reach each other through this one set.
struct SimWindows {
    MainWindow* main = nullptr;
    EnterDataDialog* input = nullptr;
    RamWindow* ram = nullptr;
    StackWindow* stack = nullptr;
    EepromWindow* eeprom = nullptr;
    ListWindow* list = nullptr;
    ImageHolderWindow* images = nullptr;
};

// Creates the windows in their fixed order, main window first, and returns them.
SimWindows createSimWindows();

} // namespace kivosim
