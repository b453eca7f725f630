/*
 * Joins one animation session to the main window by filling in the callbacks on both sides. The
 * extra widgets come first, then the session over the paint box; the window's timers, start-up
 * steps, tick and menu entries are then handed to the run control. In the other direction the
 * session calls back for the List window, the register edit, the start of a run and the end of a
 * refresh, where panel colours, side windows and run state are brought up to date.
 */
#include "sim/ui/AnimationMainWindow.h"

#include "platform/core/Desktop.h"
#include "platform/qt/Widgets.h"
#include "sim/ui/AnimationBackground.h"
#include "sim/ui/AnimationLink.h"
#include "sim/ui/AnimationSession.h"
#include "sim/ui/AnimationView.h"
#include "sim/ui/AnimationWidgets.h"
#include "sim/ui/ImageHolderWindow.h"
#include "sim/ui/ListWindow.h"
#include "sim/ui/MainWindow.h"
#include "sim/ui/PictureBox.h"
#include "sim/ui/RamWindow.h"
#include "sim/ui/RegisterPanels.h"

#include <QAction>

namespace kivosim {

AnimationSession* attachAnimation(MainWindow& main, Chip& chip)
{
    // The session's link finds its controls by objectName, so they have to exist before the
    // session is built.
    addAnimationWidgets(main.clientArea());
    auto* session = new AnimationSession(&main, main.paintBox(), chip);
    RunControl& control = session->control();
    control.useTimers(main.timer1(), main.timer2());
    session->adapter().setLoadedMark([&main] { return main.listLoaded(); });
    // The first tick draws the picture window's background, with the buses the sprites run on over it.
    main.startUpSteps().drawBackground = [&main, session] {
        // Without a picture window, or with an empty picture in it, the view keeps the chip
        // artwork the session gave it.
        if (const ImageHolderWindow* images = main.windows().images; images && !images->background().isNull()) {
            session->view()->setBackground(animationBackground(images->background()));
        }
    };
    main.startUpSteps().probeSound = [session, &control] {
        control.setSoundAvailable(platform::desktop().waveOutputCount() > 0);
        session->link()->refresh();
    };
    main.setAnimationTick([&control] { control.animationTick(); });
    // The watchdog fuse and the tutorial lock, as their entries stand.
    QObject::connect(main.menu().WDT1, &QAction::toggled, session, [&chip](bool on) { chip.setWatchdogEnabled(on); });
    // With the session as context object, the connection ends when the session is destroyed.
    QObject::connect(main.menu().Tutorial, &QAction::toggled, session,
                     [&control](bool on) { control.menus().tutorialLock = on; });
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
    // Register panels show red until the run writes their register.
    const auto paintPanels = [&main](bool startOfRun) {
        const RegisterFile& registers = main.chip().registers();
        for (const PanelSpec& entry : registerPanelSpecs()) {
            if (entry.edit != PanelEdit::Register && entry.edit != PanelEdit::W) {
                continue;
            }
            // At the start of a run even a register that already holds a defined value goes red;
            // later calls turn it black as soon as ValueDefined holds for its row.
            const QColor colour = !startOfRun && registers.ValueDefined(entry.row) ? Qt::black : Qt::red;
            platform::Panel* panel = main.panel(entry.name);
            // This runs after nearly every refresh, so the colour is set only when it differs.
            if (panel && panel->textColour() != colour) {
                panel->setTextColour(colour);
            }
        }
    };
    session->setStartUp([paintPanels] { paintPanels(true); });
    session->setAfterRefresh([&main, &control, paintPanels] {
        // In state 'S' the panels keep the red of the start-up call until timersDone is set. Any
        // other state recolours them on each refresh.
        if (control.runState() != 'S' || control.flags().timersDone) {
            paintPanels(false);
        }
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
        // The window's request is cleared as it is passed on, so one pending edit raises
        // editRequest once.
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
