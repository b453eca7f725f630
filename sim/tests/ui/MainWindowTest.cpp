/*
 * Pins down how the simulator's main window and its side windows look and behave before, during
 * and after start-up. The first tests read captions, places, flags and menu states from the
 * windows as the fixture built them, with no tick of timer1. The later ones call startUp(), which
 * runs the hooks in startUpSteps() once, and then check panels, menu entries and text widths.
 * Widgets are looked up by object name, so those names are part of what is tested. Hooks and board
 * port must be in place before startUp() to count there.
 */
#include "ListFixture.h"
#include "SimWindowFixture.h"
#include "platform/qt/PictureBox.h"
#include "platform/qt/StringGrid.h"
#include "platform/qt/Widgets.h"
#include "sim/ui/CodePanel.h"
#include "sim/ui/EepromWindow.h"
#include "sim/ui/ImageHolderWindow.h"
#include "sim/ui/ListWindow.h"
#include "sim/ui/RamWindow.h"
#include "sim/ui/StackWindow.h"

#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>

using platform::Panel;
using platform::testing::child;
using platform::testing::trigger;

namespace kivosim::testing {
namespace {

using KivoSimStart = SimWindowTest;

TEST_F(KivoSimStart, MainWindowHasItsCaptionSizeAndPicture)
{
    EXPECT_EQ(main().objectName(), "Tmapform");
    EXPECT_EQ(main().windowTitle(), "KivoSim Simulator");
    EXPECT_EQ(main().clientArea()->size(), QSize(640, 440));
    EXPECT_FALSE(main().windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(main().windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(main().font().pixelSize(), 13);
    EXPECT_TRUE(main().font().bold());
    auto* paintBox = child<platform::PictureBox>(&main(), "PaintBox1");
    ASSERT_NE(paintBox, nullptr);
    EXPECT_EQ(paintBox->geometry(), QRect(4, 0, 537, 441));

    auto* speed = child<QScrollBar>(&main(), "ScrollBar1");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->minimum(), 2);
    EXPECT_EQ(speed->maximum(), 20);
    EXPECT_EQ(speed->value(), 6);
    for (const char* name : {"RunSB", "PauseSB", "StopSB", "SpeedButton1"}) {
        auto* button = child<platform::SpeedButton>(&main(), name);
        ASSERT_NE(button, nullptr);
        // The picture covers columns 4 to 540 (4 + 537 - 1), so 541 is the first column beside it.
        // QRect::right() is the last column inside the button, x + width - 1, so a button at 541
        // may be at most 93 wide to end at 633.
        EXPECT_GE(button->x(), 541);
        EXPECT_LE(button->geometry().right(), 633);
    }
    EXPECT_NE(child<Panel>(&main(), "ScalePan"), nullptr);
    EXPECT_NE(child<Panel>(&main(), "PrePan"), nullptr);
    auto* mismatch = child<QLabel>(&main(), "MismatchLabel");
    ASSERT_NE(mismatch, nullptr);
    EXPECT_EQ(mismatch->text(), "MISMATCH");
    // isHidden() tells whether the label itself is hidden. isVisible() would be false for a child
    // of any window not yet shown and so prove nothing here.
    EXPECT_TRUE(mismatch->isHidden());
}

TEST_F(KivoSimStart, SideWindowsExistHiddenAndStayOnTop)
{
    struct Case {
        QWidget* window;
        const char* objectName;
        // A QString, unlike objectName, because the List Window's title is put together at run
        // time from 32 blanks and the words.
        QString caption;
    };
    const Case cases[] = {
        {w.input, "TInputForm", "Enter Data"},
        {w.ram, "TRmform", "RAM"},
        {w.stack, "TStackForm", "Stack"},
        {w.eeprom, "TEepForm", "EEPROM"},
        {w.list, "TListForm", QString(32, ' ') + "List Window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objectName);
        EXPECT_EQ(c.window->objectName(), c.objectName);
        EXPECT_EQ(c.window->windowTitle(), c.caption);
        EXPECT_TRUE(c.window->isWindow());
        EXPECT_TRUE(c.window->windowFlags() & Qt::WindowStaysOnTopHint);
        // A top-level window that was never shown counts as hidden, so this fails as soon as
        // construction shows one of them.
        EXPECT_TRUE(c.window->isHidden());
    }
    EXPECT_EQ(w.images->objectName(), "TIGForm");
    EXPECT_TRUE(w.images->isHidden());
    EXPECT_EQ(w.input->size(), QSize(208, 224));
    EXPECT_EQ(w.list->size(), QSize(387, 66));
}

TEST_F(KivoSimStart, PanelsStandAtTheirPlacesWithStartCaptions)
{
    // One row per panel: position inside its parent, start caption, text colour and font height in
    // pixels. White background and bold type are common to the rows and are checked in the loop
    // instead.
    struct Case {
        const char* name;
        int x, y;
        const char* caption;
        QColor text;
        int pixels;
    };
    const QColor red(255, 0, 0);
    // These are the captions before start-up. StatusPan has eight zeros here but a decimal number
    // once startUp() has run. 31 is 0x1F, five set bits, and 255 is 0xFF, eight.
    const Case cases[] = {
        {"PclathPan", 148, 18, "0", red, 11},
        {"PclPan", 224, 18, "0", red, 11},
        {"RtccPan", 415, 18, "0", red, 11},
        {"EeconPan", 415, 81, "0", red, 11},
        {"EedataPan", 415, 114, "0", red, 11},
        {"EeadrPan", 415, 147, "0", red, 11},
        {"IntconPan", 274, 147, "0", red, 13},
        {"PAOutPan", 415, 213, "0", red, 11},
        {"PAInPan", 415, 246, "31", red, 11},
        {"PATrisPan", 415, 279, "31", red, 11},
        {"PBOutPan", 415, 326, "0", red, 11},
        {"PBInPan", 415, 359, "255", red, 11},
        {"PBTrisPan", 415, 392, "255", red, 11},
        {"FSRPan", 133, 281, "0", red, 11},
        {"OptionPan", 260, 281, "255", red, 13},
        {"StatusPan", 269, 392, "00000000", red, 13},
        {"WRegPan", 21, 392, "0", red, 11},
        {"StackPan", 284, 76, "-", QColor(128, 0, 128), 11},
        {"RamAdPan", 193, 213, "12", QColor(0, 128, 128), 11},
        {"RamDataPan", 260, 213, "0", red, 11},
        {"ALUPan", 113, 392, "0", Qt::black, 11},
        {"PCPan", 186, 76, "0000", red, 11},
        {"PromPan", 60, 76, "0%", QColor(0, 0, 255), 11},
        {"CodePan", 20, 147, "Code space vacant.", QColor(0, 128, 0), 11},
        {"LevelPan", 336, 47, "0", red, 11},
        {"CyclesPan", 147, 117, "0", QColor(128, 0, 0), 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Panel* panel = child<Panel>(&main(), c.name);
        // A missing panel ends the test here, so the rows after it go unchecked; the trace names
        // the row.
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->pos(), QPoint(c.x, c.y));
        EXPECT_EQ(panel->text(), c.caption);
        EXPECT_EQ(panel->textColour(), c.text);
        EXPECT_EQ(panel->backgroundColour(), QColor(Qt::white));
        EXPECT_EQ(panel->font().pixelSize(), c.pixels);
        EXPECT_TRUE(panel->font().bold());
    }
    EXPECT_EQ(child<Panel>(&main(), "CodePan")->width(), 224);
    // Tests one flag with & instead of comparing the whole value, so the vertical alignment stays
    // free.
    EXPECT_TRUE(child<Panel>(&main(), "CodePan")->alignment() & Qt::AlignLeft);
}

TEST_F(KivoSimStart, MenuEntriesHaveTheirCaptionsAndStartStates)
{
    struct Case {
        const char* name;
        const char* caption;
        bool checked;
        bool enabled;
    };
    // Visual1, Randomise1 and PWRTE1 start checked; Tutorial, Project1Action and On1 start
    // disabled. Start-up later enables Tutorial, and Project1Action if the board port opens. The &
    // marks Qt's shortcut letter and is part of what text() returns.
    const Case cases[] = {
        {"File1Action", "&File", false, true},
        {"Open1", "&Open List", false, true},
        {"Exit1", "E&xit", false, true},
        {"Display1Action", "&Display", false, true},
        {"RAM1", "&RAM", false, true},
        {"EEPROM1", "EE&PROM", false, true},
        {"Stack1", "&Stack", false, true},
        {"Float1", "&Float", false, true},
        {"Visual1", "&Visual", true, true},
        {"Randomise1", "&Initialise", true, true},
        {"StartupTimers1", "&Startup Timers", false, true},
        {"ALU1", "AL&U", false, true},
        {"SeeList", "&List", false, true},
        {"Tutorial", "&Tutorials", false, false},
        {"Modules1Action", "&Modules", false, true},
        {"PortA1Action", "Port&A", false, true},
        {"RA4LED1", "RA4 &OC", false, true},
        {"RA4In1", "RA4 S&chmitt", false, true},
        {"Signal1", "&Signal", false, true},
        {"Switch1", "S&witch", false, true},
        {"PortB1Action", "Port&B", false, true},
        {"N7Seg1", "7&Seg", false, true},
        {"PortBIRQ1", "RB &Change", false, true},
        {"RB0Int1", "R&B0 Int", false, true},
        {"Project1Action", "&Project", false, false},
        {"RealWorld2", "Real &World", false, true},
        {"Analog2", "Analo&g", false, true},
        {"Fuses1Action", "F&uses", false, true},
        {"WDT1", "&WDT", false, true},
        {"PWRTE1", "&PWRTE", true, true},
        {"Sound1Action", "&Sound", false, true},
        {"On1", "&On", false, false},
        {"Help1Action", "&Help", false, true},
        {"Contents1", "&Contents", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* action = child<QAction>(&main(), c.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), c.caption);
        // Also false for an action that cannot be checked at all, so a false in the table does not
        // say that the entry is checkable.
        EXPECT_EQ(action->isChecked(), c.checked);
        EXPECT_EQ(action->isEnabled(), c.enabled);
    }
    const QList<QAction*> top = main().menuBar()->actions();
    QStringList order;
    for (QAction* a : top) {
        order << a->text();
    }
    // The whole list is compared, so an added, lost or moved menu fails. Port&A, Port&B and
    // &Project have actions in the table above but must not stand on the bar itself.
    EXPECT_EQ(order, QStringList({"&File", "&Display", "&Modules", "F&uses", "&Sound", "&Help"}));
}

TEST_F(KivoSimStart, FirstTickFinishesStartUpInOrderOnce)
{
    QStringList steps;
    // A reference to the window's own hooks: assigning to its members replaces the steps that the
    // tick will call. The lambdas write to the local list by reference, so they must not be called
    // once this test body has ended.
    StartUpSteps& s = main().startUpSteps();
    s.readPortSettings = [&] { steps << "com.dat"; };
    s.probeSound = [&] { steps << "sound"; };
    s.setNewImages = [&] { steps << "images"; };
    // The entry carries the OPTION cell's text at the moment of the call, so the one list
    // comparison below checks the order and the value 255 together.
    s.setPrescale = [&] {
        // The register file is initialised before the prescaler is set from OPTION.
        steps << "prescale " + w.ram->RAMGrid()->cellText(Row::OPTION, 1);
    };
    s.drawBackground = [&] { steps << "background"; };
    s.clearLines = [&] { steps << "lines"; };
    // Start-up waits on this timer: it is already running before the first tick, and that tick
    // switches it off.
    EXPECT_TRUE(main().timer1().enabled());
    EXPECT_EQ(main().timer1().interval(), 50);

    startUp();

    EXPECT_EQ(steps, QStringList({"com.dat", "sound", "images", "prescale 255", "background", "lines"}));
    EXPECT_FALSE(main().timer1().enabled());
    EXPECT_TRUE(child<QAction>(&main(), "Tutorial")->isEnabled());        // even without a port
    EXPECT_FALSE(child<QAction>(&main(), "Project1Action")->isEnabled()); // no port could be opened
    EXPECT_EQ(main().programFolderPath(), std::filesystem::current_path());
    EXPECT_EQ(main().lastListFolder(), main().programFolderPath());

    main().timer1().setEnabled(true); // a run starts the timer again: now it animates
    main().timer1().tick();
    // Still six entries after the second tick, so the hooks did not run again; the phase of 1
    // shows that the tick went to the animation.
    EXPECT_EQ(steps.size(), 6);
    EXPECT_EQ(main().runControl().player().wigglePhase(), 1);
}

TEST_F(KivoSimStart, ProjectIsEnabledWhenTheBoardPortOpens)
{
    std::string sent;
    // The port has to be in place before startUp(), which decides on the Project entry. The window
    // takes over the board, while the string stays with the test.
    main().setBoardPort(std::make_unique<RecordingBoard>(true, &sent));
    startUp();
    EXPECT_TRUE(child<QAction>(&main(), "Project1Action")->isEnabled());
}

TEST_F(KivoSimStart, StartUpShowsThePictureAndPowerOnPanels)
{
    startUp();
    const QImage& picture = main().paintBox()->picture();
    EXPECT_EQ(picture.size(), QSize(537, 441));
    // QImage compares contents, so this holds whether the box shares the background or has its own
    // copy.
    EXPECT_EQ(picture, w.images->background());
    EXPECT_EQ(child<Panel>(&main(), "OptionPan")->text(), "255");
    EXPECT_EQ(child<Panel>(&main(), "PATrisPan")->text(), "31");
    EXPECT_EQ(child<Panel>(&main(), "PBTrisPan")->text(), "255");
    EXPECT_EQ(child<Panel>(&main(), "PclPan")->text(), "0");
    EXPECT_EQ(child<Panel>(&main(), "PclathPan")->text(), "0");
    // The panel shows a decimal number by now, 24 to 30 for 0x18 to 0x1E. toInt() gives 0 for text
    // it cannot read, and the start caption of eight zeros also reads as 0, so either would fail
    // the lower bound.
    const int status = child<Panel>(&main(), "StatusPan")->text().toInt();
    EXPECT_GE(status, 0x18);
    EXPECT_LE(status, 0x1E);
    EXPECT_EQ(child<Panel>(&main(), "RamAdPan")->text(), "12");
    EXPECT_EQ(child<Panel>(&main(), "RamDataPan")->textColour(), QColor(Qt::red));
    EXPECT_EQ(w.stack->StackGrid()->cellText(0, 0), "Level");
    EXPECT_EQ(w.stack->StackGrid()->cellText(1, 1), "    -");
    EXPECT_EQ(w.eeprom->EEPROMGrid()->cellText(1, 1), "255"); // no List File gave the byte
    EXPECT_EQ(child<Panel>(&main(), "StackPan")->text(), "-");
    EXPECT_EQ(child<Panel>(&main(), "LevelPan")->text(), "0");
}

TEST_F(KivoSimStart, TheRunColumnsGaugesMarksAndSpeedBarSayWhatTheyAre)
{
    startUp();
    for (const char* name :
         {"PWRTgage", "OSTgage", "OstPanel", "CycPan", "vccPan", "ScrollBar1", "WdtGage", "Eepgage", "Chargegage"}) {
        SCOPED_TRACE(name);
        // Looked up as plain QWidget because the names cover different kinds of widget. Only an
        // empty tip fails, so the wording can change freely.
        auto* widget = child<QWidget>(&main(), name);
        ASSERT_NE(widget, nullptr);
        EXPECT_FALSE(widget->toolTip().isEmpty());
    }
}

TEST_F(KivoSimStart, EveryPanelAndButtonCaptionFitsItsPlace)
{
    startUp();
    openList(codeLine("0000", "3005", "start   movlw 5"));
    for (const QLabel* label : main().findChildren<QLabel*>()) {
        // isVisibleTo() asks whether the label would show if the main window did, so the check
        // does not need the window on screen. Hidden and empty labels have no text to fit.
        if (!label->isVisibleTo(&main()) || label->text().isEmpty() || !label->pixmap().isNull() ||
            qobject_cast<const CodePanel*>(label)) {
            continue; // the code panel lays out its own text (below)
        }
        SCOPED_TRACE(label->objectName().toStdString() + ": " + label->text().toStdString());
        // Both sides are pixels: the caption's width on one line in the label's own font, against
        // the room inside frame and margins.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
    }
    for (const QAbstractButton* button : main().findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty()) {
            continue;
        }
        SCOPED_TRACE(button->objectName().toStdString() + ": " + button->text().toStdString());
        // Four pixels of the width must stay free: a caption 30 pixels wide needs a button of at
        // least 34.
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 4, button->width());
    }
}

TEST_F(KivoSimStart, EveryProgramLineIsReadableWholeOnTheCodePanel)
{
    startUp();
    auto* code = child<CodePanel>(&main(), "CodePan");
    ASSERT_NE(code, nullptr);
    // A word keeps four blanks and the start of its source text up to any comment, as long as the List File's
    // line width allows: blanks to break at, none, wide letters.
    const std::string texts[] = {
        "start   movlw 5",
        "loop    movlw 0x25     count_of_the_outer_loop",
        "here    bsf     STATUS,RP0  bank_one_for_TRISB",
        std::string(46, 'W'),
        "MMMMMMMMMMMMMMMMMMMMMMMMM MMMMMMMMMMMMMMMMMMMM",
    };
    // The same window opens one list after the other, so each pass also shows that the panel has
    // dropped the line before it.
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        openList(codeLine("0000", "3005", text));
        const QString shown = code->text();
        // The panel may cut the line short but not alter it: what it shows must be the start of
        // address, blanks and source text.
        ASSERT_TRUE(QString::fromStdString("0000      " + text).startsWith(shown)) << shown.toStdString();
        const CodePanel::Layout layout = code->layout();
        // Widths depend on the font the layout chose, which may differ from the panel's start
        // size, so the metrics come from that font.
        const QFontMetrics metrics(layout.font);
        EXPECT_GE(layout.font.pixelSize(), 8);
        // Each line takes one line spacing: three lines at 10 pixels need 30 of the text area's
        // height.
        EXPECT_LE(layout.lines.size() * metrics.lineSpacing(), code->textArea().height());
        for (const QString& line : layout.lines) {
            EXPECT_LE(metrics.horizontalAdvance(line), code->textArea().width()) << line.toStdString();
        }
        // A break may swallow the blank it falls on, so blanks are taken out of both sides; a
        // lost, doubled or swapped letter still shows. remove() works in place, hence the copy of
        // shown.
        EXPECT_EQ(layout.lines.join(QString()).remove(QLatin1Char(' ')), QString(shown).remove(QLatin1Char(' ')));
    }
}

} // namespace
} // namespace kivosim::testing
