#pragma once

#include "SideWindow.h"

namespace kivosim {

class ReturnStack;
class StringGrid;

// The eight-level return stack: row 1 is the top, "    -" an empty level.
class StackWindow : public SideWindow {
    Q_OBJECT
public:
    static constexpr int kLevels = 8;

    explicit StackWindow(QWidget* mainWindow);

    StringGrid* StackGrid() const { return m_grid; }
    void setHeader();
    void showStack(const ReturnStack& stack);

private:
    StringGrid* m_grid;
};

} // namespace kivosim
