#pragma once

#include <QWidget>

namespace platform {

// A window that stays above the main window, shown on request; closing it only hides it.
class SideWindow : public QWidget {
    Q_OBJECT
public:
    SideWindow(QWidget* mainWindow, const QString& objectName, const QString& caption);

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace platform
