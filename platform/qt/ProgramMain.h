#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace platform {

struct ProgramInfo {
    QString title;    // the application title
    QString helpFile; // e.g. "KIVOSIM.HLP"; empty when the program has no help
};

// "Initialise the application, set its title and help file, create the windows in order, run the message loop
// until the main window closes." createWindows makes every window, main window first, and returns the main one.
int runProgram(int argc, char** argv, const ProgramInfo& info, const std::function<QWidget*()>& createWindows);

} // namespace platform
