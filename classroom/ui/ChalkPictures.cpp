/*
 * Draws the board's pictures with QPainter and hands them out by name. A name is put in lower case
 * and looked up in a table of drawing functions; the function found is then run to give the image.
 * chalkPicture keeps each result in a static cache, while drawChalkPicture runs the function on
 * every call. Both the table and the cache are built on first use and last until the program ends.
 */
#include "ChalkPictures.h"

#include "platform/qt/Fonts.h"
#include "platform/qt/TextDrawing.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <algorithm>
#include <functional>

namespace kivoclass {
namespace {

const QColor kWhiteChalk{0xF0, 0xF0, 0xF0};
const QColor kYellowChalk{0xFF, 0xF0, 0x40};
const QColor kBoardGreen{0x1C, 0x3C, 0x2C};

// The fill is needed because a new QImage holds undefined pixels. RGB32 has no transparency, which
// is why the digits need separate masks to let the board show around them.
QImage blank(int width, int height, QColor colour = Qt::black)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QPen chalkPen(QColor colour, qreal width = 3)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// A zero as four quarter strokes around its oval, a one as its flag, its stem and its foot.
void drawZeroStrokes(QPainter& painter, int strokes)
{
    // The oval and the lines of the one are fixed coordinates in a 27 by 42 picture. Digits and
    // masks share them, so a mask lies exactly over its digit.
    const QRectF oval(5, 4, 17, 33);
    for (int i = 0; i < strokes; ++i) {
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. Stroke 0
        // runs from the top (90) to the left side (180), stroke 1 on to the bottom (270), and the
        // fourth closes the oval at the top.
        painter.drawArc(oval, (90 + 90 * i) * 16, 90 * 16);
    }
}

void drawOneStrokes(QPainter& painter, int strokes)
{
    // The count is cumulative: 2 draws the flag and the stem, 3 adds the foot, and 0 draws
    // nothing.
    if (strokes >= 1) {
        painter.drawLine(QPointF(8, 12), QPointF(15, 5));
    }
    if (strokes >= 2) {
        painter.drawLine(QPointF(15, 5), QPointF(15, 37));
    }
    if (strokes >= 3) {
        painter.drawLine(QPointF(9, 37), QPointF(21, 37));
    }
}

QImage digit(bool zero, int strokes, QColor colour)
{
    QImage image = blank(27, 42);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(chalkPen(colour));
    zero ? drawZeroStrokes(painter, strokes) : drawOneStrokes(painter, strokes);
    return image;
}

// White where the board shows through, black under the complete digit.
QImage digitMask(bool zero)
{
    QImage image = blank(27, 42, Qt::white);
    QPainter painter(&image);
    // The pen is one pixel wider than the digit's, so the cleared area also covers the digit's
    // soft edge. Antialiasing stays off to keep the mask pure black and white: a grey pixel in an
    // AND would let through some bits of the board's colour.
    painter.setPen(chalkPen(Qt::black, 4));
    zero ? drawZeroStrokes(painter, 4) : drawOneStrokes(painter, 3);
    return image;
}

QFont handwriting(int pixels)
{
    QFont font = platform::fonts::timesNewRoman(pixels, true);
    font.setItalic(true);
    return font;
}

// The largest hand up to 20 pixels in which every line fits its width and height.
QFont handFitting(const QStringList& lines, int width, int lineHeight)
{
    // Tries sizes downwards and takes the first that fits. For "Exclusive" over "Or" in 87 by 45
    // the line height is (45 - 4) / 2 = 20, so the search starts at 18. Size 8 is the fallback and
    // is used without a check, also when the lines are too low for the loop to run.
    for (int pixels = std::min(20, lineHeight - 2); pixels > 8; --pixels) {
        const QFontMetrics metrics(handwriting(pixels));
        const bool fits = std::all_of(lines.begin(), lines.end(), [&](const QString& line) {
            return metrics.horizontalAdvance(line) <= width - 2 && metrics.height() <= lineHeight;
        });
        if (fits) {
            return handwriting(pixels);
        }
    }
    return handwriting(8);
}

// A handwritten word or two, underlined, in white chalk.
QImage heading(int width, int height, const QStringList& lines)
{
    QImage image = blank(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(kWhiteChalk);
    // Four pixels at the bottom are kept for the underline. The list must not be empty, as its
    // size is the divisor.
    const int lineHeight = (height - 4) / static_cast<int>(lines.size());
    painter.setFont(handFitting(lines, width, lineHeight));
    for (int i = 0; i < lines.size(); ++i) {
        platform::drawText(painter, QRect(0, i * lineHeight, width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                           lines[i]);
    }
    painter.setPen(chalkPen(kWhiteChalk, 2));
    painter.drawLine(2, height - 2, width - 3, height - 2);
    return image;
}

// The rule is called with A and B as 0 or 1 and its result is printed as Q.
QImage truthTable(const std::function<int(int, int)>& rule)
{
    // The heading beside it names the operation: the 60 pixels hold the column heads and the four rows, each a
    // line of the fixed-pitch face so that the columns line up.
    QImage image = blank(55, 60);
    QPainter painter(&image);
    painter.setPen(kWhiteChalk);
    painter.setFont(platform::fonts::courierNew(10, true));
    constexpr int kRowHeight = 11;
    platform::drawText(painter, QRect(0, 0, 55, kRowHeight), Qt::AlignCenter, QStringLiteral("A B Q"));
    painter.drawLine(4, kRowHeight + 1, 50, kRowHeight + 1);
    for (int row = 0; row < 4; ++row) {
        // Rows count upwards in binary: row 2 gives A = 1 and B = 0.
        const int a = row / 2;
        const int b = row % 2;
        // The last row starts at 14 + 3 * 11 = 47 and ends at 58, just inside the 60 pixels.
        platform::drawText(painter, QRect(0, 14 + row * kRowHeight, 55, kRowHeight), Qt::AlignCenter,
                           QStringLiteral("%1 %2 %3").arg(a).arg(b).arg(rule(a, b)));
    }
    return image;
}

QImage splash()
{
    QImage image = blank(32, 45);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kWhiteChalk);
    painter.drawEllipse(QPointF(16, 22), 8, 10);
    QRandomGenerator random(45); // the same splash every time
    for (int i = 0; i < 14; ++i) {
        // The upper bounds are exclusive, so centres reach at most 29 and 42, and a speck of
        // radius 1.5 stays whole inside the 32 by 45 picture.
        painter.drawEllipse(QPointF(random.bounded(2, 30), random.bounded(2, 43)), 1.5, 1.5);
    }
    return image;
}

// The empty board: dark green slate with faint chalk dust inside a wooden frame.
QImage emptyBoard()
{
    QImage image = blank(537, 400, QColor(0x6B, 0x42, 0x1E));
    QPainter painter(&image);
    // Leaves a frame of 6 pixels at the top and sides and 24 at the bottom.
    painter.fillRect(6, 6, 537 - 12, 400 - 30, kBoardGreen);
    // A fixed seed gives the same dust at each drawing; the ranges below keep the points within
    // the green.
    QRandomGenerator random(537);
    painter.setPen(QColor(0x26, 0x48, 0x36));
    for (int i = 0; i < 900; ++i) {
        painter.drawPoint(random.bounded(8, 529), random.bounded(8, 368));
    }
    return image;
}

// Maps each name to a function, not to an image, so building the table draws nothing. Keys must be
// in lower case, because the lookup lowers the name it is given and would miss any other spelling.
const QHash<QString, std::function<QImage()>>& store()
{
    static const QHash<QString, std::function<QImage()>> pictures = [] {
        QHash<QString, std::function<QImage()>> table;
        for (int strokes = 1; strokes <= 4; ++strokes) {
            // The stroke count is captured by value, since the function runs long after the loop
            // variable is gone.
            table.insert(QStringLiteral("ocm%1").arg(strokes), [strokes] { return digit(true, strokes, kWhiteChalk); });
            table.insert(QStringLiteral("ocm%1y").arg(strokes),
                         [strokes] { return digit(true, strokes, kYellowChalk); });
        }
        for (int strokes = 1; strokes <= 3; ++strokes) {
            table.insert(QStringLiteral("wcm%1").arg(strokes),
                         [strokes] { return digit(false, strokes, kWhiteChalk); });
            table.insert(QStringLiteral("wcm%1y").arg(strokes),
                         [strokes] { return digit(false, strokes, kYellowChalk); });
        }
        // Only the complete digits, four strokes for the zero and three for the one, have a mask.
        table.insert(QStringLiteral("ocm4m"), [] { return digitMask(true); });
        table.insert(QStringLiteral("wcm3m"), [] { return digitMask(false); });
        table.insert(QStringLiteral("add"), [] { return heading(50, 29, {QStringLiteral("Add")}); });
        table.insert(QStringLiteral("sub"), [] { return heading(86, 29, {QStringLiteral("Subtract")}); });
        table.insert(QStringLiteral("andb"), [] { return heading(42, 29, {QStringLiteral("And")}); });
        table.insert(QStringLiteral("orb"), [] { return heading(29, 32, {QStringLiteral("Or")}); });
        table.insert(QStringLiteral("exor"), [] {
            return heading(87, 45, {QStringLiteral("Exclusive"), QStringLiteral("Or")});
        });
        table.insert(QStringLiteral("rlf"), [] { return heading(110, 29, {QStringLiteral("Rotate left")}); });
        table.insert(QStringLiteral("rrf"), [] { return heading(125, 29, {QStringLiteral("Rotate Right")}); });
        table.insert(QStringLiteral("swap"), [] { return heading(60, 29, {QStringLiteral("Swap")}); });
        table.insert(QStringLiteral("com"), [] { return heading(60, 29, {QStringLiteral("Comf")}); });
        table.insert(QStringLiteral("andtt"), [] { return truthTable([](int a, int b) { return a & b; }); });
        table.insert(QStringLiteral("ortt"), [] { return truthTable([](int a, int b) { return a | b; }); });
        table.insert(QStringLiteral("xortt"), [] { return truthTable([](int a, int b) { return a ^ b; }); });
        table.insert(QStringLiteral("twsc"), [] {
            return heading(122, 43, {QStringLiteral("2's Complement"), QStringLiteral("Number B")});
        });
        table.insert(QStringLiteral("nad"), [] {
            return heading(55, 38, {QStringLiteral("Now"), QStringLiteral("add")});
        });
        table.insert(QStringLiteral("spl"), splash);
        table.insert(QStringLiteral("bbd"), emptyBoard);
        return table;
    }();
    return pictures;
}

} // namespace

QImage drawChalkPicture(const QString& name)
{
    const auto found = store().find(name.toLower());
    // The second pair of parentheses runs the stored function, so the picture is drawn here.
    return found == store().end() ? QImage() : found.value()();
}

QImage chalkPicture(const QString& name)
{
    static QHash<QString, QImage> cache;
    // Lowering the key first makes "BBD" and "bbd" share one cache entry.
    const QString key = name.toLower();
    if (const auto cached = cache.find(key); cached != cache.end()) {
        return cached.value();
    }
    const QImage picture = drawChalkPicture(key);
    // A null image is not stored, so unknown names leave the cache as it was. QImage shares its
    // pixels until one copy is changed, so returning by value is cheap and a caller that paints on
    // its copy does not alter the cached one.
    return picture.isNull() ? picture : cache.insert(key, picture).value();
}

} // namespace kivoclass
