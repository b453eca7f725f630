#pragma once

#include "SimWindows.h"

#include <QDialog>
#include <QPoint>

class QScrollBar;

namespace platform {
class StringGrid;
} // namespace platform

namespace kivosim {

class ProgramMemory;

// Three program words around the PC, with their breakpoint marks; shown modally by "&List".
// A double-click on a word sets or clears its breakpoint.
class ListWindow : public QDialog {
    Q_OBJECT
public:
    ListWindow(QWidget* mainWindow, ProgramMemory& program);
    void attach(const SimWindows& windows) { m_windows = windows; }

    platform::StringGrid* CodeGrid() const { return m_grid; }
    QScrollBar* CodeScroll() const { return m_scroll; }

    // Rows 1..3 show the words n, n + 1 and n + 2; the row of the PC is selected.
    void PlaceCodeInGrid(int n);

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void FormShow();
    void FormDblClick();

    ProgramMemory& m_program;
    SimWindows m_windows;
    platform::StringGrid* m_grid;
    QScrollBar* m_scroll;
    QPoint m_lastPress;
};

} // namespace kivosim
