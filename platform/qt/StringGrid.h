#pragma once

#include <QPoint>
#include <QTableWidget>
#include <initializer_list>

namespace platform {

// A string grid as the simulator's windows use them: row 0 is the fixed header row (it stays in view), rows 1..n
// hold the cells; all row numbers here count that way. Cells take no typing. Mouse positions are reported in
// the grid's own client coordinates, the header row included.
class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    StringGrid(QWidget* parent, const QString& objectName, int rowCount, std::initializer_list<int> widths,
               int rowHeight);

    int gridRowCount() const { return rowCount() + 1; }
    void setCellText(int row, int column, const QString& text);
    QString cellText(int row, int column) const;
    // True when the cell's text shows whole in its column, the item's text margins included (no "...").
    bool textFits(int row, int column) const;
    static constexpr int kDefaultFontPixels = 11;
    void setFontPixelSize(int pixels);
    void setCellColour(int row, int column, QColor colour);
    QColor cellColour(int row, int column) const;

    int selectedRow() const { return currentRow() < 0 ? -1 : currentRow() + 1; }
    void selectCell(int row, int column);
    void selectNoRow();
    int topRow() const;
    void setTopRow(int row);
    QPoint lastPress() const { return m_lastPress; }

signals:
    void cellSelected(int row, int column);
    void topLeftChanged();
    void gridDoubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QTableWidgetItem* itemAt(int row, int column) const;
    void rememberPress(QMouseEvent* event);

    QPoint m_lastPress;
};

} // namespace platform
