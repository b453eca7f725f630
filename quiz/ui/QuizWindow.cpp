/*
 * Draws the quiz into the image m_bg, copies that to the raster m_surface and paints the surface
 * in the window. The quiz object calls the drawing methods, and the window hands clicks, the
 * button and application activation back to it. A drawing method that changes m_bg finishes with
 * backgroundChanged(), which overwrites the whole surface. lightLamp() alone draws straight on the
 * surface, so its lamps last only until the next such copy.
 */
#include "QuizWindow.h"

#include "QuizPictures.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/TextDrawing.h"
#include "platform/qt/Widgets.h"

#include <QFont>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <array>
#include <cstring>

namespace kivoask {
namespace {

// The left edges of the three frames; each box in kBoxStart begins 20 pixels further right, as 20
// + 20 = 40.
constexpr std::array<int, 3> kFrameLeft{20, 225, 430};
constexpr std::array<int, 3> kBoxStart{40, 245, 450};
constexpr int kBoxTextWidth = 138;

QFont canvasFont(int pixels)
{
    return platform::fonts::arial(pixels, true);
}

// Point sizes of the canvas at the screen's 96 dots per inch.
constexpr int kNumberPixels = 29;   // 22 pt
// Points times 96 / 72, rounded down: 16 pt is 21.33, so 21 pixels.
constexpr int kChoicePixels = 21;   // 16 pt
constexpr int kQuestionPixels = 16; // 12 pt

// Where choiceFont() stops shrinking; a caption still too wide at this size is cut by the clip in
// drawChoice().
constexpr int kSmallestChoicePixels = 10;

// Turns a box number 1 to 3 into an array index 0 to 2. Numbers outside are clamped, so 0 gives
// the first box and 7 the third, and the lookups stay within their arrays.
std::size_t index(int box)
{
    return static_cast<std::size_t>(std::clamp(box, 1, 3) - 1);
}

// The navy box a choice is written in, inside its frame's lamps.
QRect choiceBox(int box)
{
    return QRect(kBoxStart[index(box)], 389, kBoxTextWidth, 36);
}

// A choice keeps the 16-point face when it fits its box; a longer one ("Arithmetic and logic") is drawn a pixel
// smaller at a time until it does, so that it never spills onto the lamps and stays whole.
QFont choiceFont(const QString& caption)
{
    int pixels = kChoicePixels;
    while (pixels > kSmallestChoicePixels &&
           QFontMetrics(canvasFont(pixels)).horizontalAdvance(caption) > kBoxTextWidth) {
        --pixels;
    }
    return canvasFont(pixels);
}

} // namespace

// The quiz gets a reference to this window while the window is still being built, so FormCreate()
// is left to the end, when the picture and the button are ready for its calls.
QuizWindow::QuizWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_bg(kClientWidth, kClientHeight, QImage::Format_RGB32), m_quest(new QPushButton(this)), m_quiz(*this)
{
    setObjectName(QStringLiteral("QuizFm"));
    setWindowTitle(QStringLiteral("KivoAsk"));
    setWindowIcon(QIcon(QPixmap::fromImage(quizPicture(QStringLiteral("multy")))));
    platform::setFixedClientSize(this, kClientWidth, kClientHeight);
    platform::centreOnScreen(this);
    // A new QImage holds undefined pixels, so it is filled before its first copy to the surface.
    m_bg.fill(Qt::black);
    backgroundChanged();

    m_quest->setObjectName(QStringLiteral("Quest"));
    m_quest->setGeometry(13, 253, 609, 25);
    m_quest->setFont(canvasFont(14));
    m_quest->setStyleSheet(QStringLiteral("color: red;"));
    m_quest->hide();
    connect(m_quest, &QPushButton::clicked, this, [this] { m_quiz.QuestClick(); });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) {
            m_quiz.ApplicationActivate();
        }
    });
    m_quiz.FormCreate();
}

