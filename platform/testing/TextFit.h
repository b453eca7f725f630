#pragma once

#include "platform/qt/TextDrawing.h"

#include <QString>
#include <QWidget>
#include <vector>

namespace platform::testing {

// A text a window shows that does not fit: where it is (the widget's objectName, or the surface a picture was
// drawn on), the text, and what is wrong with it.
struct TextFault {
    enum class Kind { TooWide, TooTall, Elided, Overlaps };
    Kind kind;
    QString where;
    QString text;
    QString detail;
};
QString describe(const TextFault& fault);

// Every text of the window that does not fit: the captions of its labels, buttons, radio and check buttons and
// line edits, the cells and column heads of its tables and string grids, tab captions and group box titles, each
// checked against its box and its visible siblings, and every text drawn through the platform's drawText since the
// test began (or since the last check), checked against its room. The window is painted first, so that what its
// widgets draw themselves is seen too.
std::vector<TextFault> textFitFaults(const QWidget& window);
// The test fails with one line per fault.
void expectTextFits(const QWidget& window);
// The texts drawn through the platform's drawText since the test began (or since the last check) that do not fit
// their rooms: for pictures that no window shows yet.
std::vector<TextFault> drawnTextFaults();
void expectDrawnTextsFit();

// The texts drawn through the platform since the test began; the test main keeps it, clearing it at each test. A
// text drawn in the same room from the same corner as one before it stands in its place, as on the picture.
class DrawnTextLog {
public:
    static void start();
    static void clear();
    static std::vector<DrawnText> take();
};

} // namespace platform::testing
