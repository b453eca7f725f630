#pragma once

#include <QWidget>

namespace kivosim {

class ModuleSet;

// The picture of the module on RA4 (`PAImage`); a press on it reaches the module's key.
class ModulePortAView : public QWidget {
    Q_OBJECT
public:
    ModulePortAView(QWidget* parent, ModuleSet& modules);
    // Shown while a port A module is plugged in; the picture follows the module's state.
    void refresh();
    QImage picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ModuleSet& m_modules;
};

} // namespace kivosim
