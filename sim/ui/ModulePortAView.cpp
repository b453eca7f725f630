/*
 * Draws the port A module's picture and hands presses on it to the module set. The widget keeps no
 * copy of the picture: each paint asks the module for its picture name, so refresh() only has to
 * set the visibility and schedule a repaint.
 */
#include "ModulePortAView.h"

#include "ModulePictures.h"
#include "sim/core/ModuleSet.h"

#include <QMouseEvent>
#include <QPainter>

namespace kivosim {

ModulePortAView::ModulePortAView(QWidget* parent, ModuleSet& modules) : QWidget(parent), m_modules(modules)
{
    setObjectName("PAImage");
    setFixedSize(ModulePortA::kWidth, ModulePortA::kHeight);
    refresh();
}

QImage ModulePortAView::picture() const
{
    return modulePicture(QString::fromStdString(m_modules.portA().picture()));
}

void ModulePortAView::refresh()
{
    setVisible(m_modules.portA().kind() != PortAModuleKind::None);
    update();
}

void ModulePortAView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, picture());
}

void ModulePortAView::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    m_modules.PAImageMouseDown(at.x(), at.y());
}

} // namespace kivosim
