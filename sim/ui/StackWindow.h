#pragma once

#include "platform/qt/SideWindow.h"

#include <string>

namespace platform {
class StringGrid;
} // namespace platform

namespace kivosim {

class ReturnStack;

// The Stack window's text of a level: four hex digits, or "    -" when the level is empty.
std::string stackEntryText(const ReturnStack& stack, int level);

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
