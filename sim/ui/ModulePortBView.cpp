/*
 * Shows the port B module and passes presses on to the module set. The seven-segment picture is
 * kept in m_display and recoloured in place by refresh(), while other kinds are looked up by name
 * at each paint, so new display pins appear only after a refresh().
 */
#include "ModulePortBView.h"

#include "ModulePictures.h"
#include "sim/core/ModuleSet.h"

#include <QMouseEvent>
#include <QPainter>

namespace kivosim {

ModulePortBView::ModulePortBView(QWidget* parent, ModuleSet& modules)
    : QWidget(parent), m_modules(modules), m_display(modulePicture("pbm"))
{
    setObjectName("Seg7");
    setFixedSize(ModulePortB::kWidth, ModulePortB::kHeight);
    // m_display must already hold the picture here, since this call may draw the pins into it.
    refresh();
}

QImage ModulePortBView::picture() const
{
    const ModulePortB& module = m_modules.portB();
    if (module.kind() == PortBModuleKind::SevenSeg) {
        return m_display;
    }
    return modulePicture(QString::fromStdString(module.picture()));
}

void ModulePortBView::refresh()
{
    const ModulePortB& module = m_modules.portB();
    setVisible(module.kind() != PortBModuleKind::None);
    if (module.kind() == PortBModuleKind::SevenSeg) {
        SetSeg7(m_display, module.displayPins());
    }
    update();
}

void ModulePortBView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, picture());
}

void ModulePortBView::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    m_modules.Seg7MouseDown(at.x(), at.y());
}

} // namespace kivosim
