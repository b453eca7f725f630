/*
 * Paints the panel's text on one line at the largest size that fits its width, or else on two
 * lines at a smaller size. Nothing is cached: each paint works the layout out again from the
 * current text and width, so layout() gives what a paint would show.
 */
#include "CodePanel.h"

#include "platform/qt/Fonts.h"
#include "platform/qt/TextDrawing.h"

#include <QFontMetrics>
#include <QPainter>

namespace kivosim {
namespace {

constexpr int kOneLinePixels[] = {11, 10, 9};
constexpr int kTwoLinePixels = 8;

QFont codeFont(int pixels)
{
    return platform::fonts::msSansSerif(pixels, true);
}

// The longest start of the text that fits the width.
qsizetype fittingLength(const QString& text, const QFontMetrics& metrics, int width)
{
    qsizetype length = text.size();
    while (length > 0 && metrics.horizontalAdvance(text.left(length)) > width) {
        --length;
    }
    return length;
}

} // namespace

CodePanel::CodePanel(QWidget* parent, const QString& objectName, QRect geometry, const QString& caption)
    : platform::Panel(parent, objectName, geometry, caption)
{
    setFont(codeFont(kOneLinePixels[0]));
}

QRect CodePanel::textArea() const
{
    return contentsRect().adjusted(kMargin, 0, -kMargin, 0);
}

CodePanel::Layout CodePanel::layout() const
{
    const QString shown = text();
    const int width = textArea().width();
    // Sizes run from largest to smallest, so the first that fits wins.
    for (int pixels : kOneLinePixels) {
        const QFont face = codeFont(pixels);
        if (QFontMetrics(face).horizontalAdvance(shown) <= width) {
            return {face, {shown}};
        }
    }
    const QFont small = codeFont(kTwoLinePixels);
    const QFontMetrics metrics(small);
    const qsizetype fits = fittingLength(shown, metrics, width);
    // The search starts at index fits, one past the fitting part, because the blank at the break
    // is dropped: if 40 characters fit and index 40 is blank, all 40 stay on the first line.
    const qsizetype blank = shown.lastIndexOf(QLatin1Char(' '), fits);
    // Above 0 rules out both no blank (-1) and a leading one, which would leave the first line
    // empty.
    if (blank > 0 && metrics.horizontalAdvance(shown.mid(blank + 1)) <= width) {
        return {small, {shown.left(blank), shown.mid(blank + 1)}};
    }
    return {small, {shown.left(fits), shown.mid(fits)}};
}

void CodePanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    const Layout shown = layout();
    painter.setFont(shown.font);
    painter.setPen(textColour());
    platform::drawText(painter, textArea(), static_cast<int>(alignment()), shown.lines.join(QLatin1Char('\n')));
}

} // namespace kivosim
