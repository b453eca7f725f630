#pragma once

#include "basic/core/DebugConsole.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace kivolingo {

// The debug console below the editor: the black button bar (SerPanel) with the two data boxes, and the "Message
// Text" and "Data Text" memos. It forwards each click to the console and enables each button by the console's flags.
class DebugConsoleView final : public QWidget {
    Q_OBJECT
public:
    explicit DebugConsoleView(QWidget* parent);

    // Wires the buttons to the console; until then they do nothing.
    void attach(DebugConsole& console);
    void refresh();

    void addInLine(const std::string& line);
    void addOutLine(const std::string& line);
    void clearMemos();
    void setConnectPicture(const std::string& picture);
    void setClearPicture(const std::string& picture);
    std::string readText() const;
    std::string writeText() const;

private:
    QToolButton* addButton(const QString& name, const QString& caption);

    DebugConsole* m_console = nullptr;
    QWidget* m_serPanel;
    QPlainTextEdit* m_inMemo;
    QPlainTextEdit* m_outMemo;
    QLineEdit* m_readEdit = nullptr;
    QLineEdit* m_writeEdit = nullptr;
    QToolButton* m_debugButt = nullptr;
    QToolButton* m_stopButt = nullptr;
    QToolButton* m_pauseSB = nullptr;
    QToolButton* m_runButt = nullptr;
    QToolButton* m_stepButt = nullptr;
    QToolButton* m_readButt = nullptr;
    QToolButton* m_writeButt = nullptr;
    QToolButton* m_clearButt = nullptr;
    QToolButton* m_exitDebugSB = nullptr;
};

} // namespace kivolingo
