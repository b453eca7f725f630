/*
 * Builds the command buttons and the counters of the strip above the board. One table describes
 * the buttons, and a single loop sets each one to the right of the last in its row, so a new
 * command needs just a new entry. The run commands share a wrapper that refreshes the windows
 * after the step, while the others call their handler directly.
 */
#include "MainWindow.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Widgets.h"

#include <QLabel>

#include <QFontMetrics>
#include <algorithm>
#include <functional>

namespace kivobench {

namespace {

// The strip above the board is 56 pixels high: two rows of buttons fit beside the parts bar.
constexpr int kRowTop[] = {2, 29};
// The rows cover y = 2 to 26 and 29 to 53.
constexpr int kButtonHeight = 25;
constexpr int kCaptionMargin = 8;
constexpr int kStripFontPixels = 11;

} // namespace

int MainWindow::addCommandButtons()
{
    struct Command {
        const char* name;
        const char* hint;
        const char* caption;
        int row;
        std::function<void()> click;
    };
    // Turns a RunControl method into a click handler. The method pointer is captured by value
    // because the handler outlives this call.
    const auto run = [this](void (RunControl::*step)()) {
        return [this, step] {
            (m_run.*step)();
            refreshWindows();
        };
    };
    const Command commands[] = {
        {"LoadSB", "Load List File", "Load", 0, [this] { RealLoad(); }},
        {"LdComSB", "Load Schematic File", "Open", 0, [this] { LdComSBClick(); }},
        {"SaveSB", "Save Schematic File", "Save", 0, [this] { SaveSBClick(); }},
        {"SchemSB", "Initialise Circuit", "Init", 0, [this] { SchemSBClick(); }},
        {"ClrSB", "Clear Screen", "Clear", 0, [this] { ClrSBClick(); }},
        {"OptionsSB", "Options", "Options", 0, [this] { OptionsSBClick(); }},
        {"HelpSB", "Help", "Help", 0, [this] { HelpSBClick(); }},
        {"RunSB", "Start", "Run", 1, run(&RunControl::RunSBClick)},
        {"PauseSB", "Pause", "Pause", 1, run(&RunControl::PauseSBClick)},
        {"StepSB", "Single Step Code", "Step", 1, run(&RunControl::StepSBClick)},
        {"StopSB", "Stop", "Stop", 1, run(&RunControl::StopSBClick)},
        {"WatchSB", "Show Watch List", "Watch", 1, [this] { WatchSBClick(); }},
        {"EepShowSB", "EEPROM Memory", "EE", 1, [this] { EepShowSBClick(); }},
        {"CWindSB", "Code List Window", "List", 1, [this] { CWindSBClick(); }},
    };
    const QFont font = platform::fonts::msSansSerif(kStripFontPixels);
    const QFontMetrics metrics(font);
    // The next free x of each row, indexed by the command's row, so entries of both rows could be
    // mixed in the table.
    int x[] = {2, 2};
    for (const Command& command : commands) {
        // A caption 20 pixels wide gives a button of 28; the first of a row then stands at x = 2
        // and the next at 31.
        const int width = metrics.horizontalAdvance(command.caption) + kCaptionMargin;
        auto* button = new platform::SpeedButton(
            this, command.name, {x[command.row], kRowTop[command.row], width, kButtonHeight}, command.caption);
        button->setFont(font);
        button->setToolTip(command.hint);
        // connect() keeps its own copy of the handler, so the table may go when this method
        // returns.
        connect(button, &QToolButton::clicked, this, command.click);
        x[command.row] += width + 1;
    }
    // The right edge of the longer row with its gap of one pixel, where a neighbour can begin.
    return std::max(x[0], x[1]);
}

void MainWindow::addCounters()
{
    const QFont font = platform::fonts::msSansSerif(kStripFontPixels);
    const auto label = [this, &font](const char* name, QRect geometry, const char* text) {
        auto* made = new QLabel(text, this);
        made->setObjectName(name);
        made->setGeometry(geometry);
        made->setFont(font);
        return made;
    };
    // The captions never change and need no member; the two value labels are kept so that they can
    // be updated. The window owns all four.
    label("CyclesCaption", {530, 3, 40, 14}, "Cycles:");
    label("WRegCaption", {530, 20, 40, 14}, "W Reg:");
    m_cycleCount = label("CycleCount", {570, 3, 62, 14}, "0");
    m_wReg = label("WReg", {570, 20, 62, 14}, "0");
}

} // namespace kivobench
