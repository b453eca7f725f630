/*
 * Builds the main form and joins its parts by callbacks: button clicks go to the workspace, the
 * compiler or the serial dialogue, and these report back through lambdas that update the editor,
 * the status bar and the tool windows. The dialogue and the console are made last in the
 * constructor; without a serial port both stay null, so the button and close handlers test them
 * before use. A compile reads the editor's lines, fills the source window and, on success, hands
 * the line map and the symbols to the debug console.
 */
#include "MainWindow.h"

#include "ButtonPictures.h"
#include "DebugConsoleView.h"
#include "EditorView.h"
#include "InstructionsWindow.h"
#include "SourceWindow.h"
#include "basic/core/StartUp.h"
#include "platform/core/Desktop.h"
#include "platform/core/Help.h"
#include "platform/core/Messages.h"
#include "platform/core/ProgramFolder.h"
#include "platform/qt/Widgets.h"
#include "serial/core/TSerial.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivolingo {

// Members are built in the order the header declares them: board, editor and workspace must exist
// before m_compile takes its references. The board is declared ahead of the dialogue and the
// console and so outlives them.
MainWindow::MainWindow(std::unique_ptr<BoardPort> board)
    : m_board(std::move(board)), m_editor(new EditorView(this)), m_workspace(*m_editor),
      m_compile(m_workspace, m_assembler, *m_board, m_notes)
{
    setObjectName("BasForm");
    setWindowTitle("KivoLingo [Untitled]");
    resize(615, 455);
    platform::centreOnScreen(this);

    auto* client = new QWidget(this);
    auto* row = new QHBoxLayout(client);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* editorColumn = new QVBoxLayout;
    editorColumn->setContentsMargins(0, 0, 0, 0);
    editorColumn->setSpacing(0);
    editorColumn->addWidget(m_editor, 1);
    m_consoleView = new DebugConsoleView(client);
    m_consoleView->hide();
    editorColumn->addWidget(m_consoleView);
    row->addLayout(editorColumn, 1);
    m_controlPanel = new QWidget(client);
    m_controlPanel->setObjectName("ControlPanel");
    m_controlPanel->setFixedWidth(41);
    m_controlPanel->setAutoFillBackground(true);
    QPalette black = m_controlPanel->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_controlPanel->setPalette(black);
    // addButton puts its buttons into this layout, so it must be in place before the first call.
    auto* column = new QVBoxLayout(m_controlPanel);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    row->addWidget(m_controlPanel);
    m_blurPanel = new QLabel(client);
    m_blurPanel->setObjectName("BlurPanel");
    m_blurPanel->setFixedWidth(41);
    m_blurPanel->setAlignment(Qt::AlignTop);
    // An ignored height keeps the label's pixmap from forcing a minimum height on the window.
    m_blurPanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    m_blurPanel->hide();
    row->addWidget(m_blurPanel);
    setCentralWidget(client);

    // The buttons stand from top to bottom in the order of these calls.
    connect(addButton("LoadSB", "Open File", "open"), &QToolButton::clicked, this,
            [this] { m_workspace.LoadSBClick(); });
    connect(addButton("SaveSB", "Save File", "save"), &QToolButton::clicked, this,
            [this] { m_workspace.SaveSBClick(); });
    connect(addButton("SaveAsSB", "Save File As", "saveas"), &QToolButton::clicked, this,
            [this] { m_workspace.SaveAsSBClick(); });
    connect(addButton("ClearSB", "Clear Workspace", "clear"), &QToolButton::clicked, this,
            [this] { m_workspace.ClearSBClick(); });
    connect(addButton("CompileSB", "Compile", "compile"), &QToolButton::clicked, this, [this] { CompileSBClick(); });
    m_sourceButt = addButton("SourceButt", "View Source", "codec");
    connect(m_sourceButt, &QToolButton::clicked, this, [this] { SourceButtClick(); });
    m_assemButt = addButton("AssemButt", "Run Assembler", "assemc");
    connect(m_assemButt, &QToolButton::clicked, this, [this] { AssemButtClick(); });
    m_insButt = addButton("InsButt", "View Instructions", "insc");
    connect(m_insButt, &QToolButton::clicked, this, [this] { InsButtClick(); });
    connect(addButton("ProButt", "Program 16F84", "program"), &QToolButton::clicked, this, [this] { ProButtClick(); });
    connect(addButton("HelpButt", "Help", "help"), &QToolButton::clicked, this, [this] { HelpButtClick(); });
    column->addStretch();

    m_statusPanel = new QLabel(this);
    m_statusPanel->setObjectName("StatusPanel0");
    m_statusPanel->setFixedWidth(200);
    m_statusPanel->setAlignment(Qt::AlignCenter);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName("ProgressBar1");
    m_progressBar->setFixedSize(198, 19);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    m_romPanel = new QLabel(this);
    m_romPanel->setObjectName("StatusPanel2");
    m_romPanel->setFixedWidth(200);
    m_romPanel->setAlignment(Qt::AlignCenter);
    statusBar()->setObjectName("StatusBar1");
    statusBar()->addWidget(m_statusPanel);
    statusBar()->addWidget(m_progressBar);
    statusBar()->addWidget(m_romPanel);

    m_sourceWindow = new SourceWindow(this);
    // Runs however the window is closed, by its frame or by the button, so flag and picture are
    // reset in one place.
    connect(m_sourceWindow, &SourceWindow::closed, this, [this] {
        m_sourceShown = false;
        setPicture(m_sourceButt, "codec");
    });
    m_instructionsWindow = new InstructionsWindow(this);
    connect(m_instructionsWindow, &InstructionsWindow::closed, this, [this] {
        m_instructionsShown = false;
        setPicture(m_insButt, "insc");
    });

    m_workspace.setOnCaption([this](const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); });
    m_workspace.setOnOpened([this] { forgetLastProgram(); });
    m_workspace.setOnCleared([this] {
        m_sourceWindow->clearText();
        forgetLastProgram();
    });
    m_timer1.setOnTick([this] { Timer1Timer(); });
    m_timer1.setEnabled(true);
    createDialogue();
}

