#include "QtTextPainter.h"

#include "RasterImage.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

// The font resource lives in a static library, so it must be registered by hand (outside any namespace).
static void registerFontResource()
{
    Q_INIT_RESOURCE(fonts);
}

namespace tutors {

QString QtTextPainter::fontFamily()
{
    static const QString family = [] {
        registerFontResource();
        const int id = QFontDatabase::addApplicationFont(":/tutors/fonts/DejaVuSansCondensed-Bold.ttf");
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString("Sans Serif") : families.first();
    }();
    return family;
}

QFont QtTextPainter::fontFor(const TextStyle& style)
{
    QFont font(fontFamily());
    // The lessons' sizes were laid out for a smaller face than ours: one pixel per point, and one more, keeps a
    // 92-character line inside the narration box and each line within its 17 pixels.
    font.setPixelSize(style.size + 1);
    font.setBold(style.bold);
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
    painter.drawText(x, y + metrics.ascent(), string);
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
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QString::fromStdString(text));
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
