/*
 * Paints shapes, text and named pictures straight into a 634 by 452 image in memory. Each drawing
 * call opens its own painter and takes its colours and fonts through qColour() and qFont(), while
 * floodFill() reads and writes pixels directly. Nothing here tells a widget about a change, so
 * whoever shows the image must ask for the repaint.
 */
#include "ImageCanvas.h"

#include "BurnerArt.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/TextDrawing.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <vector>

namespace kivoburner {

ImageCanvas::ImageCanvas() : m_image(634, 452, QImage::Format_RGB32)
{
    // A new QImage has undefined pixels until it is filled.
    m_image.fill(Qt::black);
}

QColor ImageCanvas::qColour(Colour colour)
{
    // The value is read as 0xRRGGBB and made opaque whatever its top byte holds: 0xFF00FF gives
    // red 255, green 0, blue 255.
    return QColor::fromRgb(static_cast<QRgb>(colour));
}

QFont ImageCanvas::qFont(Font font)
{
    using namespace platform::fonts;
    switch (font) {
    case Font::List:
        return courierNew(11);
    case Font::Heading:
        return arial(pixelsForPoints(8));
    case Font::IconCaption:
        return arial(pixelsForPoints(10));
    case Font::PageText:
        return arial(11);
    case Font::PageMessage:
        return msSansSerif(pixelsForPoints(12), true);
    }
    // Reached only by a value outside the cases above.
    return arial(11);
}

void ImageCanvas::paste(const std::string& name, int x, int y)
{
    const QString picture = QString::fromStdString(name);
    QImage source;
    if (picture.startsWith(QLatin1String("icon:"))) {
        const QString file = picture.mid(5);
        // An empty name must be ruled out first, since joining it to the folder gives the folder
        // itself, which exists.
        if (!file.isEmpty() && QFileInfo::exists(QDir::current().filePath(file))) {
            source.load(QDir::current().filePath(file));
        }
        if (source.isNull()) {
            source = fuseIconPicture(QString());
        }
        // Forces 32 by 32: a larger icon is cropped to its top left corner and a smaller one is
        // padded.
        source = source.copy(0, 0, 32, 32);
    } else {
        source = burnerPicture(picture);
    }
    if (source.isNull()) {
        return;
    }
    QPainter painter(&m_image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(x, y, source);
}

void ImageCanvas::fill(int left, int top, int right, int bottom, Colour colour)
{
    QPainter painter(&m_image);
    // Both corners are included, so corners 0,0 and 9,9 paint 10 by 10 pixels.
    painter.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), qColour(colour));
}

void ImageCanvas::frame(int left, int top, int right, int bottom, Colour pen, int width)
{
    QPainter painter(&m_image);
    painter.setPen(QPen(qColour(pen), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(left, top), QPoint(right, bottom)));
}

void ImageCanvas::text(int x, int y, const std::string& text, Font font, Colour colour, Colour background)
{
    QPainter painter(&m_image);
    painter.setFont(qFont(font));
    const QString shown = QString::fromStdString(text);
    // The background box is as wide as the text and one font height tall, so the font must be set
    // before measuring. y is the top of the text; the ascent added below turns it into the
    // baseline.
    const QRect area(QPoint(x, y),
                     QSize(painter.fontMetrics().horizontalAdvance(shown), painter.fontMetrics().height()));
    painter.fillRect(area, qColour(background));
    painter.setPen(qColour(colour));
    // A text placed by its corner has the whole picture for its room.
    platform::drawText(painter, QPoint(x, y + painter.fontMetrics().ascent()), shown, m_image.rect());
}

void ImageCanvas::textCentred(int left, int top, int right, int bottom, const std::string& text, Font font,
                              Colour colour, Colour background)
{
    QPainter painter(&m_image);
    const QRect area(QPoint(left, top), QPoint(right, bottom));
    painter.fillRect(area, qColour(background));
    painter.setFont(qFont(font));
    painter.setPen(qColour(colour));
    platform::drawText(painter, area, Qt::AlignCenter, QString::fromStdString(text));
}

// Recolours the area of surface colour connected to the start point, spreading in four directions,
// so it does not leak through diagonal gaps.
void ImageCanvas::floodFill(int x, int y, Colour colour, Colour surface)
{
    const QRgb from = qColour(surface).rgb();
    const QRgb to = qColour(colour).rgb();
    // With equal colours a painted pixel would still match and the loop would never end.
    if (!m_image.rect().contains(x, y) || m_image.pixel(x, y) != from || from == to) {
        return;
    }
    std::vector<QPoint> pending{QPoint(x, y)};
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        // A point can be queued by several neighbours, or lie off the image, so it is checked
        // again when taken out.
        if (!m_image.rect().contains(p) || m_image.pixel(p) != from) {
            continue;
        }
        m_image.setPixel(p, to);
        pending.insert(pending.end(), {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
    }
}

} // namespace kivoburner
