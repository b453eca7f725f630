/*
 * Lists a return stack in a two-column grid, level number beside hex address. Nothing here watches
 * the stack, so the caller passes it to showStack() for each refresh, and the header cell stays
 * unset until setHeader().
 */
#include "StackWindow.h"

#include "lib/numbers/NumberText.h"
#include "lib/pic/ReturnStack.h"
#include "platform/qt/StringGrid.h"

#include <QVBoxLayout>

namespace kivosim {

std::string stackEntryText(const ReturnStack& stack, int level)
{
    // Levels count from 0 here: with a depth of 3, levels 0 to 2 give addresses and level 3 gives
    // the dash.
    if (level < 0 || level >= stack.depth()) {
        return "    -";
    }
    return FormatFour(DecToHex(std::to_string(stack.entry(level))));
}

StackWindow::StackWindow(QWidget* mainWindow) : platform::SideWindow(mainWindow, "TStackForm", "Stack")
{
    m_grid = new platform::StringGrid(this, "StackGrid", kLevels + 1, {45, 55}, 16);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    for (int r = 1; r <= kLevels; ++r) {
        m_grid->setCellText(r, 0, QString::number(r));
    }
    // The client width stays at 94; the height runs from 34 (header only) to 146 (all levels).
    setFixedWidth(94);
    setMinimumHeight(34);
    setMaximumHeight(146);
    resize(94, 146);
}

void StackWindow::setHeader()
{
    m_grid->setCellText(0, 0, "Level");
}

void StackWindow::showStack(const ReturnStack& stack)
{
    // Level 0 goes to row 1, because row 0 holds the header.
    for (int level = 0; level < kLevels; ++level) {
        m_grid->setCellText(level + 1, 0, QString::number(level + 1));
        m_grid->setCellText(level + 1, 1, QString::fromStdString(stackEntryText(stack, level)));
    }
}

} // namespace kivosim
