#pragma once

#include "platform/qt/SideWindow.h"

namespace platform {
class StringGrid;
} // namespace platform

namespace kivosim {

class ReturnStack;

// The eight-level return stack: row 1 is the top, "    -" an empty level.
class StackWindow : public platform::SideWindow {
    Q_OBJECT
public:
    static constexpr int kLevels = 8;

    explicit StackWindow(QWidget* mainWindow);

    platform::StringGrid* StackGrid() const { return m_grid; }
    void setHeader();
    void showStack(const ReturnStack& stack);

private:
    platform::StringGrid* m_grid;
};

} // namespace kivosim
