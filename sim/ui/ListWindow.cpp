/*
 * Shows three consecutive program words in a grid beside a scroll bar, and turns a double-click on
 * a row into setting or clearing that word's breakpoint. FormShow positions the bar from the PC,
 * and the bar's change handler calls PlaceCodeInGrid, which fills the rows from the program
 * memory. FormDblClick goes the other way and reads the address back out of the grid text as
 * hexadecimal. attach must supply the main window before the dialog is shown.
 */
#include "ListWindow.h"

#include "MainWindow.h"
#include "lib/listfile/ProgramMemory.h"
#include "lib/numbers/NumberText.h"
#include "platform/qt/StringGrid.h"
#include "platform/qt/Widgets.h"

#include <QMouseEvent>
#include <QScrollBar>

namespace kivosim {
namespace {

constexpr int kLastAddress = kProgramWords - 1;
// FormDblClick compares cells with this text to learn whether a breakpoint is set, so display and
// test must share it.
const QString kBreakMark = QStringLiteral(">B");

QString addressText(int address)
{
    return QString::fromStdString(FormatFour(DecToHex(std::to_string(address))));
}

// The grid row under a press, by its y; 0 for the header, the gaps and below the third row.
int rowAtY(int y)
{
    // Each row accepts a 14-pixel band and the bands repeat every 17 pixels: y 40 gives row 2, y
    // 31 falls in a gap and gives 0.
    if (y >= 16 && y <= 29) {
        return 1;
    }
    if (y >= 33 && y <= 46) {
        return 2;
    }
    if (y >= 50 && y <= 63) {
        return 3;
    }
    return 0;
}

} // namespace

ListWindow::ListWindow(QWidget* mainWindow, ProgramMemory& program) : QDialog(mainWindow), m_program(program)
{
    setObjectName("TListForm");
    setWindowTitle(QString(32, QLatin1Char(' ')) + "List Window");
    platform::makeStayOnTop(this);
    platform::setFixedClientSize(this, 387, 66);

    m_grid = new platform::StringGrid(this, "CodeGrid", 4, {20, 64, 64, 214}, 16);
    // The grid sits at the window's origin, so a press in window coordinates matches its rows
    // without an offset.
    m_grid->setGeometry(0, 0, 366, 66);
    m_grid->setFontPixelSize(10); // the breakpoint mark ">B" in its 20-pixel column
    // The cell's text room is a grid line narrower than the column: the mark is drawn whole, never as "...".
    m_grid->setTextElideMode(Qt::ElideNone);
    m_grid->setFrameShape(QFrame::NoFrame);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The grid takes no input itself: the window gets the mouse.
    m_grid->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_grid->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->selectNoRow();

    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName("CodeScroll");
    m_scroll->setGeometry(368, 0, 19, 66);
    // Positions run one ahead of addresses: position 1 shows words 0, 1 and 2.
    m_scroll->setRange(1, kProgramWords);
    m_scroll->setPageStep(4);
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int position) { PlaceCodeInGrid(position - 1); });
}

void ListWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void ListWindow::FormShow()
{
    MainWindow& main = *m_windows.main;
    if (main.RunState() == RunState::Paused) {
        main.pauseButton()->setChecked(true);
    }
    main.menu().SeeList->setEnabled(true);
    move(main.x() + 116, main.y() + 385);
    // Two settings, so that the change handler runs even when the position was already PC + 1.
    m_scroll->setValue(main.PC() + 2);
    m_grid->setCellText(0, 1, "Address");
    m_grid->setCellText(0, 2, "Code");
    m_grid->setCellText(0, 3, "Mnemonic");
    // With the PC at 5 the bar ends at 6, so PlaceCodeInGrid(5) runs last and the PC's word lands
    // in row 1.
    m_scroll->setValue(main.PC() + 1);
}

void ListWindow::PlaceCodeInGrid(int n)
{
    for (int r = 1; r <= 3; ++r) {
        const int a = n + r - 1;
        if (a > kLastAddress) {
            for (int c = 1; c <= 3; ++c) {
                m_grid->setCellText(r, c, {});
            }
            continue;
        }
        const ProgramRecord& record = m_program[a];
        if (record.vacant()) {
            // Column 0 is cleared too, or the mark of a word shown here before would stay; the
            // empty address also makes FormDblClick ignore the row.
            for (int c = 0; c <= 3; ++c) {
                m_grid->setCellText(r, c, {});
            }
            continue;
        }
        m_grid->setCellText(r, 1, addressText(a));
        m_grid->setCellText(r, 2, QString::fromStdString(record.opcode));
        m_grid->setCellText(r, 3, QString::fromStdString(record.text));
        m_grid->setCellText(r, 0, record.breakpoint ? kBreakMark : QString());
    }
    const int pc = m_windows.main ? m_windows.main->PC() : 0;
    // With n = 5, a PC of 6 selects row 2 and a PC of 7 row 3; a PC outside 5 to 7 clears the
    // selection.
    if (pc == n + 1) {
        m_grid->selectCell(2, 0);
    } else if (pc == n + 2) {
        m_grid->selectCell(3, 0);
    } else if (pc == n) {
        if (!m_program[0].vacant()) {
            m_grid->selectCell(1, 0);
        }
    } else {
        m_grid->selectNoRow();
    }
}

void ListWindow::mousePressEvent(QMouseEvent* event)
{
    m_lastPress = event->position().toPoint();
    QDialog::mousePressEvent(event);
}

void ListWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_lastPress = event->position().toPoint();
    QDialog::mouseDoubleClickEvent(event);
    FormDblClick();
}

void ListWindow::FormDblClick()
{
    if (m_lastPress.x() < 3 || m_lastPress.x() > 365 || m_windows.main->RunState() == RunState::Running) {
        return;
    }
    const int row = rowAtY(m_lastPress.y());
    if (row == 0) {
        return;
    }
    const QString address = m_grid->cellText(row, 1);
    if (address.isEmpty()) {
        return;
    }
    // A reference, so the change reaches the program memory itself; the empty-cell test above
    // keeps a blank address from std::stoi.
    ProgramRecord& record = m_program[std::stoi(HexToDec(address.toStdString()))];
    if (m_grid->cellText(row, 0) == kBreakMark) {
        m_grid->setCellText(row, 0, {});
        record.breakpoint = 0;
    } else {
        record.breakpoint = 1;
        m_grid->setCellText(row, 0, kBreakMark);
    }
}

} // namespace kivosim
