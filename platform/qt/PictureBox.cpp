/*
 * Paints from an image that starts out grey; what is drawn into picture() shows at the next
 * repaint, which nothing here requests.
 */
#include "PictureBox.h"

#include <QPainter>

namespace platform {

PictureBox::PictureBox(QWidget* parent, const QString& objectName, QRect geometry)
    : QWidget(parent), m_picture(geometry.size(), QImage::Format_RGB32)
{
    setObjectName(objectName);
    setGeometry(geometry);
    m_picture.fill(QColor(192, 192, 192));
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_picture);
}

} // namespace platform