// Joins the serial port to the dialogue, the console and the wait timer. A board link without a
// port leaves all three off, and ProButtClick then does nothing.
void MainWindow::createDialogue()
{
    serial::TSerial* port = m_board->port();
    if (!port) {
        return;
    }
    const auto box = [](platform::MessageType type) {
        return [type](const std::string& text) { platform::showMessage(text, type); };
    };
    // The callbacks are matched by position, so their order must follow the members of View.
    // Swapping two with the same signature, such as the ones for maximum and position, would still
    // compile.
    BoardDialogue::View view{
        [this](const std::string& text) { setStatus(QString::fromStdString(text)); },
        [this](int maximum) { m_progressBar->setMaximum(maximum); },
        [this](int position) { m_progressBar->setValue(position); },
        box(platform::MessageType::Error),
        box(platform::MessageType::Information),
        {},
        {},
        [this] {
            QTextCursor cursor = m_editor->textCursor();
            cursor.clearSelection();
            m_editor->setTextCursor(cursor);
        },
    };
    // m_console is still null here. The lambda looks it up when called, so the dialogue may send
    // lines only after createConsole has run.
    view.inMemo = [this](const std::string& line) { m_console->addInLine(line); };
    view.pcButtonOff = [this] { m_consoleView->setConnectPicture("pcoff"); };
    m_dialogue = std::make_unique<BoardDialogue>(*port, std::move(view));
    // The console takes a reference to the dialogue, so it comes second; it must exist before the
    // port handler below is set, because received lines are passed on to it.
    createConsole();
    port->OnRxData = [this](serial::TSerial&) {
        m_dialogue->Serial1RxData();
        m_consoleView->refresh();
    };
    // As with received data, the view is refreshed after the dialogue has run, so that it shows
    // the state the dialogue has just reached.
    m_waitTimer.setOnTick([this] {
        m_dialogue->WaitTimerTimer();
        m_consoleView->refresh();
    });
    m_waitTimer.setEnabled(true);
}

