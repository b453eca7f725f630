/*
 * Tests the check that finds texts cut off, elided or covered in a window, along with the fonts
 * its measurements depend on. fittingWindow builds a window without faults; each case adds one
 * misfit, shows the window and expects a single fault of the right kind and place. Texts painted
 * with drawText are remembered until the next check, which uses them up. That memory is shared
 * beyond one window, so the order of drawing and checking matters.
 */
#include "platform/testing/TextFit.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/PictureBox.h"
#include "platform/qt/StringGrid.h"
#include "platform/qt/TextDrawing.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;
using platform::testing::TextFault;

TEST(Fonts, TheWindowsFacesAreTheLiberationFamiliesAtPixelSizes)
{
    struct Case {
        QFont font;
        const char* family;
        int pixels;
    };
    const Case cases[] = {
        {fonts::arial(11), "Liberation Sans", 11},
        {fonts::msSansSerif(13, true), "Liberation Sans", 13},
        {fonts::timesNewRoman(16), "Liberation Serif", 16},
        {fonts::courierNew(11), "Liberation Mono", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        // QFontInfo describes the font actually matched, not the one requested, so a substituted
        // family shows up here.
        const QFontInfo shown(c.font);
        EXPECT_EQ(shown.family(), c.family) << "fonts-liberation2 must be installed";
        EXPECT_EQ(shown.pixelSize(), c.pixels);
    }
    EXPECT_TRUE(QFontInfo(fonts::msSansSerif(13, true)).bold());
    // Relies on the application having been given the form font before the tests run.
    EXPECT_EQ(QApplication::font(), fonts::formFont());
    EXPECT_EQ(QFontInfo(QApplication::font()).pixelSize(), 11);
}

TEST(Fonts, PointSizesBecomeThePixelsOfTheScreenTheWindowsWereLaidOutOn)
{
    // The values equal points times 96/72, rounded to the nearest pixel: 8 points give 10.67 and
    // so 11, 10 points give 13.33 and so 13.
    EXPECT_EQ(fonts::pixelsForPoints(8), 11);
    EXPECT_EQ(fonts::pixelsForPoints(10), 13);
    EXPECT_EQ(fonts::pixelsForPoints(12), 16);
    EXPECT_EQ(fonts::pixelsForPoints(14), 19);
    EXPECT_EQ(fonts::pixelsForPoints(16), 21);
}

namespace {

// A window of the size the programs use, with a backdrop picture and texts that fit, to which each case adds one
// text that does not.
std::unique_ptr<QWidget> fittingWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setObjectName("Form");
    window->resize(400, 300);
    // The widgets are children of the window, which deletes them, so callers need to hold just the
    // returned pointer.
    auto* backdrop = new PictureBox(window.get(), "Backdrop", QRect(0, 0, 400, 300));
    backdrop->picture().fill(Qt::black);
    {
        // The block ends this painter before the window is handed out. A picture takes one active
        // painter at a time, and some cases open their own on it.
        QPainter painter(&backdrop->picture());
        painter.setFont(fonts::arial(13));
        drawText(painter, QRect(10, 250, 200, 20), Qt::AlignLeft | Qt::AlignVCenter, "Score");
        drawText(painter, QPoint(220, 265), "Time");
        drawText(painter, QRect(300, 250, 60, 20), Qt::AlignLeft, ""); // an empty question box
    }
    auto* label = new QLabel("Program Cycles", window.get());
    label->setObjectName("CyclesLab");
    label->setGeometry(10, 10, 100, 13);
    // Too long for one line of 150 pixels, so it passes only if the check measures the wrapped
    // text.
    auto* wrapped = new QLabel("A longer text that wraps onto a second line", window.get());
    wrapped->setObjectName("NoteLab");
    wrapped->setWordWrap(true);
    wrapped->setGeometry(10, 30, 150, 30);
    auto* button = new QPushButton("CANCEL", window.get());
    button->setObjectName("CancelButt");
    button->setGeometry(200, 10, 75, 25);
    auto* radio = new QRadioButton("EEPROM", window.get());
    radio->setObjectName("EepromRadio");
    radio->setGeometry(200, 40, 90, 17);
    auto* edit = new QLineEdit("0000101", window.get());
    edit->setObjectName("InsEdit");
    edit->setGeometry(200, 60, 80, 21);
    auto* grid = new StringGrid(window.get(), "Grid", 3, {60, 60}, 16);
    grid->setGeometry(10, 70, 130, 60);
    grid->setCellText(0, 0, "Addr");
    grid->setCellText(1, 0, "00000000");
    auto* tabs = new QTabWidget(window.get());
    tabs->setObjectName("Pages");
    tabs->setGeometry(150, 140, 240, 60);
    tabs->addTab(new QWidget, "Chip");
    tabs->addTab(new QWidget, "Program");
    auto* group = new QGroupBox("Fuses", window.get());
    group->setObjectName("FuseGroup");
    group->setGeometry(10, 140, 120, 60);
    return window;
}

// One misfit and the single fault it must cause. The where text is a widget's object name,
// followed by the cell for grids, or a fixed phrase for text drawn into a picture.
struct FaultCase {
    const char* name;
    std::function<void(QWidget&)> add;
    TextFault::Kind kind;
    const char* where;
};

// The object name matters, because a fault on the label is reported under it.
QLabel* labelAt(QWidget& window, const char* name, const QString& text, QRect geometry)
{
    auto* label = new QLabel(text, &window);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

// A widget that draws its own text, 20 pixels past its right side.
class SelfDrawn final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The text starts 20 pixels inside the right edge and is wider than that, so its end falls
        // outside at any widget width.
        drawText(painter, QPoint(width() - 20, 15), "Overflow");
    }
};

} // namespace

