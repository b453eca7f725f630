#include "BreadboardView.h"

#include "bench/core/BoardCanvas.h"

#include <QImage>
#include <QPainter>

namespace kivobench {

BreadboardView::BreadboardView(QWidget* mainWindow, const BoardCanvas& canvas) : QWidget(mainWindow), m_canvas(canvas)
{
    setObjectName("Breadboard");
    setGeometry(0, 0, BoardCanvas::kWidth, BoardCanvas::kHeight);
    lower();
}

QImage BreadboardView::image() const
{
    const platform::Raster& raster = m_canvas.raster();
    return QImage(reinterpret_cast<const uchar*>(raster.bits()), raster.width(), raster.height(), QImage::Format_RGB32)
        .copy();
}

void BreadboardView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, image());
}

} // namespace kivobench
