/*
 * Shows three program records at a time under a heading row and toggles their breakpoints. Showing
 * the window, scrollTo and the user's scrolling all lead to PlaceCodeInGrid, which fills the rows
 * and colours the one at the program counter. A double-click is turned from pixels into a row, and
 * the row's own text gives the address to change. The program counter and the permission to edit
 * come from callbacks, asked anew at each use.
 */
#include "ListWindow.h"

#include "bench/core/NumberText.h"
#include "lib/listfile/ProgramMemory.h"
#include "lib/numbers/NumberText.h"
#include "platform/qt/Widgets.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>

namespace kivobench {

ListWindow::ListWindow(QWidget* mainWindow, kivosim::ProgramMemory& program, ProgramCounter pc, MayEdit mayEdit)
    : QWidget(mainWindow, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint),
      m_mainWindow(mainWindow), m_program(program), m_pc(std::move(pc)), m_mayEdit(std::move(mayEdit)),
      m_grid(new QTableWidget(4, 4, this)), m_scroll(new QScrollBar(Qt::Vertical, this))
{
    setObjectName("ListForm");
    setWindowTitle(QString(32, ' ') + "List Window");
    platform::makeStayOnTop(this);
    platform::setFixedClientSize(this, 387, 66);

    m_grid->setObjectName("CodeGrid");
    m_grid->setGeometry(0, 0, 366, 66);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int widths[] = {20, 64, 64, 214};
    for (int column = 0; column < 4; ++column) {
        m_grid->setColumnWidth(column, widths[column]);
        m_grid->setItem(0, column, new QTableWidgetItem);
    }
    for (int row = 0; row < 4; ++row) {
        m_grid->setRowHeight(row, 16);
        for (int column = 0; column < 4; ++column) {
            m_grid->setItem(row, column, new QTableWidgetItem);
        }
    }
    m_grid->item(0, 1)->setText("Address");
    m_grid->item(0, 2)->setText("Code");
    m_grid->item(0, 3)->setText("Mnemonic");
    // The grid only shows: the mouse passes through it to the window (whose double-click sets breakpoints) and
    // nothing can be selected, while its rows keep the enabled look.
    m_grid->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setFrameShape(QFrame::NoFrame); // four rows of 16 pixels fill the 66-pixel client without a frame

    m_scroll->setObjectName("CodeScroll");
    m_scroll->setGeometry(368, 0, 19, 66);
    m_scroll->setRange(1, 1024);
    m_scroll->setPageStep(4);
    m_scroll->setValue(1);
    // Connected after the start value is set, so no fill runs during construction; showEvent or a
    // caller's scrollTo does the first one.
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int position) { PlaceCodeInGrid(position - 1); });
}

void ListWindow::PlaceCodeInGrid(int n)
{
    // 4 matches none of the rows 1 to 3, so without a hit below the colouring loop gives them all
    // the plain background.
    m_highlighted = 4;
    for (int row = 1; row <= 3; ++row) {
        const int address = n + row - 1;
        // Tested before the record is fetched, so an n near either end of the memory gives blank
        // rows instead of a bad index.
        const bool exists = address >= 0 && address < kivosim::kProgramWords;
        const kivosim::ProgramRecord* record = exists ? &m_program[address] : nullptr;
        // A vacant record is left blank like a missing one, and toggleBreakpointAt relies on the
        // empty Address cell to ignore such a row.
        const bool shown = record && !record->vacant();
        m_grid->item(row, 0)->setText(shown && record->breakpoint ? ">B" : "");
        m_grid->item(row, 1)->setText(shown ? QString::fromStdString(DecToHex(address)) : "");
        m_grid->item(row, 2)->setText(shown ? QString::fromStdString(record->opcode) : "");
        m_grid->item(row, 3)->setText(shown ? QString::fromStdString(record->text) : "");
        if (shown && address == m_pc()) {
            m_highlighted = row;
        }
    }
    // Colours every row again, which also clears the highlight from the row that had it before.
    for (int row = 1; row <= 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            m_grid->item(row, column)->setBackground(row == m_highlighted ? palette().highlight() : palette().base());
        }
    }
}

void ListWindow::scrollTo(int position)
{
    m_scroll->setValue(position);
    // setValue signals only a change, so this fills the grid when the bar already stands there, as
    // after loading another program. Reading the value back uses the bar's limits: position 2000
    // becomes 1024 and shows records from 1023.
    PlaceCodeInGrid(m_scroll->value() - 1);
}

void ListWindow::toggleBreakpointAt(QPoint point)
{
    if (point.x() < 3 || point.x() > 365 || !m_mayEdit()) {
        return;
    }
    const int y = point.y();
    // Each row answers in a band of 14 pixels with a gap of three between bands: y 29 is row 1, y
    // 31 is nothing, y 33 is row 2.
    const int row = y >= 16 && y <= 29 ? 1 : y >= 33 && y <= 46 ? 2 : y >= 50 && y <= 63 ? 3 : 0;
    if (row == 0 || m_grid->item(row, 1)->text().isEmpty()) {
        return;
    }
    // Taking the address from the row's text keeps the toggle on the record the user sees,
    // whatever the scroll position.
    const int address = std::stoi(kivosim::HexToDec(m_grid->item(row, 1)->text().toStdString()));
    kivosim::ProgramRecord& record = m_program[address];
    // The mark in column 0 decides the new state; record and mark are then changed together, so no
    // refill is needed.
    const bool set = m_grid->item(row, 0)->text().isEmpty();
    record.breakpoint = set ? 1 : 0;
    m_grid->item(row, 0)->setText(set ? ">B" : "");
}

void ListWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    move(m_mainWindow->pos() + QPoint(116, 385));
    // Positions count from 1 and addresses from 0: a program counter of 5 gives position 6, which
    // puts record 5 in the first row.
    scrollTo(m_pc() + 1);
}

void ListWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The grid starts at the window's corner, so window coordinates serve as grid coordinates.
    toggleBreakpointAt(event->position().toPoint());
}

} // namespace kivobench
