#include "QtTextPainter.h"

#include "RasterImage.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/TextDrawing.h"

#include <QFontMetrics>
#include <QPainter>

namespace tutors {

QString QtTextPainter::fontFamily()
{
    return platform::fonts::msSansSerif(platform::fonts::formFont().pixelSize()).family();
}

QFont QtTextPainter::fontFor(const TextStyle& style)
{
    QFont font = platform::fonts::msSansSerif(platform::fonts::pixelsForPoints(style.size), style.bold);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void QtTextPainter::text(platform::Raster& canvas, int x, int y, const std::string& text, const TextStyle& style)
{
    QImage image = imageOver(canvas);
    QPainter painter(&image);
    const QFont font = fontFor(style);
    const QFontMetrics metrics(font);
    const QString string = QString::fromStdString(text);
    if (style.brush) {
        painter.fillRect(QRect(x, y, metrics.horizontalAdvance(string), metrics.height()), toQColor(*style.brush));
    }
    painter.setFont(font);
    painter.setPen(toQColor(style.colour));
    platform::drawText(painter, QPoint(x, y + metrics.ascent()), string);
}

void QtTextPainter::wrapped(platform::Raster& canvas, int left, int top, int right, int bottom, const std::string& text,
                            const TextStyle& style)
{
    QImage image = imageOver(canvas);
    QPainter painter(&image);
    const QRect box(left, top, right - left, bottom - top);
    painter.setClipRect(box);
    if (style.brush) {
        painter.fillRect(box, toQColor(*style.brush));
    }
    painter.setFont(fontFor(style));
    painter.setPen(toQColor(style.colour));
    platform::drawText(painter, box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QString::fromStdString(text));
}

int QtTextPainter::width(const std::string& text, const TextStyle& style)
{
    return QFontMetrics(fontFor(style)).horizontalAdvance(QString::fromStdString(text));
}

int QtTextPainter::height(const TextStyle& style)
{
    return QFontMetrics(fontFor(style)).height();
}

} // namespace tutors