// Draws one picture on m_bg and refreshes the surface. With an unknown name it returns early,
// leaving both the background and any lit lamps as they are.
void QuizWindow::PasteThePicture(const QString& name, int x, int y, PasteMode mode)
{
    const QImage picture = quizPicture(name);
    if (picture.isNull()) {
        return;
    }
    QPainter painter(&m_bg);
    switch (mode) {
    case PasteMode::Copy:
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        break;
    case PasteMode::Or:
        // Or leaves the background where the picture is black; And leaves it where the picture is
        // white and blackens it where the picture is black.
        painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        break;
    case PasteMode::And:
        painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        break;
    case PasteMode::CopyOutside:
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // The window's columns end at 634, so a picture drawn from 636 leaves no pixel on it.
        x = kClientWidth + 1;
        break;
    }
    painter.drawImage(x, y, picture);
    painter.end();
    backgroundChanged();
}

void QuizWindow::PasteNewPicture(const QString& name, int x, int y, PasteMode mode)
{
    PasteThePicture(QStringLiteral("blank"), 0, 50, PasteMode::Copy);
    PasteThePicture(name, x, y, mode);
}

// The mask goes first: on a C0C0C0 background its black part makes 000000, and the image's 800000
// is then ORed in unchanged. Outside the shape, white AND and black OR both keep C0C0C0. In the
// other order the mask would black out the picture.
void QuizWindow::pastePair(const QString& mask, const QString& image, int x, int y)
{
    PasteThePicture(mask, x, y, PasteMode::And);
    PasteThePicture(image, x, y, PasteMode::Or);
}

void QuizWindow::drawBackground()
{
    m_bg.fill(kSilver);
    // The tiles lie 290 pixels apart both ways. They start at x 45, so the columns left of that
    // keep the silver fill until the pairs are pasted.
    for (const QPoint tile : {QPoint(45, -30), QPoint(335, -30), QPoint(45, 260), QPoint(335, 260)}) {
        PasteThePicture(QStringLiteral("bckgnd"), tile.x(), tile.y(), PasteMode::Copy);
    }
    pastePair(QStringLiteral("titlem"), QStringLiteral("title"), 190, 15);
    pastePair(QStringLiteral("form"), QStringLiteral("for"), 230, 75);
    pastePair(QStringLiteral("choicm"), QStringLiteral("choice"), 197, 320);
    pastePair(QStringLiteral("scorem"), QStringLiteral("score"), 500, 40);
    pastePair(QStringLiteral("questm"), QStringLiteral("quest"), 8, 35);
    // A mask without its image can only darken. From y 448 just the top 8 rows fit in the
    // 456-pixel height.
    PasteThePicture(QStringLiteral("ostrelm"), 270, 448, PasteMode::And);
}

void QuizWindow::drawSoundIcon(bool on)
{
    if (on) {
        pastePair(QStringLiteral("sonm"), QStringLiteral("son"), 0, 0);
    } else {
        pastePair(QStringLiteral("soffm"), QStringLiteral("soff"), 0, 0);
    }
}

void QuizWindow::drawQuestionBox(const std::string& text)
{
    QPainter painter(&m_bg);
    painter.setPen(kYellow);
    painter.setBrush(kGreen);
    // The outline falls one pixel beyond the given width and height, hence the - 1: the box covers
    // x 10 to 624 and y 180 to 279.
    painter.drawRect(10, 180, kClientWidth - 20 - 1, 100 - 1);
    painter.setFont(canvasFont(kQuestionPixels));
    painter.setPen(kLime);
    // A QRect made from two corners includes both, so the text has x 15 to 619 and y 185 to 274, 5
    // pixels inside the box on each side.
    platform::drawText(painter, QRect(QPoint(15, 185), QPoint(kClientWidth - 15 - 1, 275 - 1)), Qt::TextWordWrap,
                       QString::fromStdString(text));
    painter.end();
    backgroundChanged();
}

void QuizWindow::drawFrame(int box, FrameLook look)
{
    const QString name = look == FrameLook::Flash ? QStringLiteral("flash") : QStringLiteral("bnflash");
    PasteThePicture(name, kFrameLeft[index(box)], 370, PasteMode::Copy);
}

void QuizWindow::fillAnswerBoxes()
{
    QPainter painter(&m_bg);
    for (const int start : kBoxStart) {
        // Both corners count, so the first box fills x 39 to 178, one pixel more on either side
        // than the text area of choiceBox().
        painter.fillRect(QRect(QPoint(start - 1, 389), QPoint(start + 139 - 1, 425 - 1)), kNavy);
    }
    painter.end();
    backgroundChanged();
}

