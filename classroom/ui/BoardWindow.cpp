/*
 * Joins the lesson board to its Qt window: menus, buttons and link messages call the board, and
 * the board calls back to run the entry dialog, show the answer buttons, close the window or
 * answer the simulator. Drawing takes a separate path, in which the canvas reports a changed
 * rectangle and the board area repaints it from the screen image. The constructor builds the
 * widgets before it starts the board, since the callbacks use them. Closing first asks the board,
 * then lets it finish while the link still exists.
 */
#include "BoardWindow.h"

#include "EntryDialog.h"
#include "platform/core/Help.h"
#include "platform/link/LessonRequest.h"
#include "platform/link/WindowLink.h"
#include "platform/qt/Widgets.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <array>

namespace kivoclass {
namespace {

// The board (PaintBox1): paints the board's screen image.
class BoardArea final : public QWidget {
public:
    BoardArea(QWidget* parent, const BoardCanvas* canvas) : QWidget(parent), m_canvas(canvas)
    {
        setObjectName(QStringLiteral("PaintBox1"));
        setFixedSize(BoardCanvas::kWidth, BoardCanvas::kHeight);
    }
    void setCanvas(const BoardCanvas* canvas) { m_canvas = canvas; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The area exists before it is given a canvas, so a paint without one draws nothing.
        if (m_canvas) {
            QPainter(this).drawImage(0, 0, m_canvas->screen());
        }
    }

private:
    const BoardCanvas* m_canvas;
};

// One entry of the lesson menu. The name becomes the object name by which the item can be found;
// the & in the caption marks its shortcut letter.
struct LessonItem {
    const char* name;
    const char* caption;
    BoardOperation operation;
};

constexpr std::array<LessonItem, 9> kLessonItems{{
    {"Add1", "&Add", BoardOperation::Add},
    {"Subtract1", "&Subtract", BoardOperation::Subtract},
    {"And1", "A&nd", BoardOperation::And},
    {"Or1", "&Or", BoardOperation::Or},
    {"Xor1", "&Xor", BoardOperation::Xor},
    {"RotateLeft1", "Rotate &Left", BoardOperation::RotateLeft},
    {"RotateRight1", "Rotate &Right", BoardOperation::RotateRight},
    {"Swap1", "&Swap", BoardOperation::Swap},
    {"Comf1", "&Comf", BoardOperation::Complement},
}};

QPushButton* button(QWidget* parent, const QString& name, QRect geometry, const QString& caption)
{
    // The parent owns the button and deletes it.
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    return b;
}

} // namespace

// The area comes first because the canvas callback repaints it; it starts without a canvas and
// gets one in the body. The callback looks up m_area through the window at each call.
BoardWindow::BoardWindow(QWidget* parent)
    : QMainWindow(parent), m_area(new BoardArea(this, nullptr)), m_canvas([this](QRect rect) { m_area->update(rect); }),
      m_board(m_canvas, *this),
      m_link(std::make_unique<platform::link::WindowLinkListener>(QString::fromLatin1(platform::link::kBoardClass)))
{
    setObjectName(QString::fromLatin1(platform::link::kBoardClass));
    setWindowTitle(QStringLiteral("KivoClass ClassRoom"));
    static_cast<BoardArea*>(m_area)->setCanvas(&m_canvas);
    setCentralWidget(m_area);
    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(16);
    setFont(font);
    buildMenus();
    buildButtons(m_area);
    m_entryDialog = std::make_unique<EntryDialog>(m_board.pad(), this);
    // The menu bar's height depends on its entries and font, so this comes after the menus are
    // built.
    setFixedSize(BoardCanvas::kWidth, BoardCanvas::kHeight + menuBar()->sizeHint().height());
    platform::centreOnScreen(this);

    // Requests reach the board as plain text; the board itself decides whether to take or drop
    // them.
    m_link->setOnMessage(
        [this](const platform::link::LinkMessage& message) { m_board.CopyDataReceived(messageText(message)); });
    m_link->setOnRaise([this] {
        showNormal();
        raise();
        activateWindow();
    });
    // Listening starts once both handlers are in place, so no message arrives without one.
    m_link->listen();
    // Comes last, when the menu item, the answer buttons and the dialog that the board may call
    // for exist.
    m_board.FormCreate();
}

BoardWindow::~BoardWindow() = default;

bool BoardWindow::linkListening() const
{
    return m_link->isListening();
}

void BoardWindow::buildMenus()
{
    QMenu* classMenu = platform::addMenu(menuBar(), QStringLiteral("Class1"), QStringLiteral("&Class"));
    m_interactive = platform::addEntry(classMenu, QStringLiteral("Interactive1"), QStringLiteral("&Interactive"), true);
    connect(m_interactive, &QAction::triggered, this, [this] {
        m_board.Interactive1Click();
        // A checkable item flips its own mark when clicked; setting it from the board keeps the
        // mark and the mode the same.
        m_interactive->setChecked(m_board.interactiveChecked());
    });
    connect(platform::addEntry(classMenu, QStringLiteral("GoHome1"), QStringLiteral("&Go Home")), &QAction::triggered,
            this, [this] { m_board.GoHome1Click(); });

    QMenu* lessons = platform::addMenu(menuBar(), QStringLiteral("Lesson1"), QStringLiteral("&Lesson"));
    for (const LessonItem& item : kLessonItems) {
        // Copied so that each item's handler keeps its own operation after the loop has moved on.
        const BoardOperation operation = item.operation;
        connect(platform::addEntry(lessons, QString::fromLatin1(item.name), QString::fromLatin1(item.caption)),
                &QAction::triggered, this, [this, operation] { m_board.chooseLesson(operation); });
    }

    QMenu* help = platform::addMenu(menuBar(), QStringLiteral("Help1"), QStringLiteral("&Help"));
    connect(platform::addEntry(help, QStringLiteral("TopicSearch1"), QStringLiteral("&Contents")), &QAction::triggered,
            this, [] { platform::HelpSystem::instance().showContents(); });
}

void BoardWindow::buildButtons(QWidget* area)
{
    connect(button(area, QStringLiteral("startBut"), {0, 376, 49, 25}, QStringLiteral("Go")), &QPushButton::clicked,
            this, [this] { m_board.startButClick(); });
    connect(button(area, QStringLiteral("stopBut"), {48, 376, 49, 25}, QStringLiteral("Wo")), &QPushButton::clicked,
            this, [this] { m_board.stopButClick(); });
    m_answerPanel = new QWidget(area);
    m_answerPanel->setObjectName(QStringLiteral("Panel1"));
    // Just wide enough for the two answer buttons, 25 pixels each, in the lower right corner of
    // the board.
    m_answerPanel->setGeometry(487, 376, 50, 25);
    m_answerPanel->setAutoFillBackground(true);
    m_answerPanel->setStyleSheet(QStringLiteral("background-color: teal;"));
    for (const auto& [name, x, caption] : {std::tuple{"ZSB", 1, "0"}, std::tuple{"WSB", 26, "1"}}) {
        QPushButton* answer =
            button(m_answerPanel, QString::fromLatin1(name), {x, 0, 25, 25}, QString::fromLatin1(caption));
        answer->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        // Settled here as a plain bool, so that the handler does not have to capture the loop's
        // bindings.
        const bool one = caption[0] == '1';
        connect(answer, &QPushButton::clicked, this, [this, one] { one ? m_board.WSBClick() : m_board.ZSBClick(); });
    }
    // Stays hidden until the board asks for the answer buttons.
    m_answerPanel->hide();
}

bool BoardWindow::runEntryDialog()
{
    // Blocks until the pad is closed; false keeps the lesson from starting.
    return m_entryDialog->run();
}

void BoardWindow::setInteractiveItemEnabled(bool enabled)
{
    m_interactive->setEnabled(enabled);
}

void BoardWindow::showAnswerButtons(bool shown)
{
    m_answerPanel->setVisible(shown);
}

void BoardWindow::closeWindow()
{
    close();
}

void BoardWindow::answerSimulator()
{
    const QString simulator = QString::fromLatin1(platform::link::kSimulatorClass);
    // The answer is sent only when the simulator's window could be brought forward; without one
    // the board carries on silently.
    if (platform::link::bringWindowToTop(simulator)) {
        platform::link::sendLinkMessage(simulator, platform::link::textMessage(platform::link::kDoneReply));
    }
}

void BoardWindow::closeEvent(QCloseEvent* event)
{
    // The board refuses while the go-home splash is running; the window then stays open and
    // nothing is torn down.
    if (!m_board.closeQuery()) {
        event->ignore();
        return;
    }
    // A lesson requested by the simulator and not yet answered is answered here.
    m_board.FormClose();
    platform::HelpSystem::instance().quit();
    // Ends the listening at once instead of at destruction, so a closed window that still exists
    // takes no more requests.
    m_link.reset();
    event->accept();
}

} // namespace kivoclass
