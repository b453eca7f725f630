/*
 * Serves the code grid and the label tables to Qt views straight from the workspace data, without
 * a copy. Because the models cannot notice a change in that data, whoever changes it must call
 * refresh(), which tells the views to read the cells again.
 */
#include "GridModels.h"

#include <QBrush>
#include <QFont>

namespace kivoasm {

QVariant CodeGridModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid()) {
        return {};
    }
    return QString::fromStdString(m_ws.code[index.row()][index.column()]);
}

void CodeGridModel::refresh()
{
    emit dataChanged(index(0, 0), index(kCodeRows - 1, CodeColumns - 1));
}

QVariant LabelTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    // Model row 0 is the table's own heading row, so model and table indexes match without an
    // offset.
    const bool fixed = index.row() == 0 || index.column() == 0;
    if (role == Qt::DisplayRole) {
        return QString::fromStdString(m_table.cell(index.row(), index.column()));
    }
    if (role == Qt::BackgroundRole && fixed) {
        return QBrush(Qt::lightGray);
    }
    return {};
}

Qt::ItemFlags LabelTableModel::flags(const QModelIndex& index) const
{
    // The heading row and the first column are fixed cells: they cannot be selected.
    if (index.row() == 0 || index.column() == 0) {
        return Qt::ItemIsEnabled;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QVariant LabelTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers stay empty; a column heading is read from row 0, the same cell that data() shows
    // there.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_table.columns()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return QString::fromStdString(m_table.cell(0, section));
    }
    return {};
}

void LabelTableModel::refresh()
{
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

} // namespace kivoasm
