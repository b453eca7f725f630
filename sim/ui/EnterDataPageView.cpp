/*
 * Shows page 0 or 1 as a small picture, drawn afresh from the stored page number at each paint.
 */
#include "EnterDataPageView.h"

#include "platform/qt/Fonts.h"
#include "platform/qt/TextDrawing.h"

#include <QPainter>

namespace kivosim {

EnterDataPageView::EnterDataPageView(QWidget* parent) : QWidget(parent)
{
    setObjectName("page");
    setFixedSize(kWidth, kHeight);
}

void EnterDataPageView::showPage(int page)
{
    // Any value other than 0 counts as page 1.
    m_page = page == 0 ? 0 : 1;
    update();
}

// Page 0 on white, page 1 on yellow, so a bank switch catches the eye.
QImage EnterDataPageView::picture(int page)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(page == 0 ? QColor(255, 255, 255) : QColor(255, 255, 0));
    QPainter p(&image);
    p.setPen(Qt::black);
    // A one-pixel outline covers one pixel more than the size given, so 40 by 16 just fills the 41
    // by 17 image.
    p.drawRect(0, 0, kWidth - 1, kHeight - 1);
    p.setFont(platform::fonts::msSansSerif(10, true));
    platform::drawText(p, image.rect(), Qt::AlignCenter, QString("Page %1").arg(page == 0 ? 0 : 1));
    return image;
}

void EnterDataPageView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, picture(m_page));
}

} // namespace kivosim
