// The main window's "&Open List": choosing a List File and showing what the load gave.
#include "ListWindow.h"
#include "MainWindow.h"
#include "RamWindow.h"
#include "platform/core/Desktop.h"
#include "platform/qt/Widgets.h"
#include "sim/core/Chip.h"
#include "sim/core/ListFileLoad.h"

#include <QApplication>

namespace kivosim {
namespace {

void makeCurrent(const std::filesystem::path& folder)
{
    std::error_code error;
    if (!folder.empty()) {
        std::filesystem::current_path(folder, error);
    }
}

} // namespace

void MainWindow::Open1Click()
{
    makeCurrent(m_lastListFolder.empty() ? m_programFolder : m_lastListFolder);
    std::error_code error;
    const auto chosen = platform::askOpenFileName("Open List File", "List Files (*.lst)|*.lst|All Files (*.*)|*.*",
                                                  std::filesystem::current_path(error).string(), "*.lst");
    if (!chosen) {
        makeCurrent(m_programFolder);
        return;
    }
    const std::filesystem::path path(*chosen);
    m_lastListFolder = path.has_parent_path() ? path.parent_path() : std::filesystem::current_path(error);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    const ListFileLoad load = loadListFile(m_chip, path.string());
    if (load.changed) {
        m_runChip.setLoaded(load.loaded);
        // The stopped look of the animation shows the new program's first word, on a clean picture.
        m_run.player().stopped();
        m_run.showFreshStart();
        refreshRun();
        if (load.loaded) {
            // The panels show random input levels until the pins are worked out again.
            m_windows.ram->SetPans();
            m_windows.ram->PortAControl();
            m_windows.ram->PortBControl();
            m_loadedCodeText = load.CodePan;
        }
        (*m_panels)["CodePan"]->setText(QString::fromStdString(load.CodePan));
        if (load.loaded) {
            (*m_panels)["PromPan"]->setText(QString::fromStdString(load.PromPan));
        }
    }

    makeCurrent(m_programFolder);
    QApplication::restoreOverrideCursor();
}

} // namespace kivosim
