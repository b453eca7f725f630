#pragma once

#include <QWidget>
#include <functional>

class QScrollBar;
class QTableWidget;

namespace kivosim {
class ProgramMemory;
}

namespace kivobench {

// "List Window": three program records from the scroll bar's position, the next one to run highlighted, and a
// double-click on a row toggling its breakpoint.
class ListWindow : public QWidget {
    Q_OBJECT
public:
    using ProgramCounter = std::function<int()>;
    using MayEdit = std::function<bool()>;

    ListWindow(QWidget* mainWindow, kivosim::ProgramMemory& program, ProgramCounter pc, MayEdit mayEdit);

    QTableWidget* CodeGrid() const { return m_grid; }
    QScrollBar* CodeScroll() const { return m_scroll; }
    // The row drawn highlighted (4, below the visible rows, when none).
    int highlightedRow() const { return m_highlighted; }

    // Shows records n, n + 1, n + 2.
    void PlaceCodeInGrid(int n);
    // The scroll bar to a position 1..1024, which shows records from position - 1.
    void scrollTo(int position);
    // Toggles the breakpoint of the row under a double-click at this point of the window.
    void toggleBreakpointAt(QPoint point);

protected:
    void showEvent(QShowEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QWidget* m_mainWindow;
    kivosim::ProgramMemory& m_program;
    ProgramCounter m_pc;
    MayEdit m_mayEdit;
    QTableWidget* m_grid;
    QScrollBar* m_scroll;
    int m_highlighted = 4;
};

} // namespace kivobench
