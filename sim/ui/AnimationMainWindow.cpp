#include "sim/ui/AnimationMainWindow.h"

#include "sim/ui/AnimationSession.h"
#include "sim/ui/AnimationWidgets.h"
#include "sim/ui/ListWindow.h"
#include "sim/ui/MainWindow.h"
#include "sim/ui/PictureBox.h"
#include "sim/ui/RamWindow.h"

namespace kivosim {

AnimationSession* attachAnimation(MainWindow& main, Chip& chip)
{
    addAnimationWidgets(main.clientArea());
    auto* session = new AnimationSession(&main, main.paintBox(), chip);
    RunControl& control = session->control();
    control.useTimers(main.timer1(), main.timer2());
    main.setAnimationTick([&control] { control.animationTick(); });
    session->setShowListWindow([&main] {
        if (ListWindow* list = main.windows().list) {
            list->exec();
        }
    });
    session->setOpenRegisterEdit([&main] {
        if (RamWindow* ram = main.windows().ram) {
            ram->ChangeData(true);
        }
    });
    session->setAfterRefresh([&main, &control] {
        if (RamWindow* ram = main.windows().ram) {
            // The register panels, and the side windows while they show, follow the run.
            ram->showRegisters();
            if (ram->isVisible()) {
                ram->refresh();
            }
            ram->showStack();
            ram->showEeprom();
        }
        main.setRunState(control.runState());
        main.setNonVisualLoop(control.flags().nonVisualLoop);
        if (main.editPending()) {
            main.setEditPending(false);
            control.flags().editRequest = true;
        }
    });
    return session;
}

AnimationSession* attachAnimation(MainWindow& main)
{
    return attachAnimation(main, main.chip());
}

} // namespace kivosim
