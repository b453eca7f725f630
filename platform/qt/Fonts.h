#pragma once

#include <QFont>

// The suite's fonts. The windows were laid out in pixels for four Windows faces; each is drawn here with the
// Liberation family that keeps its metrics (Arial, Times New Roman and Courier New), and MS Sans Serif with
// Liberation Sans. Sizes are pixel heights of the em, as the windows give them; a size given in points is first
// turned into pixels at the 96-dpi screen they were laid out on.
namespace platform::fonts {

// 8 pt -> 11 px, 10 pt -> 13 px, 12 pt -> 16 px, 14 pt -> 19 px: rounded as the screen rounded it.
constexpr int pixelsForPoints(int points)
{
    return (points * 96 + 36) / 72;
}

QFont arial(int pixels, bool bold = false);
QFont msSansSerif(int pixels, bool bold = false);
QFont timesNewRoman(int pixels, bool bold = false);
QFont courierNew(int pixels, bool bold = false);

// The face every form starts with: 8-point MS Sans Serif.
QFont formFont();
// Makes the form font the application's default, so that a widget without a font of its own uses it.
void useFormFontByDefault();

} // namespace platform::fonts
