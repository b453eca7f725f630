// The main window's part of the board session: the port from com.dat, the "&Project" items, the pictures at the
// ports and the hand-over of the port's events to the session.
#include "BoardPictureView.h"
#include "MainWindow.h"
#include "ModuleViews.h"
#include "RamWindow.h"
#include "platform/core/Messages.h"
#include "platform/qt/Widgets.h"
#include "serial/core/PortSettingsFile.h"
#include "serial/core/PortUnavailable.h"

#include <QMenu>
#include <QProgressBar>
#include <exception>

namespace kivosim {

void MainWindow::buildBoardSession(QWidget* client)
{
    m_boardPictureA = new BoardPictureView(client, BoardPictureView::Port::A);
    m_boardPictureA->move(541, 156);
    m_boardPictureB = new BoardPictureView(client, BoardPictureView::Port::B);
    m_boardPictureB->move(541, 248);
    m_startUp.readPortSettings = [this] {
        const serial::PortSettings settings = serial::ReadPortSettings();
        m_comPort = settings.port;
        m_comBaudrate = settings.baudrate;
    };
    // The items follow the session: a click asks the board, and the item is checked only when it answers.
    connect(m_menu.RealWorld2, &QAction::triggered, this, [this] {
        if (portReadyForMode()) {
            m_boardSession->RealWorld2Click();
        }
        applyBoardView();
    });
    connect(m_menu.Analog2, &QAction::triggered, this, [this] {
        if (portReadyForMode()) {
            m_boardSession->Analog2Click();
        }
        applyBoardView();
    });
}

void MainWindow::setBoardPort(std::unique_ptr<BoardPort> port)
{
    m_board = std::move(port);
    createBoardSession();
}

void MainWindow::createBoardSession()
{
    BoardSessionHooks hooks;
    hooks.stopAll = [this] { m_run.stopRun(); };
    hooks.soundOn = [this] { return m_run.flags().soundOn; };
    hooks.codeText = [this] { return panel("CodePan")->text().toStdString(); };
    hooks.setCodeText = [this](const std::string& text) { panel("CodePan")->setText(QString::fromStdString(text)); };
    hooks.uncheckModules = [this] {
        m_modules.uncheckAll();
        m_moduleViews->refresh();
    };
    hooks.pinsChanged = [this] {
        if (m_windows.ram) {
            m_windows.ram->showRegisters();
        }
    };
    hooks.registersChanged = [this] { refreshPanels(); };
    hooks.viewChanged = [this] { applyBoardView(); };
    m_runChip.setBoardSession(nullptr);
    m_boardSession = std::make_unique<BoardSession>(m_chip.registers(), *m_board, std::move(hooks));
    m_runChip.setBoardSession(m_boardSession.get());
    m_board->onRxData = [this] { m_boardSession->Serial1RxData(); };
    m_board->onError = [this] { m_boardSession->Serial1Error(); };
}

// A port that cannot be opened reports its error while it opens; the user is told which port and device it was
// and that the board's features are off. Without a port at start-up "&Project" stays disabled for the whole run.
void MainWindow::OpenBoardPort()
{
    m_boardFound = openPortNamingFailure();
    m_run.menus().project = m_boardFound;
}

bool MainWindow::openPortNamingFailure()
{
    bool refused = false;
    m_board->onError = [&refused] { refused = true; };
    try {
        m_board->open(m_comPort, m_comBaudrate);
    } catch (const std::exception&) {
        platform::showMessage("There appears to be a problem accessing the COM Port", platform::MessageType::Error);
    }
    m_board->onError = [this] { m_boardSession->Serial1Error(); };
    if (refused) {
        m_boardSession->ShutDown();
        platform::showMessage(
            serial::portUnavailableMessage(m_comPort, m_board->errorCode(), BoardSession::kPortAccessError),
            platform::MessageType::Error);
    }
    return m_board->isOpen();
}

// A board unplugged (or its program ended) and back on the same port answers on a port opened afresh: each
// entry into a mode opens it again, and says so when it cannot.
bool MainWindow::portReadyForMode()
{
    if (m_boardSession->modeOn() || m_boardSession->SerTimer().enabled()) {
        return true; // leaving a mode, or a reply awaited: the session decides
    }
    m_board->close();
    return openPortNamingFailure();
}

void MainWindow::applyBoardView()
{
    const BoardSessionView& view = m_boardSession->view();
    m_menu.RealWorld2->setChecked(view.realWorldChecked);
    m_menu.Analog2->setChecked(view.analogChecked);
    if (view.chargeGaugeHidden) {
        m_moduleViews->gauge()->hide();
    }
    m_boardPictureA->show(view);
    m_boardPictureB->show(view);
    refreshMenus();
}

} // namespace kivosim
