/*
 * Ties the window's widgets, found by object name, to the run control. A click or menu choice
 * calls one action of the control and then refreshes the window from the control's state, so the
 * widgets hold no run state of their own. The refresh covers caption and menus, start-up gauges
 * and the animation view on each call, but the panels only when the display's serial number has
 * changed. Widgets that are absent are skipped, and those missing when the connections are made
 * are noted by name.
 */
#include "sim/ui/AnimationLink.h"

#include "platform/qt/Widgets.h"
#include "sim/core/RunControl.h"
#include "sim/ui/AnimationView.h"
#include "sim/ui/AnimationWidgets.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QWidget>

namespace kivosim {

namespace {

// Green is given as (0, 128, 0) because Qt::green is the brighter (0, 255, 0).
QColor colourOf(PanelColour colour)
{
    switch (colour) {
    case PanelColour::Black:
        return Qt::black;
    case PanelColour::Red:
        return Qt::red;
    case PanelColour::Green:
        return QColor(0, 128, 0);
    case PanelColour::Blue:
        return Qt::blue;
    case PanelColour::White:
        return Qt::white;
    case PanelColour::Yellow:
        return Qt::yellow;
    case PanelColour::Aqua:
        return Qt::cyan;
    case PanelColour::Silver:
        return QColor(192, 192, 192);
    }
    // Reached only by a value outside the listed colours.
    return Qt::black;
}

} // namespace

// The window becomes the parent and deletes the link with itself. The control is held by reference
// and must outlive the link, while the view may be null.
AnimationLink::AnimationLink(QWidget* window, RunControl& control, AnimationView* view)
    : QObject(window), m_window(window), m_control(control), m_view(view)
{
    setObjectName("AnimationLink");
    connectButton("RunSB", [this] { m_control.run(); });
    connectButton("PauseSB", [this] { m_control.pause(); });
    connectButton("StopSB", [this] { m_control.stop(); });
    connectButton("SpeedButton1", [this] { m_control.step(); });
    connectButton("rstbut", [this] { m_control.reset(); });
    if (auto* bar = window->findChild<QAbstractSlider*>("ScrollBar1")) {
        // The control takes over the bar's present position first, since valueChanged reports only
        // later moves.
        control.setSpeed(bar->value());
        connect(bar, &QAbstractSlider::valueChanged, this, [this](int position) { m_control.setSpeed(position); });
    } else {
        m_missing << "ScrollBar1";
    }
    connectAction("Visual1", [this] { m_control.toggleVisual(); });
    connectAction("Randomise1", [this] { m_control.toggleInitialise(); });
    connectAction("StartupTimers1", [this] { m_control.toggleStartupTimers(); });
    connectAction("PWRTE1", [this] { m_control.togglePwrte(); });
    connectAction("ALU1", [this] { m_control.toggleAlu(); });
    connectAction("Float1", [this] { m_control.toggleFloat(); });
    connectAction("On1", [this] { m_control.toggleSound(); });
    connectAction("SeeList", [this] { m_control.showList(); });
    connectAction("Contents1", [this] { m_control.showContents(); });
    refresh();
}

void AnimationLink::connectButton(const char* name, const std::function<void()>& action)
{
    auto* button = m_window->findChild<QAbstractButton*>(name);
    if (!button) {
        m_missing << name;
        return;
    }
    // The action is captured by copy because the parameter is a reference that may end with the
    // constructor's call. Passing the link as context drops the connection when the link is
    // destroyed.
    connect(button, &QAbstractButton::clicked, this, [this, action] {
        action();
        refresh();
    });
}

void AnimationLink::connectAction(const char* name, const std::function<void()>& action)
{
    auto* item = m_window->findChild<QAction*>(name);
    if (!item) {
        m_missing << name;
        return;
    }
    // Listens to triggered, not toggled: setChecked() in the menu refresh does not emit triggered,
    // so a refresh cannot set off the action again.
    connect(item, &QAction::triggered, this, [this, action] {
        action();
        refresh();
    });
}

// Can be called at any time to bring the window up to date.
void AnimationLink::refresh()
{
    m_window->setWindowTitle(QString::fromStdString(m_control.caption()));
    refreshMenus();
    // Rewriting the panels takes many lookups by name, so it is done once for each new serial. A
    // change to the display that leaves the serial as it was does not reach the panels.
    if (m_control.player().display().serial != m_shownSerial) {
        m_shownSerial = m_control.player().display().serial;
        refreshPanels();
    }
    refreshStartUp();
    if (m_view) {
        m_view->refresh();
    }
}

void AnimationLink::refreshMenus()
{
    const RunMenus& menus = m_control.menus();
    const RunFlags& flags = m_control.flags();
    // A check value of 1 or 0 sets the mark, and -1 leaves it as it is, for items whose mark is
    // not decided here.
    const auto set = [this](const char* name, bool enabled, int checked) {
        if (auto* item = m_window->findChild<QAction*>(name)) {
            item->setEnabled(enabled);
            if (checked >= 0) {
                item->setChecked(checked == 1);
            }
        }
    };
    set("Visual1", menus.visual, flags.visual);
    set("Randomise1", true, menus.initialise);
    set("StartupTimers1", true, menus.startupTimers);
    set("PWRTE1", menus.pwrte, menus.pwrteChecked);
    set("ALU1", true, flags.alu);
    set("Float1", true, flags.floatInputs);
    set("SeeList", menus.list, -1);
    set("Open1", menus.openList, -1);
    set("WDT1", menus.wdt, -1);
    // "&Tutorials" waits for the window's own start-up: a run changes it only when it starts or stops.
    if (menus.tutorials != m_tutorialsEnabled) {
        // Remembers the last value passed on, so that repeated refreshes do not overwrite what the
        // window itself set on this item.
        m_tutorialsEnabled = menus.tutorials;
        set("Tutorial", menus.tutorials, -1);
    }
    set("On1", m_control.soundAvailable(), -1);
    // The item's text comes from the control, so it follows the sound state after each toggle.
    if (auto* sound = m_window->findChild<QAction*>("On1")) {
        sound->setText(QString::fromStdString(m_control.soundCaption()));
    }
}

void AnimationLink::refreshPanels()
{
    const AnimationDisplay& display = m_control.player().display();
    // Sets the label's text and returns the label for further changes, or null when the window has
    // none of that name.
    const auto text = [this](const char* name, const std::string& value) {
        if (auto* label = m_window->findChild<QLabel*>(name)) {
            label->setText(QString::fromStdString(value));
        }
        return m_window->findChild<QLabel*>(name);
    };
    if (QLabel* code = text("CodePan", display.code.text)) {
        code->setAlignment(display.code.centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        auto* panel = qobject_cast<platform::Panel*>(code);
        const QColor background = colourOf(display.code.background);
        const QColor textColour = colourOf(display.code.textColour);
        // Colours are set only when one of them differs, which spares the panel needless updates.
        if (panel && (panel->backgroundColour() != background || panel->textColour() != textColour)) {
            panel->setColours(background, textColour);
        }
    }
    text("PCPan", display.pc);
    text("CyclesPan", display.cycles);
    text("AluIns", display.aluIns);
    text("ALUPan", display.alu);
    text("RamAdPan", display.ramAddress);
    // qobject_cast gives null both for a missing label and for one that is not a Panel, so one
    // test covers both cases.
    auto* ramData = qobject_cast<platform::Panel*>(text("RamDataPan", display.ramData.text));
    if (ramData && ramData->textColour() != colourOf(display.ramData.textColour)) {
        ramData->setTextColour(colourOf(display.ramData.textColour));
    }
    const CalculatorLook& calc = display.calculator;
    text("ZPan", calc.z);
    text("DCpan", calc.dc);
    text("CPan", calc.c);
    text("FuncPan", calc.function);
    text("TopVal", calc.top);
    text("BotVal", calc.bottom);
    text("AnsVal", calc.answer);
    text("AWPan", calc.destinationMark);
    const auto show = [this](const char* name, bool visible) {
        if (auto* widget = m_window->findChild<QWidget*>(name)) {
            widget->setVisible(visible);
        }
    };
    show("CalcPan", calc.visible);
    show("AnsVal", calc.answerVisible);
    show("AWPan", calc.destinationVisible);
    // A flag needs both the calculator's flag stage and a text of its own. With flagsVisible true,
    // z filled and dc empty, ZPan shows and DCpan stays hidden.
    show("ZPan", calc.flagsVisible && !calc.z.empty());
    show("DCpan", calc.flagsVisible && !calc.dc.empty());
    show("CPan", calc.flagsVisible && !calc.c.empty());
    if (auto* image = m_window->findChild<QLabel*>("CalcImage")) {
        // The label keeps the number of its picture in the "phase" property, so the picture is
        // made again only when the number changes.
        if (image->property("phase").toInt() != calc.picture) {
            image->setProperty("phase", calc.picture);
            image->setPixmap(QPixmap::fromImage(calculatorPicture(calc.picture)));
        }
    }
    // Marks a panel with a cyan background or returns it to white, and keeps its text colour.
    const auto shade = [this](const char* name, bool marked) {
        auto* panel = m_window->findChild<platform::Panel*>(name);
        const QColor background = marked ? Qt::cyan : Qt::white;
        if (panel && panel->backgroundColour() != background) {
            panel->setColours(background, panel->textColour());
        }
    };
    shade("FSRPan", display.indirectMarker);   // the address comes through FSR
    shade("EedataPan", display.eedataReading); // EEDATA awaits its EEPROM byte
    show("Nightcap", display.nightcap);
    show("manpan", display.indirectMarker);
}

// Runs on each refresh, whatever the display's serial number, so gauge changes show without a new
// serial.
void AnimationLink::refreshStartUp()
{
    const StartUpLook& look = m_control.startUpLook();
    if (auto* gauge = m_window->findChild<QProgressBar*>("PWRTgage")) {
        gauge->setValue(look.pwrtGauge);
    }
    if (auto* gauge = m_window->findChild<QProgressBar*>("OSTgage")) {
        gauge->setValue(look.ostGauge);
    }
    if (auto* panel = m_window->findChild<QLabel*>("OstPanel")) {
        panel->setText(QString::fromStdString(look.ostPanel));
    }
    if (auto* power = m_window->findChild<QWidget*>("vccPan")) {
        power->setVisible(look.power);
    }
    if (auto* strip = m_window->findChild<QWidget*>("CycPan")) {
        strip->setVisible(look.oscillatorStrip);
    }
    if (auto* wave = m_window->findChild<QWidget*>("CycImg")) {
        // Slides the wave to the left by the clock phase: a phase of 12 puts it at x = -12.
        wave->move(-m_control.player().display().clockPhase, 0);
    }
}

} // namespace kivosim
