/*
 * Declares the main window that owns a Board with its canvas, entry dialog and link listener. It
 * is also the board's BoardHost, so code that knows just that interface can act on the window
 * through the overrides.
 */
#pragma once

#include "BoardCanvas.h"
#include "classroom/core/Board.h"

#include <QMainWindow>
#include <memory>

class QAction;
class QPushButton;
class QWidget;

namespace platform::link {
class WindowLinkListener;
}

namespace kivoclass {

class EntryDialog;

// Tboardform: the classroom board's window, reached by the simulator under its class name.
class BoardWindow final : public QMainWindow, public BoardHost {
    Q_OBJECT
public:
    explicit BoardWindow(QWidget* parent = nullptr);
    // Defined out of line: EntryDialog and WindowLinkListener are incomplete types here, and
    // unique_ptr needs them complete to delete them.
    ~BoardWindow() override;

    Board& board() { return m_board; }
    BoardCanvas& canvas() { return m_canvas; }
    EntryDialog& entryDialog() { return *m_entryDialog; }
    bool linkListening() const;

    bool runEntryDialog() override;
    void setInteractiveItemEnabled(bool enabled) override;
    void showAnswerButtons(bool shown) override;
    void closeWindow() override;
    void answerSimulator() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildButtons(QWidget* area);

    // Members are destroyed in reverse order, so the listener and the dialog go before the board
    // and the canvas.
    QWidget* m_area;
    BoardCanvas m_canvas;
    Board m_board;
    QAction* m_interactive = nullptr;
    QWidget* m_answerPanel = nullptr;
    std::unique_ptr<EntryDialog> m_entryDialog;
    std::unique_ptr<platform::link::WindowLinkListener> m_link;
};

} // namespace kivoclass
