#pragma once

#include <QWidget>

class QTabWidget;

namespace kivobench {

// The pages of a tab widget chosen from rows of tabs above them, so every caption shows whole where one row
// would hide some behind scroll arrows. Each row shares the width among its tabs; the tab widget's own bar is
// hidden and its current page follows the tab clicked.
class TabRows : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 20;

    // `rows` gives the number of tabs in each row, top row first.
    TabRows(QTabWidget* pages, std::initializer_list<int> rows);
};

} // namespace kivobench
