/*
 * Builds the window's child widgets at fixed positions and paints the background behind them.
 * buildWidgets runs once from the constructor, fills the widget pointers the handlers use, and
 * connects the buttons and the device list to them. Object names are set throughout because tests
 * find widgets by name. Positions are relative to the parent panel, and several follow from kWidth
 * and kHeight.
 */
#include "DisasmWindow.h"

#include "platform/qt/Fonts.h"
#include "platform/qt/PictureButton.h"
#include "platform/qt/TextDrawing.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QRadioButton>

// The window's widgets and background, laid out at the sizes the window was designed for.
namespace kivodisasm {
namespace {

QLabel* label(QWidget* parent, const QString& name, QRect geometry, const QString& text = {})
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}

} // namespace

// Changes a copy of the label's palette and sets it back, so its other colours stay as they were.
void DisasmWindow::setTextColour(QLabel* l, QColor colour)
{
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, colour);
    l->setPalette(palette);
}

void DisasmWindow::buildWidgets()
{
    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setGeometry(8, 8, kWidth - 16, 150);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);

    m_status = label(panel, "StatusLabel", QRect(8, 6, kWidth - 32, 18));
    m_fileLine = label(panel, "FileLabel", QRect(8, 26, kWidth - 32, 18));

    auto* format = new QGroupBox("Format", panel);
    format->setObjectName("FormatGroup");
    format->setGeometry(8, 50, 150, 62);
    // Radio buttons with the same parent exclude each other, so the group box keeps exactly one
    // format chosen.
    m_inhx8m = new QRadioButton("INHX8M", format);
    m_inhx8m->setObjectName("INHX8MButton");
    m_inhx8m->setGeometry(10, 18, 120, 18);
    m_inhx8m->setChecked(true);
    m_inhx8s = new QRadioButton("INHX8S", format);
    m_inhx8s->setObjectName("INHX8SButton");
    m_inhx8s->setGeometry(10, 38, 120, 18);

    label(panel, "DeviceLabel", QRect(176, 52, 150, 16), "Device");
    m_devices = new QComboBox(panel);
    m_devices->setObjectName("ComboBox1");
    m_devices->setGeometry(176, 70, 150, 24);
    m_devices->setEditable(false);
    // Black with yellow text, the marked entry of the open list the other way round.
    QPalette colours = m_devices->palette();
    for (const QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Window}) {
        colours.setColor(role, Qt::black);
    }
    for (const QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText}) {
        colours.setColor(role, Qt::yellow);
    }
    colours.setColor(QPalette::Highlight, Qt::yellow);
    colours.setColor(QPalette::HighlightedText, Qt::black);
    m_devices->setPalette(colours);
    // The open list is a widget of its own, so it gets the palette here and the event filter below
    // separately.
    m_devices->view()->setPalette(colours);
    m_devices->installEventFilter(this);
    m_devices->view()->installEventFilter(this);
    // The list is still empty here; licTimerTick blocks this signal while it fills it.
    connect(m_devices, &QComboBox::currentIndexChanged, this, [this] { deviceChanged(); });

    m_progress = new QProgressBar(panel);
    m_progress->setObjectName("ProgressBar1");
    m_progress->setGeometry(8, 120, kWidth - 32, 18);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);

    m_errorPanel = new QFrame(this);
    m_errorPanel->setObjectName("ErrPan");
    m_errorPanel->setGeometry(8, 160, kWidth - 16, 42);
    m_errorPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_errorPanel->setAutoFillBackground(true);
    m_errorPanel->hide();
    m_lineLab = label(m_errorPanel, "LineLab", QRect(4, 3, 130, 16));
    setTextColour(m_lineLab, Qt::red);
    // One entry for each part of a record, in the order of the flags SetLabelColor takes.
    const struct {
        const char* name;
        const char* text;
        int width;
    } fields[6] = {{"ColonLab", ":", 8},
                   {"BBLab", "BB", 20},
                   {"AAAALab", "AAAA", 38},
                   {"TTLab", "TT", 20},
                   {"DataLab", "HHHHHH. . . . . . . . . . . . . . . HHHHHH", 250},
                   {"CCLab", "CC", 20}};
    // Each field starts two pixels after the one before: 140, 150, 172, 212, 234 and 486. The last
    // ends at 506, inside the panel's 527.
    int x = 140;
    for (int i = 0; i < 6; ++i) {
        m_template[i] = label(m_errorPanel, fields[i].name, QRect(x, 3, fields[i].width, 16), fields[i].text);
        x += fields[i].width + 2;
    }
    m_lineData = label(m_errorPanel, "LineData", QRect(4, 21, kWidth - 28, 16));
    QFont fixed("Monospace");
    fixed.setStyleHint(QFont::TypeWriter);
    m_lineData->setFont(fixed);

    m_buttonPanel = new QFrame(this);
    m_buttonPanel->setObjectName("ButtonPanel");
    // Top edge at 251 - 46 = 205, just below the error panel, which ends at 202.
    m_buttonPanel->setGeometry(0, kHeight - 46, kWidth, 46);
    m_buttonPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Tracking makes the panel receive moves with no button held, and the filter passes them to
    // the window, which puts the lit button out.
    m_buttonPanel->setMouseTracking(true);
    m_buttonPanel->installEventFilter(this);
    // The order fixes the indexes used elsewhere, such as 1 for Start.
    const struct {
        const char* name;
        const char* caption;
        platform::PictureButton::Art art;
    } buttons[4] = {{"OpenButton", "Open", platform::PictureButton::Art::Open},
                    {"StartButton", "Start", platform::PictureButton::Art::Start},
                    {"HelpButton", "Help", platform::PictureButton::Art::Help},
                    {"CloseButton", "Close", platform::PictureButton::Art::Close}};
    for (int i = 0; i < 4; ++i) {
        // Buttons start at 8, 96, 184 and 272; the last ends at 354, short of the logo at 370.
        auto* button = new platform::PictureButton(m_buttonPanel, buttons[i].name, buttons[i].caption, buttons[i].art,
                                                   QRect(8 + i * 88, 5, 82, 36));
        // The pointer is captured by value, since the loop variable is gone when the signal comes.
        connect(button, &platform::PictureButton::hovered, this, [this, button] { buttonHovered(button); });
        m_buttons[i] = button;
    }
    // There is nothing to start until a file has been opened.
    m_buttons[1]->setEnabled(false);
    connect(m_buttons[0], &QAbstractButton::clicked, this, [this] { openClick(); });
    connect(m_buttons[1], &QAbstractButton::clicked, this, [this] { startClick(); });
    connect(m_buttons[2], &QAbstractButton::clicked, this, [this] { helpClick(); });
    // Goes through closeEvent, which refuses while a run is on.
    connect(m_buttons[3], &QAbstractButton::clicked, this, [this] { close(); });

    auto* logo = label(m_buttonPanel, "LogoStrip", QRect(370, 6, kWidth - 378, 34));
    QPixmap strip(logo->size());
    strip.fill(QColor(20, 30, 60));
    QPainter p(&strip);
    p.setPen(QColor(255, 220, 0));
    p.setFont(platform::fonts::msSansSerif(14, true));
    platform::drawText(p, strip.rect(), Qt::AlignCenter, "KivoDisasm  PIC");
    // Painting on the pixmap has to end before the label takes it.
    p.end();
    logo->setPixmap(strip);
}

// Fills the window with a gradient and faint slanted lines. The two upper panels fill their own
// background, so this shows around them.
void DisasmWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient sky(0, 0, kWidth, kHeight);
    sky.setColorAt(0, QColor(30, 60, 110));
    sky.setColorAt(1, QColor(10, 20, 40));
    p.fillRect(rect(), sky);
    p.setPen(QColor(255, 255, 255, 30));
    // Each line climbs at 45 degrees from (x, 251) to (x + 251, 0). Starting at -251 lets the
    // lines reach the upper left corner, which a start at 0 would leave bare.
    for (int x = -kHeight; x < kWidth; x += 16) {
        p.drawLine(x, kHeight, x + kHeight, 0);
    }
}

} // namespace kivodisasm
