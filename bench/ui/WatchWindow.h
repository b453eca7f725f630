#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

namespace kivobench {

class WatchList;

// "Watch Window": one line per watched register, 13 pixels apart, each drawn with the register's current value.
class WatchWindow : public QWidget {
    Q_OBJECT
public:
    using CellReader = std::function<int(int cell)>;

    WatchWindow(QWidget* mainWindow, const WatchList& watches, CellReader readCell);

    // The lines as drawn now (what paintEvent shows).
    QStringList lines() const;
    // After a load: the height follows the number of lines.
    void watchesChanged();
    // After the chip changed registers (DisplayWatches): drawn again when a line changed; a hidden window draws
    // nothing.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_mainWindow;
    const WatchList& m_watches;
    CellReader m_readCell;
    QStringList m_shown; // the lines as the last refresh found them
};

} // namespace kivobench
