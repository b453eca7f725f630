/*
 * Adds the run's controls to the client area, each only if no widget of that objectName is there
 * yet, so a window that lays out its own keeps them and a second call adds nothing. The pictures
 * are painted in code rather than loaded. Everything that belongs only to certain moments of a
 * run, such as the sleep cap or the calculator, is created hidden and waits for other code to show
 * it.
 */
#include "sim/ui/AnimationWidgets.h"

#include "platform/qt/Fonts.h"
#include "platform/qt/TextDrawing.h"
#include "platform/qt/Widgets.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>

namespace kivosim {

namespace {

constexpr int kStripWidth = 84;
constexpr int kStripPeriod = 11; // the strip repeats every 11 pixels, as the clock phase does

// findChild searches the whole tree below the client, so a control nested inside another panel
// counts as present too.
bool has(QWidget* client, const char* name)
{
    return client->findChild<QWidget*>(name) != nullptr;
}

QProgressBar* gauge(QWidget* client, const char* name, QRect geometry, int maximum)
{
    auto* bar = new QProgressBar(client);
    bar->setObjectName(name);
    bar->setGeometry(geometry);
    bar->setRange(0, maximum);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

// A square wave wider than its window, so that moving it left by the clock phase makes it run.
QPixmap oscillatorWave()
{
    // One period more than the strip width, 84 + 11 = 95 pixels, so a shift of up to 10 pixels to
    // the left still leaves 84 pixels of wave.
    QPixmap wave(kStripWidth + kStripPeriod, 14);
    wave.fill(Qt::black);
    QPainter p(&wave);
    p.setPen(QPen(Qt::green, 1));
    // Each period is low for 5 pixels, rises at x + 5, is high for 5 and falls at x + 10. The
    // ninth period starts at x = 88 and is cut off at the right edge.
    for (int x = 0; x < wave.width(); x += kStripPeriod) {
        p.drawLine(x, 11, x + 5, 11);
        p.drawLine(x + 5, 11, x + 5, 2);
        p.drawLine(x + 5, 2, x + 10, 2);
        p.drawLine(x + 10, 2, x + 10, 11);
    }
    return wave;
}

QPixmap nightcap()
{
    QPixmap cap(224, 22);
    cap.fill(QColor(10, 10, 60));
    QPainter p(&cap);
    p.setPen(Qt::yellow);
    p.setBrush(Qt::yellow);
    p.drawEllipse(6, 3, 14, 14);
    p.setBrush(QColor(10, 10, 60));
    p.setPen(Qt::NoPen);
    // A second disc in the background colour, 5 pixels right and 2 up, covers part of the yellow
    // one and leaves a crescent moon.
    p.drawEllipse(11, 1, 14, 14);
    p.setPen(Qt::white);
    p.setFont(platform::fonts::formFont());
    platform::drawText(p, QRect(30, 0, 190, 22), Qt::AlignVCenter | Qt::AlignLeft, "Z z z . . .   asleep");
    return cap;
}

void addCalculator(QWidget* client)
{
    // The parts below are children of this panel: their positions count from its corner, and they
    // appear and vanish with it.
    auto* pan = new QLabel(client);
    pan->setObjectName("CalcPan");
    pan->setGeometry(300, 236, 170, 126);
    pan->setAutoFillBackground(true);
    pan->setStyleSheet("background: rgb(192,192,192); border: 2px outset white;");
    auto* image = new QLabel(pan);
    image->setObjectName("CalcImage");
    image->setGeometry(6, 6, 60, 80);
    image->setPixmap(QPixmap::fromImage(calculatorPicture(1)));
    const auto field = [pan](const char* name, QRect geometry) {
        auto* label = new QLabel(pan);
        label->setObjectName(name);
        label->setGeometry(geometry);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet("background: white; color: black; border: 1px solid gray; font-weight: bold;");
        return label;
    };
    field("FuncPan", {72, 6, 92, 18});
    field("TopVal", {72, 28, 92, 18});
    field("BotVal", {72, 50, 92, 18});
    // A child hidden explicitly stays hidden when its panel is shown. The answer and the four
    // fields after it therefore need a show of their own, while the fields above appear with the
    // panel.
    field("AnsVal", {72, 74, 92, 20})->hide();
    field("AWPan", {6, 98, 40, 20})->hide();
    field("ZPan", {50, 98, 36, 20})->hide();
    field("DCpan", {90, 98, 38, 20})->hide();
    field("CPan", {132, 98, 32, 20})->hide();
    pan->hide();
}

} // namespace

// Draws the display, a 3 by 3 block of keys and one dot per phase. The picture depends on the
// phase alone, so the same phase gives the same image.
QImage calculatorPicture(int phase)
{
    QImage picture(60, 80, QImage::Format_RGB32);
    picture.fill(QColor(60, 60, 70));
    QPainter p(&picture);
    p.fillRect(6, 6, 48, 16, QColor(150, 190, 150));
    // The keys light one after another while the sum is worked out.
    for (int key = 0; key < 9; ++key) {
        // Keys run left to right, then down: key 5 is column 2, row 1, so its box starts at x = 6
        // + 34 = 40, y = 28 + 16 = 44.
        const QRect box(6 + (key % 3) * 17, 28 + (key / 3) * 16, 14, 12);
        // Integer division sets how many keys are lit: phases 1 to 7 give 0, 1, 3, 4, 6, 7 and 9,
        // so the first phase shows none and the last all nine.
        p.fillRect(box, key < (phase - 1) * 3 / 2 ? QColor(255, 200, 60) : QColor(200, 200, 200));
    }
    p.setPen(Qt::black);
    p.setFont(platform::fonts::formFont());
    platform::drawText(p, QRect(6, 6, 46, 16), Qt::AlignRight | Qt::AlignVCenter, QString(phase, '.'));
    return picture;
}

void addAnimationWidgets(QWidget* client)
{
    if (!has(client, "rstbut")) {
        new platform::SpeedButton(client, "rstbut", QRect(549, 232, 84, 25), "Reset");
    }
    if (!has(client, "PWRTgage")) {
        gauge(client, "PWRTgage", {549, 264, 84, 10}, 60);
    }
    if (!has(client, "OSTgage")) {
        gauge(client, "OSTgage", {549, 278, 84, 10}, 50);
    }
    if (!has(client, "OstPanel")) {
        auto* panel = new platform::Panel(client, "OstPanel", QRect(549, 292, 84, 18));
        panel->setColours(Qt::white, Qt::black);
    }
    if (!has(client, "vccPan")) {
        auto* power = new platform::Panel(client, "vccPan", QRect(549, 314, 40, 18), "VCC");
        power->setColours(Qt::red, Qt::white);
        power->hide();
    }
    if (!has(client, "CycPan")) {
        // The strip is a plain parent 40 pixels wide that clips the longer wave label inside it,
        // so moving the label makes the wave run.
        auto* strip = new QWidget(client);
        strip->setObjectName("CycPan");
        strip->setGeometry(593, 316, 40, 14);
        auto* wave = new QLabel(strip);
        wave->setObjectName("CycImg");
        wave->setPixmap(oscillatorWave());
        wave->setGeometry(0, 0, kStripWidth + kStripPeriod, 14);
        strip->hide();
    }
    if (!has(client, "Nightcap")) {
        auto* cap = new QLabel(client);
        cap->setObjectName("Nightcap");
        cap->setGeometry(20, 147, 224, 22);
        cap->setPixmap(nightcap());
        cap->hide();
    }
    if (!has(client, "manpan")) {
        auto* marker = new QLabel("IND", client);
        marker->setObjectName("manpan");
        marker->setGeometry(188, 283, 24, 14);
        marker->setAlignment(Qt::AlignCenter);
        marker->setStyleSheet("background: aqua; color: black; font-size: 8px; font-weight: bold;");
        marker->hide();
    }
    // Only the panel itself is looked for. A window with its own CalcPan gets none of the inner
    // fields from here.
    if (!has(client, "CalcPan")) {
        addCalculator(client);
    }
}

} // namespace kivosim
