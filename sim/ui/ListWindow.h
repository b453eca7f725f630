#pragma once

#include <QDialog>

class QScrollBar;

namespace kivosim {

class StringGrid;

// Three program words around the PC, with their breakpoint marks; shown modally by "&List".
class ListWindow : public QDialog {
    Q_OBJECT
public:
    explicit ListWindow(QWidget* mainWindow);

    StringGrid* CodeGrid() const { return m_grid; }
    QScrollBar* CodeScroll() const { return m_scroll; }

private:
    StringGrid* m_grid;
    QScrollBar* m_scroll;
};

} // namespace kivosim
