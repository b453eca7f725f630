/*
 * Paints a port's board picture into an image held by the widget, and paintEvent() only copies
 * that image to the screen. show() picks one of three drawings from the session view and the port,
 * then brings the widget to the front. Each drawing fills the whole image before adding details,
 * so nothing of the previous mode remains.
 */
#include "BoardPictureView.h"

#include "platform/qt/Fonts.h"
#include "platform/qt/TextDrawing.h"

#include <QPainter>

namespace kivosim {
namespace {

const QColor kLit{255, 0, 0};
const QColor kDark{128, 0, 0};
const QColor kSpace{8, 8, 40};
const QColor kWire{200, 200, 200};

// The lit parts at the points the link names: POWER lamp (49,21), READ lamp (49,44), RA0 line (31,9), RA1 line
// (31,27); the PORTB lines at x 29.
constexpr int kDataLineY[8] = {9, 27, 45, 62, 80, 99, 117, 135};

void lamp(QPainter& p, QPoint centre, bool lit, const QString& label)
{
    p.setBrush(lit ? kLit : kDark);
    p.setPen(Qt::black);
    p.drawEllipse(centre, 7, 7);
    p.setPen(Qt::white);
    // The label takes the width left beside the lamp: for a centre at x = 49 on a 92 pixel picture
    // it starts at 59 and is 33 wide.
    platform::drawText(p, QRect(centre.x() + 10, centre.y() - 6, p.device()->width() - centre.x() - 10, 12),
                       Qt::AlignLeft | Qt::AlignVCenter, label);
}

void line(QPainter& p, int x, int y, bool lit, const QString& label)
{
    // For x = 31 the bar covers x 7 to 44. The label's box reaches x 21, so the text is drawn
    // after the bar to stay on top.
    p.fillRect(QRect(x - 24, y - 3, 38, 6), lit ? kLit : kDark);
    p.setPen(Qt::white);
    platform::drawText(p, QRect(0, y - 6, 22, 12), Qt::AlignLeft | Qt::AlignVCenter, label);
}

} // namespace

// The size is fixed per port, 92 by 91 for A and 92 by 147 for B. The image starts with undefined
// pixels, so the widget stays hidden until show() has drawn it.
BoardPictureView::BoardPictureView(QWidget* parent, Port port)
    : QWidget(parent), m_port(port), m_picture(92, port == Port::A ? 91 : 147, QImage::Format_RGB32)
{
    setObjectName(port == Port::A ? "BoardPictureA" : "BoardPictureB");
    setFixedSize(m_picture.size());
    hide();
}

void BoardPictureView::show(const BoardSessionView& view)
{
    if (!view.picturesShown) {
        hide();
        return;
    }
    if (!view.analogPictures) {
        drawSpace();
    } else if (m_port == Port::A) {
        drawConverter(view.analog);
    } else {
        drawDataLines(view.analog.digitalData);
    }
    // show(view) hides QWidget::show() in this class, so visibility is set through setVisible().
    setVisible(true);
    raise();
    update();
}

void BoardPictureView::drawSpace()
{
    m_picture.fill(kSpace);
    QPainter p(&m_picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::white);
    for (int i = 0; i < 40; ++i) {
        // The remainders scatter the stars the same way each time, without a random source: the
        // first lie at (11, 7) and (48, 60). 37 and 92 share no factor, so all 40 have different x
        // values.
        p.drawPoint((i * 37 + 11) % 92, (i * 53 + 7) % m_picture.height());
    }
    p.setBrush(QColor(90, 140, 220));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(m_port == Port::A ? 62 : 30, m_picture.height() / 2), 18, 18);
    p.setPen(kWire);
    p.setFont(platform::fonts::formFont());
    platform::drawText(p, m_picture.rect().adjusted(0, 0, 0, -4), Qt::AlignHCenter | Qt::AlignBottom, "REAL WORLD");
}

void BoardPictureView::drawConverter(const AnalogPicture& analog)
{
    m_picture.fill(QColor(0, 96, 72));
    QPainter p(&m_picture);
    p.setFont(platform::fonts::msSansSerif(8));
    line(p, 31, 9, analog.ra0Line, "RA0");
    line(p, 31, 27, analog.ra1Line, "RA1");
    p.setPen(kWire);
    for (const int y : {45, 62, 80}) { // RA2 to RA4 go to ground
        p.drawLine(8, y, 30, y);
        p.drawLine(30, y - 4, 30, y + 4);
    }
    // Drawn after the lines, because the bars end at x 44 and the lamps begin at x 42.
    lamp(p, {49, 21}, analog.powerLamp, "POWER");
    lamp(p, {49, 44}, analog.readLamp, "READ");
}

void BoardPictureView::drawDataLines(std::uint8_t value)
{
    m_picture.fill(QColor(0, 96, 72));
    QPainter p(&m_picture);
    p.setFont(platform::fonts::msSansSerif(8));
    for (int bit = 0; bit < 8; ++bit) {
        // Bit 0 is the top line: a value of 5 lights RB0 at y 9 and RB2 at y 45 and leaves the
        // other six dark.
        line(p, 29, kDataLineY[bit], (value >> bit) & 1, "RB" + QString::number(bit));
    }
    p.setPen(Qt::white);
    platform::drawText(p, QRect(46, 0, 46, m_picture.height()), Qt::AlignCenter | Qt::TextWordWrap, "DIGITAL DATA");
}

void BoardPictureView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_picture);
}

} // namespace kivosim