TEST(TextFit, AWindowWhoseTextsAllFitHasNoFault)
{
    const std::unique_ptr<QWidget> window = fittingWindow();
    window->show();
    // Adds a failure per fault, so one run lists them all.
    for (const TextFault& fault : platform::testing::textFitFaults(*window)) {
        ADD_FAILURE() << platform::testing::describe(fault).toStdString();
    }
}

TEST(TextFit, EachFaultIsReportedWithTheWidgetThatShowsIt)
{
    using Kind = TextFault::Kind;
    // The added widgets lie at y 215 or lower, below those of fittingWindow, which end at y 200. A
    // misfit therefore does not cover a widget that was fine and cause a second fault.
    const FaultCase cases[] = {
        {"label wider than its box",
         [](QWidget& w) { labelAt(w, "TopicLab", "Arithmetic and logic", QRect(10, 220, 60, 13)); }, Kind::TooWide,
         "TopicLab"},
        {"label taller than its box", [](QWidget& w) { labelAt(w, "OnLab", "1 On", QRect(10, 220, 60, 7)); },
         Kind::TooTall, "OnLab"},
        {"button caption cut",
         [](QWidget& w) {
             auto* b = new QPushButton("PROGRAM", &w);
             b->setObjectName("ProgButt");
             b->setGeometry(300, 220, 30, 20);
         },
         Kind::TooWide, "ProgButt"},
        {"radio text cut",
         [](QWidget& w) {
             // The round indicator takes part of the 40 pixels, leaving less for the text. The
             // same caption fits at 90 pixels in fittingWindow.
             auto* r = new QRadioButton("EEPROM", &w);
             r->setObjectName("EepRadio");
             r->setGeometry(300, 220, 40, 17);
         },
         Kind::TooWide, "EepRadio"},
        {"check box text cut",
         [](QWidget& w) {
             auto* c = new QCheckBox("Watchdog", &w);
             c->setObjectName("WdtCheck");
             c->setGeometry(300, 220, 40, 17);
         },
         Kind::TooWide, "WdtCheck"},
        {"line edit text cut",
         [](QWidget& w) {
             auto* e = new QLineEdit("00000000", &w);
             e->setObjectName("FsrEdit");
             e->setGeometry(300, 220, 30, 21);
         },
         Kind::TooWide, "FsrEdit"},
        {"line edit too low for its font",
         [](QWidget& w) {
             // A single digit fits the width, so the height of 9 pixels, less than the 11-pixel
             // form font, is all that can be reported.
             auto* e = new QLineEdit("0", &w);
             e->setObjectName("StatEdit");
             e->setGeometry(300, 220, 30, 9);
         },
         Kind::TooTall, "StatEdit"},
        {"grid cell elided",
         [](QWidget& w) {
             // The list holds one column width, so setCellText takes the row first. The report
             // names the column first: row 1 of column 0 becomes cell 0,1.
             auto* g = new StringGrid(&w, "Narrow", 2, {20}, 16);
             g->setGeometry(300, 220, 30, 40);
             g->setCellText(1, 0, "00000000");
         },
         Kind::Elided, "Narrow cell 0,1"},
        {"table cell elided",
         [](QWidget& w) {
             auto* t = new QTableWidget(2, 1, &w);
             t->setObjectName("Codes");
             t->setGeometry(300, 220, 60, 60);
             t->setColumnWidth(0, 30);
             // The table takes ownership of the item. Qt also passes the row first, and the report
             // again turns it round to 0,1.
             t->setItem(1, 0, new QTableWidgetItem("BTFSC"));
         },
         Kind::Elided, "Codes cell 0,1"},
        {"grid head elided",
         [](QWidget& w) {
             // The top row is checked like the others, so a shortened head is reported as cell
             // 0,0.
             auto* g = new StringGrid(&w, "Heads", 2, {24}, 16);
             g->setGeometry(300, 220, 30, 40);
             g->setCellText(0, 0, "VALUE");
         },
         Kind::Elided, "Heads cell 0,0"},
        {"tab caption elided",
         [](QWidget& w) {
             auto* t = new QTabWidget(&w);
             t->setObjectName("Cramped");
             // The fault is reported against the tab bar, not the tab widget, so the bar needs a
             // name of its own.
             t->tabBar()->setObjectName("CrampedTabs");
             t->tabBar()->setElideMode(Qt::ElideRight);
             // With scroll buttons the tabs could keep their full width and nothing would be
             // elided. Turning them off makes the bar shorten the caption.
             t->tabBar()->setUsesScrollButtons(false);
             t->setGeometry(300, 220, 60, 60);
             t->addTab(new QWidget, "Program Memory");
         },
         Kind::Elided, "CrampedTabs"},
        {"group box title wider than the group",
         [](QWidget& w) {
             auto* g = new QGroupBox("Oscillator selection", &w);
             g->setObjectName("OscGroup");
             g->setGeometry(300, 220, 50, 40);
         },
         Kind::TooWide, "OscGroup"},
        {"label running into another",
         [](QWidget& w) {
             // The first label covers y 220 to 232 and the second starts at 230, so they share
             // three rows. The fault names the earlier label, which lies underneath.
             labelAt(w, "ProgLab", "Program Cycles", QRect(10, 220, 100, 13));
             labelAt(w, "AddLab", "Additional Cycles", QRect(10, 230, 100, 13));
         },
         Kind::Overlaps, "ProgLab"},
        {"label covered by a button above it",
         [](QWidget& w) {
             labelAt(w, "HiddenLab", "Boot", QRect(10, 220, 60, 13));
             // Created after the label, the button is stacked above it and hides part of the text.
             // In the opposite order the label would be on top.
             auto* b = new QPushButton("X", &w);
             b->setObjectName("CoverButt");
             b->setGeometry(20, 215, 40, 20);
         },
         Kind::Overlaps, "HiddenLab"},
        {"drawn text wider than its box",
         [](QWidget& w) {
             // Draws into the backdrop fittingWindow made. Text in a picture belongs to no widget,
             // so the fault carries a general phrase instead of a name.
             auto* picture = w.findChild<PictureBox*>("Backdrop");
             QPainter painter(&picture->picture());
             painter.setFont(fonts::arial(21, true));
             drawText(painter, QRect(20, 220, 138, 25), Qt::AlignCenter, "Indirect addressing");
         },
         Kind::TooWide, "a drawn text"},
        {"drawn text taller than its box",
         [](QWidget& w) {
             auto* picture = w.findChild<PictureBox*>("Backdrop");
             QPainter painter(&picture->picture());
             painter.setFont(fonts::arial(13));
             // Each word fits in 60 pixels, so wrapping avoids a width fault and pushes the lines
             // past the 20-pixel height instead.
             drawText(painter, QRect(20, 220, 60, 20), Qt::AlignLeft | Qt::TextWordWrap, "Now add the two numbers");
         },
         Kind::TooTall, "a drawn text"},
        {"text a widget draws past its side",
         [](QWidget& w) {
             auto* self = new SelfDrawn(&w);
             // Text drawn directly on a widget, unlike text in a picture, is reported under the
             // widget's name.
             self->setObjectName("SelfDrawn");
             self->setGeometry(300, 220, 80, 20);
         },
         Kind::TooWide, "SelfDrawn"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window per case keeps one misfit from showing up in the next.
        const std::unique_ptr<QWidget> window = fittingWindow();
        c.add(*window);
        // Shown after the misfit is added and before the check, so that it is laid out with the
        // rest of the window.
        window->show();
        const std::vector<TextFault> faults = platform::testing::textFitFaults(*window);
        std::string all;
        for (const TextFault& fault : faults) {
            all += platform::testing::describe(fault).toStdString() + "\n";
        }
        // Exactly one fault also proves that the fitting texts stay unreported. A wrong count ends
        // the whole test, leaving later cases unrun, and prints the descriptions gathered above.
        ASSERT_EQ(faults.size(), 1u) << all;
        EXPECT_EQ(faults[0].kind, c.kind) << platform::testing::describe(faults[0]).toStdString();
        EXPECT_EQ(faults[0].where, c.where);
    }
}

TEST(TextFit, PicturesNoWindowShowsYetAreCheckedByTheirDrawnTexts)
{
    QImage picture(55, 38, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setFont(fonts::timesNewRoman(20, true));
    // At this size the two words are wider than 55 pixels, while the single word on the next line
    // fits, so one fault is expected from two texts.
    drawText(painter, QRect(0, 0, 55, 38), Qt::AlignLeft | Qt::AlignVCenter, "Now add");
    drawText(painter, QRect(0, 0, 55, 24), Qt::AlignLeft | Qt::AlignVCenter, "Now");
    // Called while the painter is still open: texts are noted as they are drawn, not when painting
    // ends.
    const std::vector<TextFault> faults = platform::testing::drawnTextFaults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].text, "Now add");
    EXPECT_EQ(faults[0].kind, TextFault::Kind::TooWide);
    // The first call emptied the list, so a second one finds nothing.
    EXPECT_TRUE(platform::testing::drawnTextFaults().empty());
}

TEST(TextFit, ACheckedTextIsNotReportedAgainButAWidgetsOwnTextIsSeenAtEachCheck)
{
    const std::unique_ptr<QWidget> window = fittingWindow();
    {
        QPainter painter(&window->findChild<PictureBox*>("Backdrop")->picture());
        drawText(painter, QRect(20, 220, 10, 20), Qt::AlignLeft, "Too long");
    }
    auto* self = new SelfDrawn(window.get());
    self->setObjectName("SelfDrawn");
    self->setGeometry(300, 220, 80, 20);
    window->show();
    // One fault comes from the text in the backdrop and one from the widget that paints itself.
    EXPECT_EQ(platform::testing::textFitFaults(*window).size(), 2u);
    // The backdrop text was drawn once and used up by the first check. The other text comes from
    // paintEvent and is found anew.
    const std::vector<TextFault> again = platform::testing::textFitFaults(*window);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].where, "SelfDrawn");
}