void QuizWindow::drawChoice(int box, const std::string& text)
{
    QPainter painter(&m_bg);
    const QString caption = QString::fromStdString(text);
    const QFont font = choiceFont(caption);
    painter.setFont(font);
    painter.setPen(kAqua);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(kNavy);
    const QRect room = choiceBox(box);
    painter.setClipRect(room);
    const QFontMetrics metrics(font);
    // Centres the caption: 100 pixels wide in the first box starts at 40 + 38 / 2 = 59. One wider
    // than the box starts left of it, and the clip trims both ends.
    const int x = room.left() + (kBoxTextWidth - metrics.horizontalAdvance(caption)) / 2;
    const int top = room.top() + (room.height() - metrics.height()) / 2;
    platform::drawText(painter, QPoint(x, top + metrics.ascent()), caption, room);
    painter.end();
    backgroundChanged();
}

// Centres the digits in a panel 61 pixels wide starting at left; digits 31 pixels wide in the
// score panel start at 521 + 15 = 536.
void QuizWindow::drawNumber(int number, int left, QColor colour)
{
    QPainter painter(&m_bg);
    const QFont font = canvasFont(kNumberPixels);
    painter.setFont(font);
    painter.setPen(colour);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::black);
    const QString digits = QString::number(number);
    const QFontMetrics metrics(font);
    // The number's black well in its panel runs from y 84 to 124.
    platform::drawText(painter, QPoint(left + (61 - metrics.horizontalAdvance(digits)) / 2, 88 + metrics.ascent()),
                       digits, QRect(left, 84, 61, 40));
    painter.end();
    backgroundChanged();
}

void QuizWindow::drawScore(int score)
{
    drawNumber(score, 521, kYellow);
}

void QuizWindow::drawQuestionNumber(int number)
{
    drawNumber(number, 63, kLime);
}

void QuizWindow::lightLamp(int x, int y)
{
    m_surface.floodFillSurface(x, y, platform::colours::Olive, platform::colours::Yellow);
    // Needed here because this drawing does not pass through backgroundChanged(), which would also
    // wipe the lamp just lit.
    update();
}

void QuizWindow::pasteBlank()
{
    PasteThePicture(QStringLiteral("blank"), 0, 50, PasteMode::Copy);
}

void QuizWindow::pasteMultyOutside()
{
    // Nothing lands on m_bg, but the paste still copies it to the surface, so lit lamps go out.
    PasteThePicture(QStringLiteral("multy"), 0, 0, PasteMode::CopyOutside);
}

void QuizWindow::showQuestButton()
{
    m_quest->show();
}

void QuizWindow::setQuestCaption(const std::string& caption)
{
    m_quest->setText(QString::fromStdString(caption));
}

bool QuizWindow::isActiveWindow()
{
    // The class name is needed: a plain isActiveWindow() would call this method again without end.
    return QWidget::isActiveWindow();
}

void QuizWindow::closeWindow()
{
    close();
}

// Copies the whole picture in one block, which works only while both buffers have the same size
// and four bytes a pixel. A row is 635 * 4 = 2540 bytes with no padding, and 456 rows make
// 1158240.
void QuizWindow::backgroundChanged()
{
    // Both hold 0xFFRRGGBB pixels row by row.
    std::memcpy(m_surface.bits(), m_bg.constBits(), static_cast<std::size_t>(m_bg.sizeInBytes()));
    update();
}

void QuizWindow::paintEvent(QPaintEvent*)
{
    // This QImage borrows the raster's memory without copying it, so it must not outlive
    // m_surface.
    const QImage surface(reinterpret_cast<const uchar*>(m_surface.bits()), kClientWidth, kClientHeight,
                         kClientWidth * 4, QImage::Format_RGB32);
    QPainter painter(this);
    painter.drawImage(0, 0, surface);
}

void QuizWindow::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // The event's button is not looked at, so a press of any mouse button on the window reaches
    // the quiz.
    m_quiz.BgMouseDown(at.x(), at.y());
}

} // namespace kivoask
