#pragma once

#include <QImage>
#include <QWidget>

namespace kivosim {

class ModuleSet;

// The picture of the module on port B (`Seg7`): the seven-segment display with its pin lamps, or a key.
class ModulePortBView : public QWidget {
    Q_OBJECT
public:
    ModulePortBView(QWidget* parent, ModuleSet& modules);
    // Shown while a port B module is plugged in; the display is redrawn from the pins it was last given.
    void refresh();
    QImage picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ModuleSet& m_modules;
    QImage m_display;
};

} // namespace kivosim
