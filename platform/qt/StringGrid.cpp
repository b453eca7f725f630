/*
 * Wraps a QTableWidget so that callers count the header as row 0 and the cells from row 1. The
 * cell accessors go through itemAt(), which turns such a row number into a header item or a table
 * item; selection, scrolling and the signals shift by one on their own. Mouse handlers store the
 * press position before passing the event on.
 */
#include "StringGrid.h"

#include "Fonts.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

namespace platform {

StringGrid::StringGrid(QWidget* parent, const QString& objectName, int rowCount, std::initializer_list<int> widths,
                       int rowHeight)
    : QTableWidget(rowCount - 1, static_cast<int>(widths.size()), parent)
{
    setObjectName(objectName);
    setFontPixelSize(kDefaultFontPixels);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(rowHeight);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    horizontalHeader()->setFixedHeight(rowHeight);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    // Set before the widths are applied, so that a column can be as narrow as 8 pixels.
    horizontalHeader()->setMinimumSectionSize(8);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Scrolling by item makes the scroll bar's value a row index, which topRow() and setTopRow()
    // depend on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    int column = 0;
    for (const int width : widths) {
        setColumnWidth(column, width);
        setHorizontalHeaderItem(column, new QTableWidgetItem);
        for (int r = 0; r < rowCount - 1; ++r) {
            // Every cell gets an item at once, since the setters change existing items and never
            // create one.
            setItem(r, column, new QTableWidgetItem);
        }
        ++column;
    }
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) {
        // The row is -1 when the current cell is cleared, as selectNoRow() does; no signal goes
        // out then.
        if (row >= 0) {
            emit cellSelected(row + 1, column);
        }
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &StringGrid::topLeftChanged);
}

QTableWidgetItem* StringGrid::itemAt(int row, int column) const
{
    // With 5 table rows, valid numbers run from 0 to 5: row 0 is the header and row 5 is item(4).
    if (column < 0 || column >= columnCount() || row < 0 || row > rowCount()) {
        return nullptr;
    }
    return row == 0 ? horizontalHeaderItem(column) : item(row - 1, column);
}

void StringGrid::setCellText(int row, int column, const QString& text)
{
    if (QTableWidgetItem* cell = itemAt(row, column)) {
        cell->setText(text);
    }
}

bool StringGrid::textFits(int row, int column) const
{
    const QTableWidgetItem* cell = itemAt(row, column);
    if (!cell) {
        return false;
    }
    // The item delegate keeps this margin on either side of a cell's text.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // An item without a font of its own reports a default font, not the grid's, so the grid's is
    // measured instead.
    const QFontMetrics metrics(cell->data(Qt::FontRole).isValid() ? cell->font() : font());
    // With a style margin of 2, margin is 3, so a 40 pixel text needs a column of at least 46.
    return metrics.horizontalAdvance(cell->text()) + 2 * margin <= columnWidth(column);
}

void StringGrid::setFontPixelSize(int pixels)
{
    const QFont face = fonts::msSansSerif(pixels);
    setFont(face);
    horizontalHeader()->setFont(face);
}

QString StringGrid::cellText(int row, int column) const
{
    const QTableWidgetItem* cell = itemAt(row, column);
    return cell ? cell->text() : QString();
}

void StringGrid::setCellColour(int row, int column, QColor colour)
{
    if (QTableWidgetItem* cell = itemAt(row, column)) {
        cell->setForeground(colour);
    }
}

QColor StringGrid::cellColour(int row, int column) const
{
    const QTableWidgetItem* cell = itemAt(row, column);
    return cell ? cell->foreground().color() : QColor();
}

void StringGrid::selectCell(int row, int column)
{
    if (row >= 1 && row <= rowCount()) {
        setCurrentCell(row - 1, column);
    }
}

void StringGrid::selectNoRow()
{
    // Clearing the current item makes selectedRow() return -1; clearing the selection removes the
    // highlight.
    setCurrentItem(nullptr);
    clearSelection();
}

int StringGrid::topRow() const
{
    return verticalScrollBar()->value() + 1;
}

void StringGrid::setTopRow(int row)
{
    verticalScrollBar()->setValue(row - 1);
}

void StringGrid::rememberPress(QMouseEvent* event)
{
    // The event counts from the viewport, which lies below the header and inside the frame. With a
    // frame of 1 and the viewport at (1,21), a press at (5,3) becomes (5,23).
    m_lastPress = event->position().toPoint() + viewport()->pos() - QPoint(frameWidth(), frameWidth());
}

void StringGrid::mousePressEvent(QMouseEvent* event)
{
    rememberPress(event);
    QTableWidget::mousePressEvent(event);
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the second press of a double-click here, not to mousePressEvent(), so it is
    // recorded here too, before listeners of gridDoubleClicked() can read lastPress().
    rememberPress(event);
    QTableWidget::mouseDoubleClickEvent(event);
    emit gridDoubleClicked();
}

} // namespace platform
