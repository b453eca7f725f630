#include "ButtonPictures.h"

#include "platform/qt/Fonts.h"

#include <QPainter>
#include <QPainterPath>

namespace kivolingo {
namespace {

constexpr int kSize = 32;

void drawPage(QPainter& p, QColor paper)
{
    p.setBrush(paper);
    p.drawRect(8, 4, 16, 22);
    p.drawLine(11, 10, 21, 10);
    p.drawLine(11, 14, 21, 14);
    p.drawLine(11, 18, 18, 18);
}

void drawDisk(QPainter& p, QColor body)
{
    p.setBrush(body);
    p.drawRect(6, 6, 20, 20);
    p.setBrush(Qt::white);
    p.drawRect(10, 6, 12, 7);
}

void drawLetters(QPainter& p, const QString& text, QColor colour)
{
    p.setFont(platform::fonts::arial(text.size() > 2 ? 10 : 14, true));
    p.setPen(colour);
    p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, text);
}

// A screen and a plug: green while the debug connection stands, grey otherwise.
void drawLink(QPainter& p, QColor state)
{
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(4, 6, 16, 12);
    p.drawLine(12, 18, 12, 22);
    p.drawLine(7, 22, 17, 22);
    p.setPen(QPen(state, 2.5));
    p.drawLine(20, 12, 28, 12);
    p.drawLine(28, 12, 28, 26);
}

void drawBin(QPainter& p, bool full)
{
    p.setBrush(QColor(120, 120, 120));
    p.drawRect(9, 10, 14, 17);
    p.drawLine(7, 9, 25, 9);
    if (full) {
        p.setBrush(Qt::white);
        p.drawRect(11, 4, 7, 6);
        p.drawRect(15, 5, 7, 5);
    }
}

} // namespace

QPixmap buttonPicture(const QString& name)
{
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::black);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1.5));
    // A switch shows green while it is on, grey while off.
    const bool on = name.endsWith('t');
    const QColor state = on ? QColor(0, 200, 0) : QColor(150, 150, 150);
    if (name == "open") {
        p.setBrush(QColor(230, 190, 60));
        p.drawRect(5, 10, 22, 15);
        p.drawRect(5, 7, 9, 3);
    } else if (name == "save") {
        drawDisk(p, QColor(60, 90, 200));
    } else if (name == "saveas") {
        drawDisk(p, QColor(60, 90, 200));
        drawLetters(p, "...", Qt::yellow);
    } else if (name == "clear") {
        drawPage(p, Qt::white);
        p.setPen(QPen(Qt::red, 3));
        p.drawLine(6, 6, 26, 26);
    } else if (name == "compile") {
        drawLetters(p, "C", QColor(255, 200, 0));
    } else if (name == "codec" || name == "codet") {
        drawPage(p, state);
    } else if (name == "insc" || name == "inst") {
        drawLetters(p, "?", state);
    } else if (name == "assemc" || name == "assemt") {
        drawLetters(p, "ASM", state);
    } else if (name == "program") {
        p.setBrush(QColor(80, 80, 80));
        p.drawRect(9, 5, 14, 22);
        for (int y = 8; y <= 24; y += 4) {
            p.drawLine(5, y, 9, y);
            p.drawLine(23, y, 27, y);
        }
    } else if (name == "help") {
        drawLetters(p, "i", QColor(0, 160, 255));
    } else if (name == "pcon" || name == "pcoff") {
        drawLink(p, name == "pcon" ? QColor(0, 200, 0) : QColor(150, 150, 150));
    } else if (name == "trash" || name == "trashful") {
        drawBin(p, name == "trashful");
    }
    return picture;
}

QPixmap blurStrip(int width, int height)
{
    QPixmap strip(width, height);
    strip.fill(Qt::black);
    QPainter p(&strip);
    p.setPen(QColor(70, 70, 70));
    p.setBrush(QColor(35, 35, 35));
    for (int y = 4; y + kSize < height; y += kSize + 7) {
        p.drawRoundedRect((width - kSize) / 2, y, kSize, kSize, 4, 4);
    }
    return strip;
}

} // namespace kivolingo
