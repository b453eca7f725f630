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
    w.ram = new RamWindow(w.main, w.main->registers());
    w.stack = new StackWindow(w.main);
    w.eeprom = new EepromWindow(w.main);
    w.list = new ListWindow(w.main);
    w.images = new ImageHolderWindow(w.main);
    w.main->attach(w);
    w.ram->attach(w);
    return w;
}

} // namespace kivosim
