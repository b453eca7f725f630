// Tutorials mode's highlight script on the window: the overlay RovingPan over STATUS (or INTCON) with its
// blinking bits, the blinking result label, the Stack and PC panels, and the STOP button of endless examples.
#include "platform/qt/Fonts.h"
#include "platform/qt/TextDrawing.h"
#include "platform/qt/Widgets.h"
#include "sim/ui/MainWindow.h"
#include "sim/ui/TutorialMode.h"
#include "sim/ui/TutorialPanels.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace kivosim {

namespace {

constexpr int kParkedX = 700;
constexpr QSize kOverlaySize(66, 22);
constexpr int kDigitWidth = 8; // bit n's digit spans x 1 + 8 (7 - n) to 9 + 8 (7 - n) of the digit strip
constexpr int kResultScript = 8;

QColor colourOf(PointerScript::PanelColour colour)
{
    switch (colour) {
    case PointerScript::PanelColour::Yellow:
        return Qt::yellow;
    case PointerScript::PanelColour::Lime:
        return QColor(0, 255, 0);
    case PointerScript::PanelColour::White:
        break;
    }
    return Qt::white;
}

void shade(platform::Panel* panel, QColor background)
{
    if (panel->backgroundColour() != background) {
        panel->setColours(background, panel->textColour());
    }
}

} // namespace

void TutorialMode::buildOverlay(QWidget* client)
{
    m_rovingPan = new QWidget(client);
    m_rovingPan->setObjectName(QStringLiteral("RovingPan"));
    m_rovingPan->setGeometry(kParkedX, 0, kOverlaySize.width(), kOverlaySize.height());
    m_roveImage = new QLabel(m_rovingPan);
    m_roveImage->setObjectName(QStringLiteral("RoveImage"));
    m_roveImage->setGeometry(0, 0, kOverlaySize.width(), kOverlaySize.height());
    drawOverlay();

    m_stopButt = new QPushButton(QStringLiteral("STOP"), client);
    m_stopButt->setObjectName(QStringLiteral("StopButt"));
    // Below the run column and the MISMATCH label, clear of Stop and Step (locked meanwhile).
    m_stopButt->setGeometry(kParkedX, 158, 75, 25);
    m_stopButt->setStyleSheet(QStringLiteral("font: bold; color: red;"));
    connect(m_stopButt, &QPushButton::clicked, this, &TutorialMode::StopButtClick);
}

// A step's share of the highlight script, in the order the steps name them.
void TutorialMode::applyHighlight(const TutorialStep& step)
{
    const unsigned a = step.actions;
    if (a & kStop) {
        m_pointer.stop();
        m_tootTimer.setEnabled(false);
    }
    if (a & kPark) {
        park(m_rovingPan);
    }
    if (a & kOverlay) {
        m_pointer.setOverlay("00000000");
        layOverlay(QStringLiteral("StatusPan"));
    }
    if (a & kOverlayIntcon) {
        m_pointer.setOverlay("00000000");
        layOverlay(QStringLiteral("IntconPan"));
    }
    if (a & kOverlayZeros) {
        m_pointer.setOverlay("00000000");
    }
    if (a & kOverlayPattern) {
        m_pointer.setOverlay("00010000");
    }
    if (a & (kStackWhite | kPcWhite)) {
        m_pointer.whitePanels();
    }
    if (step.script >= 0) {
        m_pointer.start(step.script);
        m_blinkingResult = step.script == kResultScript;
        m_tootTimer.setEnabled(true);
    }
    showHighlight();
}

void TutorialMode::showHighlight()
{
    drawOverlay();
    shade(m_window.panel(QStringLiteral("StackPan")), colourOf(m_pointer.stackColour()));
    shade(m_window.panel(QStringLiteral("PCPan")), colourOf(m_pointer.pcColour()));
}

// The overlay's eight digits in red on white, with the erased bits blanked over them. The digit strip stands in
// the middle of the overlay, which covers its panel whole: none of the panel's own digits shows beside it.
void TutorialMode::drawOverlay()
{
    const QSize size = m_rovingPan->size();
    const int strip = (size.width() - kOverlaySize.width()) / 2;
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(platform::fonts::msSansSerif(12, true));
    painter.setPen(Qt::red);
    const std::string& digits = m_pointer.overlay();
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const QRect cell(strip + 1 + kDigitWidth * static_cast<int>(i), 3, kDigitWidth, 16);
        platform::drawText(painter, cell, Qt::AlignHCenter | Qt::AlignTop, QString(QChar::fromLatin1(digits[i])));
    }
    for (const auto& [from, to] : m_pointer.erased()) {
        painter.fillRect(QRect(strip + from, 0, to - from, 18), Qt::white);
    }
    painter.end();
    m_roveImage->setPixmap(picture);
}

void TutorialMode::layOverlay(const QString& panelName)
{
    const QRect over = m_window.panel(panelName)->geometry();
    m_rovingPan->setGeometry(over);
    m_roveImage->setGeometry(0, 0, over.width(), over.height());
    drawOverlay();
    m_rovingPan->show();
    m_rovingPan->raise();
}

void TutorialMode::park(QWidget* widget)
{
    widget->move(kParkedX, widget->y());
}

} // namespace kivosim
