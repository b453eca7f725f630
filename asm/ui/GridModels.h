#pragma once

#include "asm/core/Workspace.h"

#include <QAbstractTableModel>

namespace kivoasm {

// The code grid's 1024 rows of six cells, read from the workspace.
class CodeGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    CodeGridModel(const Workspace& workspace, QObject* parent) : QAbstractTableModel(parent), m_ws(workspace) {}
    int rowCount(const QModelIndex& = {}) const override { return kCodeRows; }
    int columnCount(const QModelIndex& = {}) const override { return CodeColumns; }
    QVariant data(const QModelIndex& index, int role) const override;
    void refresh();

private:
    const Workspace& m_ws;
};

// One label table, heading row included (row 0), its shown rows only. The headings are also the horizontal
// header, so that the view can keep them in sight while its rows scroll.
class LabelTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    LabelTableModel(const Table& table, QObject* parent) : QAbstractTableModel(parent), m_table(table) {}
    int rowCount(const QModelIndex& = {}) const override { return m_table.shownRows() + 1; }
    int columnCount(const QModelIndex& = {}) const override { return m_table.columns(); }
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void refresh();

private:
    const Table& m_table;
};

} // namespace kivoasm
