/*
 * Builds the debug console's widgets and passes data between them and a DebugConsole. The
 * constructor creates the bar and the memos, attach then connects the clicks, and from there
 * control runs from a button to the console. In the other direction the view's methods append memo
 * lines, swap pictures and hand out the typed text. Button states are pulled from the console by
 * refresh, so they change only when it is called.
 */
#include "DebugConsoleView.h"

#include "ButtonPictures.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace kivolingo {
namespace {

constexpr int kMemoHeight = 97;

// The parent owns the memo. Without wrapping, an appended line keeps to one row however long it
// is, and the permanent scroll bar keeps the text area's width steady as lines arrive.
QPlainTextEdit* memo(QWidget* parent, const QString& name, const QString& hint)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setToolTip(hint);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setFixedHeight(kMemoHeight);
    return memo;
}

} // namespace

DebugConsoleView::DebugConsoleView(QWidget* parent) : QWidget(parent)
{
    setObjectName("DebugConsole");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 1, 0, 0);
    column->setSpacing(3);

    m_serPanel = new QWidget(this);
    m_serPanel->setObjectName("SerPanel");
    // A plain child widget doesn't paint its own background by default, so the black palette would
    // not show without this.
    m_serPanel->setAutoFillBackground(true);
    QPalette black = m_serPanel->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_serPanel->setPalette(black);
    QFont small = m_serPanel->font();
    small.setPixelSize(11);
    m_serPanel->setFont(small);
    // The layout has to exist before the first addButton call, which appends to it; the order of
    // the calls below is the order from left to right.
    auto* bar = new QHBoxLayout(m_serPanel);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(2);
    m_debugButt = addButton("DebugButt", "Connect");
    m_debugButt->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Needs m_debugButt, so it follows the button's creation; the same holds for the clear picture
    // further down.
    setConnectPicture("pcoff");
    m_stopButt = addButton("StopButt", "Stop");
    m_pauseSB = addButton("PauseSB", "Pause");
    m_runButt = addButton("RunButt", "Run");
    m_stepButt = addButton("StepButt", "Single step");
    m_readButt = addButton("ReadButt", "Read data");
    m_readEdit = new QLineEdit(m_serPanel);
    m_readEdit->setObjectName("RRegEdit");
    m_readEdit->setFixedWidth(50);
    bar->addWidget(m_readEdit);
    m_writeButt = addButton("WriteButt", "Write data");
    m_writeEdit = new QLineEdit(m_serPanel);
    m_writeEdit->setObjectName("WRegEdit");
    m_writeEdit->setFixedWidth(60);
    bar->addWidget(m_writeEdit);
    m_clearButt = addButton("ClearButt", "Clear data");
    m_clearButt->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setClearPicture("trash");
    m_exitDebugSB = addButton("ExitDebugSB", "Exit debug mode");
    // Takes up the spare width, keeping the controls packed at the left.
    bar->addStretch();
    column->addWidget(m_serPanel);

    auto* memos = new QHBoxLayout;
    memos->setSpacing(4);
    m_inMemo = memo(this, "InMemo", "Message Text");
    m_outMemo = memo(this, "OutMemo", "Data Text");
    memos->addWidget(m_inMemo);
    memos->addWidget(m_outMemo);
    column->addLayout(memos);
}

QToolButton* DebugConsoleView::addButton(const QString& name, const QString& caption)
{
    auto* button = new QToolButton(m_serPanel);
    button->setObjectName(name);
    button->setText(caption);
    button->setIconSize(QSize(16, 16));
    m_serPanel->layout()->addWidget(button);
    return button;
}

// The view keeps a pointer and doesn't own the console, which must therefore outlive any later
// click or refresh. Call this once: a second call would connect the buttons again and run each
// handler twice per click.
void DebugConsoleView::attach(DebugConsole& console)
{
    m_console = &console;
    const std::pair<QToolButton*, std::function<void()>> clicks[] = {
        {m_debugButt, [this] { m_console->DebugButtClick(); }},
        {m_stopButt, [this] { m_console->StopButtClick(); }},
        {m_pauseSB, [this] { m_console->PauseSBClick(); }},
        {m_runButt, [this] { m_console->RunButtClick(); }},
        {m_stepButt, [this] { m_console->StepButtClick(); }},
        {m_readButt, [this] { m_console->ReadButtClick(); }},
        {m_writeButt, [this] { m_console->WriteButtClick(); }},
        {m_clearButt, [this] { m_console->ClearButtClick(); }},
        {m_exitDebugSB, [this] { m_console->ExitDebugSBClick(); }},
    };
    for (const auto& [button, click] : clicks) {
        // The connection stores its own copy of the handler, so the local table may go away.
        // Giving the view as context ends the connections when the view is destroyed.
        connect(button, &QToolButton::clicked, this, click);
    }
    refresh();
}

void DebugConsoleView::refresh()
{
    // Before attach there are no flags to read, and the buttons keep their present state.
    if (!m_console) {
        return;
    }
    const DebugConsole& c = *m_console;
    m_debugButt->setEnabled(c.canConnect());
    m_stopButt->setEnabled(c.canStop());
    m_pauseSB->setEnabled(c.canPause());
    m_runButt->setEnabled(c.canRun());
    m_stepButt->setEnabled(c.canStep());
    // Reading and writing share one flag, so these two buttons change together.
    m_readButt->setEnabled(c.canReadOrWrite());
    m_writeButt->setEnabled(c.canReadOrWrite());
    m_clearButt->setEnabled(c.canClear());
    m_exitDebugSB->setEnabled(c.canExit());
}

void DebugConsoleView::addInLine(const std::string& line)
{
    // Appends a new paragraph, so the line needs no newline of its own; the bytes are taken as
    // UTF-8.
    m_inMemo->appendPlainText(QString::fromStdString(line));
}

void DebugConsoleView::addOutLine(const std::string& line)
{
    m_outMemo->appendPlainText(QString::fromStdString(line));
}

void DebugConsoleView::clearMemos()
{
    m_inMemo->clear();
    m_outMemo->clear();
}

void DebugConsoleView::setConnectPicture(const std::string& picture)
{
    m_debugButt->setIcon(QIcon(buttonPicture(QString::fromStdString(picture))));
    // An icon can't be asked which glyph it was made from, so the name is kept beside it as a
    // property that can be read back.
    m_debugButt->setProperty("picture", QString::fromStdString(picture));
}

void DebugConsoleView::setClearPicture(const std::string& picture)
{
    m_clearButt->setIcon(QIcon(buttonPicture(QString::fromStdString(picture))));
    m_clearButt->setProperty("picture", QString::fromStdString(picture));
}

// Returns the box's content as typed, with no trimming or number check; an empty box gives an
// empty string.
std::string DebugConsoleView::readText() const
{
    return m_readEdit->text().toStdString();
}

std::string DebugConsoleView::writeText() const
{
    return m_writeEdit->text().toStdString();
}

} // namespace kivolingo
