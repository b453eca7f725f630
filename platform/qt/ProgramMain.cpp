/*
 * Sets up the application and its services, runs the event loop and takes the services down again.
 * Services come before createWindows() because a Timer looks for its driver factory only while
 * being constructed.
 */
#include "ProgramMain.h"

#include "Fonts.h"
#include "QtDesktop.h"
#include "QtTimerDriver.h"
#include "platform/core/Help.h"

#include <QApplication>
#include <QWidget>
#include <clocale>

namespace platform {

int runProgram(int argc, char** argv, const ProgramInfo& info, const std::function<QWidget*()>& createWindows)
{
    // On Unix this constructor adopts the user's locale, so LC_NUMERIC is set after it.
    QApplication app(argc, argv);
    // Number texts in files and on screen are read and written the same way everywhere.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(info.title);
    fonts::useFormFontByDefault();
    QtDesktop qtDesktop;
    setMessageSink(&qtDesktop);
    setDesktop(&qtDesktop);
    useQtTimers();
    HelpSystem::instance().setHelpFile(info.helpFile.toStdString());

    QWidget* mainWindow = createWindows();
    mainWindow->setAttribute(Qt::WA_QuitOnClose);
    mainWindow->show();
    const int result = QApplication::exec();

    HelpSystem::instance().quit();
    setTimerDriverFactory({});
    // qtDesktop is a local object, so the global pointers are cleared before it is destroyed.
    setDesktop(nullptr);
    setMessageSink(nullptr);
    return result;
}

} // namespace platform
