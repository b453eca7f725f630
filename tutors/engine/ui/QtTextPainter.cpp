#include "QtTextPainter.h"

#include "RasterImage.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/TextDrawing.h"

#include <QFontMetrics>
#include <QImage>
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

// The lessons place a row of digits (register bits, counters, an instruction's bit groups) for the lessons' face,
// whose digits each take six tenths of the em and whose spaces half that, and write single digits or groups into
// the row later: such a row is drawn digit by digit at that pitch, so a later write covers the earlier exactly.
// Zero for any other text.
int digitPitch(const QFont& font, const QString& text)
{
    const bool digitRow = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }) &&
                          std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() || c == ' '; });
    return digitRow ? (font.pixelSize() * 6 + 5) / 10 : 0;
}

int pitchedWidth(int pitch, const QString& text)
{
    const auto spaces = static_cast<int>(std::count(text.begin(), text.end(), QChar(' ')));
    return pitch * (static_cast<int>(text.size()) - spaces) + pitch / 2 * spaces;
}

int advanceOf(const QFont& font, const QString& text)
{
    const int pitch = digitPitch(font, text);
    return pitch ? pitchedWidth(pitch, text) : QFontMetrics(font).horizontalAdvance(text);
}

// The face drawn without smoothing at the lessons' sizes loses strokes (a bold 0 one pixel thin, a 1 whose flag
// and foot read as a colon). The text is drawn smoothed into a mask instead, and each pixel at least 7/16 covered
// is set in the pen's colour, so that a stroke straddling two pixels keeps both: the glyphs keep their weight, and
// with no blended edge a later write of the same text, in black or another colour, covers every pixel of the
// earlier one.
constexpr uchar kSetFrom = 112; // of 255

QImage coverageOf(const QString& text, QFont font, const QColor& colour, QPoint& topLeft)
{
    font.setStyleStrategy(QFont::PreferAntialias);
    const QFontMetrics metrics(font);
    const QRect ink = metrics.boundingRect(text).united(
        QRect(0, -metrics.ascent(), metrics.horizontalAdvance(text), metrics.height()));
    const QRect room = ink.adjusted(-1, -1, 1, 1);
    QImage mask(room.size(), QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(-room.left(), -room.top(), text);
    }
    QImage glyphs(room.size(), QImage::Format_ARGB32);
    const QRgb penColour = colour.rgb();
    for (int row = 0; row < mask.height(); ++row) {
        const uchar* coverage = mask.constScanLine(row);
        auto* out = reinterpret_cast<QRgb*>(glyphs.scanLine(row));
        for (int column = 0; column < mask.width(); ++column) {
            out[column] = coverage[column] >= kSetFrom ? penColour : 0;
        }
    }
    topLeft = room.topLeft();
    return glyphs;
}

// One line from its baseline's left end; the painter's own drawing of it, in a clear pen, only tells the
// watchers of drawn texts where it went.
void drawLine(QPainter& painter, QPoint baseline, const QString& text)
{
    QPoint topLeft;
    const QImage glyphs = coverageOf(text, painter.font(), painter.pen().color(), topLeft);
    painter.drawImage(baseline + topLeft, glyphs);
    const QPen pen = painter.pen();
    painter.setPen(Qt::transparent);
    platform::drawText(painter, baseline, text);
    painter.setPen(pen);
}

} // namespace

void QtTextPainter::draw(QPainter& painter, int x, int y, const QString& text, const QFont& font)
{
    const QFontMetrics metrics(font);
    painter.setFont(font);
    const int pitch = digitPitch(font, text);
    if (pitch == 0) {
        drawLine(painter, QPoint(x, y + metrics.ascent()), text);
        return;
    }
    int column = x;
    for (const QChar c : text) {
        if (c == ' ') {
            column += pitch / 2;
            continue;
        }
        const QString digit(c);
        drawLine(painter, QPoint(column + (pitch - metrics.horizontalAdvance(digit)) / 2, y + metrics.ascent()), digit);
        column += pitch;
    }
}

void QtTextPainter::text(platform::Raster& canvas, int x, int y, const std::string& text, const TextStyle& style)
{
    QImage image = imageOver(canvas);
    QPainter painter(&image);
    const QString string = QString::fromStdString(text);
    const QFont font = fontFor(style);
    if (style.brush) {
        painter.fillRect(QRect(x, y, advanceOf(font, string), QFontMetrics(font).height()), toQColor(*style.brush));
    }
    painter.setPen(toQColor(style.colour));
    draw(painter, x, y, string, font);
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
    return advanceOf(fontFor(style), QString::fromStdString(text));
}

int QtTextPainter::height(const TextStyle& style)
{
    return QFontMetrics(fontFor(style)).height();
}

} // namespace tutors
