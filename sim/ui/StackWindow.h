#pragma once

#include "SideWindow.h"

#include <optional>
#include <vector>

namespace kivosim {

class StringGrid;

// The eight-level return stack: row 1 is the top, "    -" an empty level.
class StackWindow : public SideWindow {
    Q_OBJECT
public:
    static constexpr int kLevels = 8;

    explicit StackWindow(QWidget* mainWindow);

    StringGrid* StackGrid() const { return m_grid; }
    void setHeader();
    void ClearStack();
    // Entries from the top; a missing entry shows as empty.
    void showEntries(const std::vector<std::optional<int>>& fromTop);

private:
    StringGrid* m_grid;
};

} // namespace kivosim
