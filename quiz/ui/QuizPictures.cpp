/*
 * Draws the quiz's pictures in code and hands them out by name. A table maps each name to a
 * drawing function, and a mask is worked out from the picture it belongs to, so the two cannot
 * disagree. In the pictures that have a mask, black stands for see-through, and black that must
 * cover the background is passed to maskOf as a solid outline.
 */
#include "QuizPictures.h"

#include "platform/qt/Fonts.h"
#include "platform/qt/TextDrawing.h"

#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace kivoask {
namespace {

QImage blankImage(int width, int height, QColor colour)
{
    // RGB32 has no usable alpha, which is why see-through parts need a separate mask.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QFont boldFont(int pixels)
{
    return platform::fonts::arial(pixels, true);
}

// White where the picture is black, black elsewhere and inside the solid outline.
QImage maskOf(const QImage& picture, const QPainterPath& solid = {})
{
    QImage mask = blankImage(picture.width(), picture.height(), Qt::white);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // The alpha byte is set even in a black pixel, so it has to be masked off before the
            // comparison with 0.
            if ((picture.pixel(x, y) & 0xFFFFFF) != 0) {
                mask.setPixel(x, y, qRgb(0, 0, 0));
            }
        }
    }
    if (!solid.isEmpty()) {
        QPainter painter(&mask);
        painter.fillPath(solid, Qt::black);
    }
    return mask;
}

QImage background()
{
    QImage image = blankImage(255, 255, QColor(0xB8, 0xB8, 0xB8));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 3));
    for (int i = 0; i < 6; ++i) {
        // The lines start at y 20, 62 and so on to 230 and drop by 21 at the bend, so the last
        // ends at 251, still inside the image.
        const int y = 20 + i * 42;
        painter.drawLine(0, y, 90, y);
        painter.drawLine(90, y, 130, y + 21);
        painter.drawLine(130, y + 21, 255, y + 21);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xD8, 0xD8, 0xD8));
    for (int i = 0; i < 6; ++i) {
        painter.drawEllipse(QPoint(90, 20 + i * 42), 5, 5);
        painter.drawEllipse(QPoint(130, 41 + i * 42), 5, 5);
    }
    return image;
}

QImage lettering(int width, int height, const QString& text, int pixels, QColor top, QColor bottom)
{
    QImage image = blankImage(width, height, Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addText(0, 0, boldFont(pixels), text);
    const QRectF bounds = path.boundingRect();
    // The text path starts on its baseline, so its bounds begin above 0. Subtracting left and top
    // moves them to the origin before the rest centres them.
    path.translate((width - bounds.width()) / 2 - bounds.left(), (height - bounds.height()) / 2 - bounds.top());
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.setPen(QPen(QColor(0x80, 0x00, 0x00), 2));
    painter.setBrush(gradient);
    painter.drawPath(path);
    return image;
}

// Each well is used twice, for the black area in the panel and for the solid part of its mask.
// Sharing the constant keeps the two in line.
constexpr QRect kScoreWell(17, 44, 72, 40);
constexpr QRect kQuestionWell(50, 49, 72, 40);

// A rounded panel with a label over a black well where the program writes a number. Its rim is drawn without
// smoothing: a smoothed rim blends into the black around it, and those dark pixels would show on the silver.
QImage panel(int width, int height, const QString& label, QRect well, QColor face)
{
    QImage image = blankImage(width, height, Qt::black);
    QPainter painter(&image);
    painter.setPen(QPen(kYellow, 2));
    painter.setBrush(face);
    // The edge runs from 1 to width - 2 and the 2-pixel pen adds one on each side: in the
    // 106-pixel panel it covers 0 to 105, so the rim is not cut off.
    painter.drawRoundedRect(QRect(1, 1, width - 3, height - 3), 12, 12);
    // Smoothing is switched on only now, for the label; the rim above must be finished first.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(boldFont(16));
    painter.setPen(Qt::white);
    platform::drawText(painter, QRect(0, 8, width, 24), Qt::AlignHCenter | Qt::AlignVCenter, label);
    painter.fillRect(well, Qt::black);
    return image;
}

QPainterPath wellOutline(QRect well)
{
    QPainterPath path;
    path.addRect(well);
    return path;
}

QPainterPath roundedOutline(int width, int height)
{
    QPainterPath path;
    // The same shape serves as the plate of the speaker and as the solid part of its mask.
    path.addRoundedRect(QRectF(0, 0, width, height), 12, 12);
    return path;
}

// The speaker sits on a solid plate, so either icon pair covers the other completely.
QImage speaker(bool on)
{
    QImage image = blankImage(45, 30, Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x20, 0x20, 0x50));
    painter.drawPath(roundedOutline(45, 30));
    painter.setBrush(kSilver.lighter(120));
    painter.drawPolygon(QPolygon({{4, 11}, {10, 11}, {18, 4}, {18, 26}, {10, 19}, {4, 19}}));
    if (on) {
        painter.setPen(QPen(kLime, 2));
        painter.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, so this runs from -50 to 50 degrees,
        // opening to the right.
        painter.drawArc(QRect(14, 8, 12, 14), -50 * 16, 100 * 16);
        painter.drawArc(QRect(14, 3, 20, 24), -50 * 16, 100 * 16);
        // This rectangle is taller than the icon, but the arc is not: with its centre at y 15 and
        // a half height of 17, 45 degrees reach about 12 up and down, from 3 to 27.
        painter.drawArc(QRect(14, -2, 28, 34), -45 * 16, 90 * 16);
    } else {
        painter.setPen(QPen(Qt::red, 3));
        painter.drawLine(24, 8, 38, 22);
        painter.drawLine(38, 8, 24, 22);
    }
    return image;
}