// Needs m_dialogue. The lambdas are again matched by position, and line numbers pass unchanged
// between console and editor, so both must count from 0.
void MainWindow::createConsole()
{
    DebugConsoleView* v = m_consoleView;
    DebugConsole::View view{
        [v](const std::string& line) { v->addInLine(line); },
        [v](const std::string& line) { v->addOutLine(line); },
        [v] { v->clearMemos(); },
        [this](const std::string& text) { setStatus(QString::fromStdString(text)); },
        [](const std::string& text) { platform::showMessage(text, platform::MessageType::Error); },
        [](const std::string& text) {
            return platform::showMessage(text, platform::MessageType::Confirmation, platform::MessageButtons::YesNo) ==
                   platform::Answer::Yes;
        },
        [this](int line) { m_editor->SelectLine(line); },
        [this] { m_editor->removeSelection(); },
        [this](int line, bool red) { m_editor->markLine(line, red); },
        [v](const std::string& picture) { v->setConnectPicture(picture); },
        [v](const std::string& picture) { v->setClearPicture(picture); },
        [this](bool dockControls) { DrawControlPanel(dockControls); },
        [this](bool shown) { layOutConsole(shown); },
        [v] { return v->readText(); },
        [v] { return v->writeText(); },
        [v] { v->refresh(); },
    };
    m_console = std::make_unique<DebugConsole>(*m_dialogue, std::move(view));
    m_consoleView->attach(*m_console);
    // Clicks are passed on whether or not the console is shown; the console has to decide what
    // they mean.
    connect(m_editor, &EditorView::lineClicked, this, [this](int line) { m_console->EditorLineClicked(line); });
}

void MainWindow::forgetLastProgram()
{
    setStatus({});
    m_romPanel->clear();
    m_progressBar->setValue(0);
    // The resets above apply without a console too. Debug windows still open belong to the program
    // just replaced, so they are closed.
    if (m_console) {
        m_console->forgetMemos();
        if (m_console->DebugWindowsShown()) {
            m_console->ShowDebugWindows(false);
        }
    }
}

// Shows either the live buttons or a still picture of them. Both are 41 pixels wide, so the editor
// keeps its width, and the picture is made before the panel is hidden.
void MainWindow::DrawControlPanel(bool dockControls)
{
    if (!dockControls) {
        m_blurPanel->setPixmap(greyedColumn(*m_controlPanel));
    }
    m_controlPanel->setVisible(dockControls);
    m_blurPanel->setVisible(!dockControls);
}

void MainWindow::layOutConsole(bool shown)
{
    // Read-only text keeps typing from shifting the lines against the line map the console got at
    // compile time.
    m_editor->setReadOnly(shown);
    m_consoleView->setVisible(shown);
    if (!shown) {
        QTextCursor cursor = m_editor->textCursor();
        // Moving without KeepAnchor also drops the selection, so the caret ends at the start of
        // its line with nothing selected.
        cursor.movePosition(QTextCursor::StartOfBlock);
        m_editor->setTextCursor(cursor);
        m_editor->ensureCursorVisible();
    }
    m_editor->setFocus();
}

// Needs a serial port and a named source, since the hex file's path is derived from the source's:
// work/blink.bas gives work/blink.hex.
void MainWindow::ProButtClick()
{
    if (!m_dialogue || m_workspace.SourceFileName() == kUntitled) {
        return;
    }
    m_dialogue->StartProgramming(std::filesystem::path(m_workspace.SourceFileName()).replace_extension(".hex"));
}

MainWindow::~MainWindow() = default;

QToolButton* MainWindow::addButton(const QString& name, const QString& hint, const QString& picture)
{
    auto* button = new QToolButton(m_controlPanel);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setFixedSize(37, 37);
    button->setIconSize(QSize(32, 32));
    setPicture(button, picture);
    m_controlPanel->layout()->addWidget(button);
    return button;
}

// The picture's name is kept as a property as well, because the icon itself cannot tell which
// picture it shows.
void MainWindow::setPicture(QToolButton* button, const QString& picture)
{
    button->setIcon(QIcon(buttonPicture(picture)));
    button->setProperty("picture", picture);
}

void MainWindow::setStatus(const QString& text)
{
    m_statusPanel->setText(text);
}

void MainWindow::Timer1Timer()
{
    // Switching the timer off makes it one-shot; another tick would append the banner again.
    m_timer1.setEnabled(false);
    for (const std::string& line : bannerLines()) {
        m_editor->append(QString::fromStdString(line));
    }
    // Appending counts as an edit. Without this an untouched editor would pass for changed work.
    m_editor->setModified(false);
    runStartUp(*m_board, m_notes);
}

