/*
 * Builds every font through face(), which sets the size in pixels, so text keeps its height
 * whatever the screen's dpi.
 */
#include "Fonts.h"

#include <QApplication>

namespace platform::fonts {

namespace {

QFont face(const QString& family, QFont::StyleHint hint, int pixels, bool bold)
{
    QFont font(family);
    // Guides Qt's choice of a substitute when the family is not installed.
    font.setStyleHint(hint);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

QFont arial(int pixels, bool bold)
{
    return face(QStringLiteral("Liberation Sans"), QFont::SansSerif, pixels, bold);
}

QFont msSansSerif(int pixels, bool bold)
{
    return arial(pixels, bold);
}

QFont timesNewRoman(int pixels, bool bold)
{
    return face(QStringLiteral("Liberation Serif"), QFont::Serif, pixels, bold);
}

QFont courierNew(int pixels, bool bold)
{
    QFont font = face(QStringLiteral("Liberation Mono"), QFont::TypeWriter, pixels, bold);
    font.setFixedPitch(true);
    return font;
}

QFont formFont()
{
    // 8 points become (8 * 96 + 36) / 72 = 11 pixels.
    return msSansSerif(pixelsForPoints(8));
}

void useFormFontByDefault()
{
    QApplication::setFont(formFont());
}

} // namespace platform::fonts