// The answer frame: a black frame with a row of separate olive lamps on every side around the navy answer box.
// The lamp chase's points land on the lamp centres: rows at y 12 and 65, columns at x 12 and 168, 13 px apart.
QImage answerFrame(QColor lamp)
{
    QImage image = blankImage(179, 75, Qt::black);
    QPainter painter(&image);
    // A lamp covers 4 pixels on each side of its centre. The one at 12 ends at 16 and the one at
    // 25 starts at 21, which leaves four black pixels, so a flood fill cannot cross over.
    const auto drawLamp = [&](int cx, int cy) { painter.fillRect(cx - 4, cy - 4, 9, 9, lamp); };
    for (int k = 0; k <= 12; ++k) {
        drawLamp(12 + 13 * k, 12);
        drawLamp(12 + 13 * k, 65);
    }
    for (int cy : {25, 38, 51}) {
        drawLamp(12, cy);
        drawLamp(168, cy);
    }
    // The box covers x 19 to 158 and y 19 to 54, while the nearest lamps end at 16 or start at 61
    // and 164. Black is left all round it.
    painter.fillRect(19, 19, 140, 36, kNavy);
    return image;
}

QImage logoMask()
{
    QImage image = blankImage(98, 10, Qt::white);
    QPainter painter(&image);
    painter.setFont(boldFont(9));
    painter.setPen(Qt::black);
    platform::drawText(painter, QRect(0, 0, 98, 10), Qt::AlignCenter, QStringLiteral("KIVO SUITE"));
    return image;
}

QImage appIcon()
{
    QImage image = blankImage(32, 32, kNavy);
    QPainter painter(&image);
    painter.setFont(boldFont(26));
    painter.setPen(kYellow);
    platform::drawText(painter, QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("?"));
    return image;
}

const QHash<QString, std::function<QImage()>>& pictures()
{
    // The table is built once and holds functions, not images. The mask entries call quizPicture
    // again, which works because they run only after the table is complete.
    static const QHash<QString, std::function<QImage()>> table{
        {QStringLiteral("bckgnd"), background},
        {QStringLiteral("title"),
         [] { return lettering(287, 61, QStringLiteral("KivoAsk"), 52, kYellow, QColor(0xFF, 0x80, 0x00)); }},
        {QStringLiteral("titlem"), [] { return maskOf(quizPicture(QStringLiteral("title"))); }},
        {QStringLiteral("for"),
         [] { return lettering(191, 35, QStringLiteral("for the PIC16F84"), 19, kAqua, QColor(0x00, 0x80, 0xFF)); }},
        {QStringLiteral("form"), [] { return maskOf(quizPicture(QStringLiteral("for"))); }},
        {QStringLiteral("choice"),
         [] { return lettering(236, 32, QStringLiteral("Make your choice"), 24, kLime, kGreen); }},
        {QStringLiteral("choicm"), [] { return maskOf(quizPicture(QStringLiteral("choice"))); }},
        {QStringLiteral("score"),
         [] { return panel(106, 97, QStringLiteral("SCORE"), kScoreWell, QColor(0x80, 0x00, 0x00)); }},
        {QStringLiteral("scorem"),
         [] { return maskOf(quizPicture(QStringLiteral("score")), wellOutline(kScoreWell)); }},
        {QStringLiteral("quest"),
         [] { return panel(174, 104, QStringLiteral("QUESTION"), kQuestionWell, QColor(0x00, 0x60, 0x00)); }},
        {QStringLiteral("questm"),
         [] { return maskOf(quizPicture(QStringLiteral("quest")), wellOutline(kQuestionWell)); }},
        {QStringLiteral("ostrelm"), logoMask},
        {QStringLiteral("son"), [] { return speaker(true); }},
        {QStringLiteral("sonm"), [] { return maskOf(speaker(true), roundedOutline(45, 30)); }},
        {QStringLiteral("soff"), [] { return speaker(false); }},
        {QStringLiteral("soffm"), [] { return maskOf(speaker(false), roundedOutline(45, 30)); }},
        {QStringLiteral("flash"), [] { return answerFrame(kOlive); }},
        {QStringLiteral("bnflash"), [] { return answerFrame(QColor(0x30, 0x30, 0x30)); }},
        {QStringLiteral("blank"), [] { return blankImage(10, 10, kSilver); }},
        {QStringLiteral("multy"), appIcon},
    };
    return table;
}

} // namespace

// Each call draws the picture anew, so a caller that needs one often should keep it. Names are
// lowered before the lookup, and an unknown one gives a null image.
QImage quizPicture(const QString& name)
{
    const auto found = pictures().find(name.toLower());
    return found == pictures().end() ? QImage() : found.value()();
}

} // namespace kivoask
