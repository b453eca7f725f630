// The main window's part of the board link: the port from com.dat, the "&Project" items, the pictures at the
// ports and the hand-over of the port's events to the link.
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

void MainWindow::buildBoardLink(QWidget* client)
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
    // The items follow the link: a click asks the board, and the item is checked only when it answers.
    connect(m_menu.RealWorld2, &QAction::triggered, this, [this] {
        m_boardLink->RealWorld2Click();
        applyBoardView();
    });
    connect(m_menu.Analog2, &QAction::triggered, this, [this] {
        m_boardLink->Analog2Click();
        applyBoardView();
    });
}

void MainWindow::setBoardPort(std::unique_ptr<BoardPort> port)
{
    m_board = std::move(port);
    createBoardLink();
}

void MainWindow::createBoardLink()
{
    BoardLinkHooks hooks;
    hooks.stopAll = [this] {
        m_run.stopAll();
        refreshRun();
    };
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
    m_runChip.setBoardLink(nullptr);
    m_boardLink = std::make_unique<BoardLink>(m_chip.registers(), *m_board, std::move(hooks));
    m_runChip.setBoardLink(m_boardLink.get());
    m_board->onRxData = [this] { m_boardLink->Serial1RxData(); };
    m_board->onError = [this] { m_boardLink->Serial1Error(); };
}

// A port that cannot be opened reports its error while it opens; the user is told which port and device it was
// and that the board's features are off: "&Project" stays disabled for the whole run.
void MainWindow::OpenBoardPort()
{
    bool refused = false;
    m_board->onError = [&refused] { refused = true; };
    try {
        m_board->open(m_comPort, m_comBaudrate);
    } catch (const std::exception&) {
        platform::showMessage("There appears to be a problem accessing the COM Port", platform::MessageType::Error);
    }
    m_board->onError = [this] { m_boardLink->Serial1Error(); };
    m_run.menus().project = m_board->isOpen();
    if (refused) {
        m_boardLink->ShutDown();
        platform::showMessage(
            serial::portUnavailableMessage(m_comPort, m_board->errorCode(), BoardLink::kPortAccessError),
            platform::MessageType::Error);
    }
}

void MainWindow::applyBoardView()
{
    const BoardLinkView& view = m_boardLink->view();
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
