#pragma once

#include "basic/core/AssemblerChoice.h"
#include "basic/core/BoardDialogue.h"
#include "basic/core/BoardPort.h"
#include "basic/core/CompileCommand.h"
#include "basic/core/DebugConsole.h"
#include "basic/core/NoteTable.h"
#include "basic/core/Workspace.h"
#include "platform/core/Timer.h"

#include <QMainWindow>
#include <memory>

class QLabel;
class QProgressBar;
class QToolButton;

namespace kivolingo {

class DebugConsoleView;
class EditorView;
class InstructionsWindow;
class SourceWindow;

// KivoLingo's main form: the source editor, the black control panel of ten buttons, the status bar with the
// progress bar, and the "Source Code" and "Instructions" windows that belong to it.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(std::unique_ptr<BoardPort> board);
    ~MainWindow() override;

    // The one-shot start-up timer (100 ms); tests tick it.
    platform::Timer& timer1() { return m_timer1; }
    Workspace& workspace() { return m_workspace; }
    const AssemblerChoice& assembler() const { return m_assembler; }
    const NoteTable& notes() const { return m_notes; }
    const CompileCommand& compiler() const { return m_compile; }
    EditorView& editor() { return *m_editor; }
    SourceWindow& sourceWindow() { return *m_sourceWindow; }
    InstructionsWindow& instructionsWindow() { return *m_instructionsWindow; }
    // The programming dialogue, when the board link is a serial port.
    BoardDialogue* dialogue() { return m_dialogue.get(); }
    // The debug console, beside the programming dialogue.
    DebugConsole* console() { return m_console.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QToolButton* addButton(const QString& name, const QString& hint, const QString& picture);
    void setPicture(QToolButton* button, const QString& picture);
    void setStatus(const QString& text);
    void Timer1Timer();
    void CompileSBClick();
    void SourceButtClick();
    void InsButtClick();
    void AssemButtClick();
    void HelpButtClick();
    void ProButtClick();
    void createDialogue();
    void createConsole();
    void DrawControlPanel(bool dockControls);
    void layOutConsole(bool shown);
    // Another source in the editor: the memos, the word count and the last result were the earlier program's.
    void forgetLastProgram();

    std::unique_ptr<BoardPort> m_board;
    EditorView* m_editor;
    Workspace m_workspace;
    AssemblerChoice m_assembler;
    NoteTable m_notes;
    CompileCommand m_compile;
    platform::Timer m_timer1{100};
    SourceWindow* m_sourceWindow;
    InstructionsWindow* m_instructionsWindow;
    bool m_sourceShown = false;
    bool m_instructionsShown = false;
    QWidget* m_controlPanel;
    QLabel* m_blurPanel;
    DebugConsoleView* m_consoleView;
    QToolButton* m_sourceButt = nullptr;
    QToolButton* m_assemButt = nullptr;
    QToolButton* m_insButt = nullptr;
    QLabel* m_statusPanel = nullptr;
    QLabel* m_romPanel = nullptr;
    QProgressBar* m_progressBar = nullptr;
    std::unique_ptr<BoardDialogue> m_dialogue;
    std::unique_ptr<DebugConsole> m_console;
    std::string m_lastCompiledSource;
    platform::Timer m_waitTimer{300};
};

} // namespace kivolingo
