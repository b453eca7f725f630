#include "SimWindows.h"

#include "EepromWindow.h"
#include "EnterDataDialog.h"
#include "ImageHolderWindow.h"
#include "ListWindow.h"
#include "MainWindow.h"
#include "RamWindow.h"
#include "StackWindow.h"

namespace kivosim {

SimWindows createSimWindows()
{
    SimWindows w;
    w.main = new MainWindow;
    w.input = new EnterDataDialog(w.main);
    w.ram = new RamWindow(w.main, w.main->chip());
    w.stack = new StackWindow(w.main);
    w.eeprom = new EepromWindow(w.main);
    w.list = new ListWindow(w.main, w.main->chip().program());
    w.images = new ImageHolderWindow(w.main);
    w.main->attach(w);
    w.ram->attach(w);
    w.list->attach(w);
    // The dialog writes the chip's registers, on the row the RAM window has selected, and tells the main window.
    w.input->attach(
        w.main->registers(), w.main->chip().labels(), [ram = w.ram] { return ram->selectedRow(); }, w.main,
        &w.main->modules().portA());
    // The EEPROM window's entries go into the chip's data EEPROM.
    QObject::connect(w.eeprom, &EepromWindow::byteEntered, w.main, [main = w.main](int address, int value) {
        main->chip().eeprom()[static_cast<std::size_t>(address)] = static_cast<std::uint8_t>(value);
    });
    return w;
}

} // namespace kivosim