void MainWindow::CompileSBClick()
{
    // A compile before the first tick cancels the start-up step, so no banner lines are appended
    // to the user's text later; runStartUp is then not called from the timer either.
    m_timer1.setEnabled(false);
    m_sourceWindow->clearText();
    CompileCommand::View view;
    view.progress.status = [this](const std::string& text) { setStatus(QString::fromStdString(text)); };
    view.progress.progress = [this](int value, int maximum) {
        // The maximum goes first because QProgressBar ignores a value outside its range: for 180
        // of 250 after a range of 0 to 100, setting the value first would lose the 180.
        m_progressBar->setMaximum(maximum);
        m_progressBar->setValue(value);
    };
    view.romWords = [this](const std::string& text) { m_romPanel->setText(QString::fromStdString(text)); };
    view.showSource = [this](const std::vector<std::string>& lines) {
        QStringList text;
        for (const std::string& line : lines) {
            text << QString::fromStdString(line);
        }
        m_sourceWindow->showText(text);
    };
    view.selectLine = [this](int line) { m_editor->SelectLine(line); };
    view.assemblerChanged = [this] { setPicture(m_assemButt, "assemc"); };
    if (m_console) {
        // Memos are kept while the same file is compiled again. m_lastCompiledSource starts empty,
        // so the first compile under any file name clears them.
        if (m_workspace.SourceFileName() != m_lastCompiledSource) {
            m_console->forgetMemos();
        }
        m_console->compileStarted();
    }
    const bool compiled = m_compile.CompileSBClick(m_editor->lines(), view);
    // Recorded after a failed compile too, so that a retry of the same file keeps its memos.
    m_lastCompiledSource = m_workspace.SourceFileName();
    // After a failure the console gets no new program. On success it receives the line map and
    // symbols before compiled() tells it whether the program asked for debugging.
    if (compiled && m_console) {
        const ParsedProgram& program = m_compile.translation().program;
        m_console->setProgram(program.StatementLineMap, program.symbols);
        m_console->compiled(program.DebugRequested);
    }
}

// A minimized window still counts as shown, so that case is tested first: it is restored instead
// of closed. Otherwise the button closes a shown window and opens a hidden one.
void MainWindow::SourceButtClick()
{
    if (m_sourceShown && m_sourceWindow->isMinimized()) {
        m_sourceWindow->showNormal();
        platform::centreOnScreen(m_sourceWindow);
        return;
    }
    if (m_sourceShown) {
        m_sourceWindow->close();
        return;
    }
    platform::centreOnScreen(m_sourceWindow);
    m_sourceWindow->show();
    setPicture(m_sourceButt, "codet");
    m_sourceShown = true;
}

void MainWindow::InsButtClick()
{
    if (m_instructionsShown) {
        // close() leads to the closed handler, which clears the flag and restores the picture, so
        // this branch touches neither.
        m_instructionsWindow->close();
        return;
    }
    platform::centreOnScreen(m_instructionsWindow);
    m_instructionsWindow->show();
    setPicture(m_insButt, "inst");
    m_instructionsShown = true;
}

void MainWindow::AssemButtClick()
{
    m_assembler.AssemButtClick();
    // The picture is read back from m_assembler instead of being flipped here, because a compile
    // can reset it as well through assemblerChanged.
    setPicture(m_assemButt, m_assembler.RunAssembler() ? "assemt" : "assemc");
}

void MainWindow::HelpButtClick()
{
    platform::openHelpDocument(platform::programFolder() / "basic.pdf");
}

// The workspace is asked first, and a refusal leaves everything open and the board untouched. Only
// once the close is certain is 'Q' sent to a board with a debug connection, before the two tool
// windows are closed.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!m_workspace.FormCloseQuery()) {
        event->ignore();
        return;
    }
    if (m_dialogue && m_dialogue->DebugConnected) {
        m_board->SendChar('Q');
    }
    m_sourceWindow->close();
    m_instructionsWindow->close();
    event->accept();
}

} // namespace kivolingo
