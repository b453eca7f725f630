#include "QtTextPainter.h"

#include "RasterImage.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/TextDrawing.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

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

namespace {

// The lessons place a row of digits (register bits, counters) for the lessons' face, whose digits each take six
// tenths of the em, and write single digits into the row later: a row of digits is drawn digit by digit at that
// pitch, so a digit written over another covers it exactly. Zero for any other text.
int digitPitch(const QFont& font, const QString& text)
{
    const bool digitsOnly =
        !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    return digitsOnly ? (font.pixelSize() * 6 + 5) / 10 : 0;
}

} // namespace

void QtTextPainter::text(platform::Raster& canvas, int x, int y, const std::string& text, const TextStyle& style)
{
    QImage image = imageOver(canvas);
    QPainter painter(&image);
    const QString string = QString::fromStdString(text);
    const QFont font = fontFor(style);
    const QFontMetrics metrics(font);
    const int pitch = digitPitch(font, string);
    if (style.brush) {
        const int advance = pitch ? pitch * static_cast<int>(string.size()) : metrics.horizontalAdvance(string);
        painter.fillRect(QRect(x, y, advance, metrics.height()), toQColor(*style.brush));
    }
    painter.setFont(font);
    painter.setPen(toQColor(style.colour));
    if (pitch == 0) {
        platform::drawText(painter, QPoint(x, y + metrics.ascent()), string);
        return;
    }
    for (qsizetype i = 0; i < string.size(); ++i) {
        const QString digit = string.mid(i, 1);
        const int column = x + static_cast<int>(i) * pitch + (pitch - metrics.horizontalAdvance(digit)) / 2;
        platform::drawText(painter, QPoint(column, y + metrics.ascent()), digit);
    }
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
    const QString string = QString::fromStdString(text);
    const QFont font = fontFor(style);
    const int pitch = digitPitch(font, string);
    return pitch ? pitch * static_cast<int>(string.size()) : QFontMetrics(font).horizontalAdvance(string);
}

int QtTextPainter::height(const TextStyle& style)
{
    return QFontMetrics(fontFor(style)).height();
}

} // namespace tutors
