/*
 * Builds the options dialog and moves values between its controls and the BenchOptions it refers
 * to. The constructor makes the controls once and leaves their values to load(), which runs at
 * each show event; store() copies them back on closing. A setting therefore needs three places: a
 * control in the constructor, a line in load() and one in store(). The serial EEPROM cells are the
 * exception, as their page works on the options directly.
 */
#include "OptionsDialog.h"

#include "SerialEepromPage.h"
#include "TabRows.h"
#include "bench/core/BenchOptions.h"
#include "platform/qt/Widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace kivobench {

// The dialog keeps a reference to the options, so they must outlive it.
OptionsDialog::OptionsDialog(QWidget* mainWindow, BenchOptions& options)
    : QDialog(mainWindow, Qt::Tool), m_options(options), m_pages(new QTabWidget(this))
{
    setObjectName("PictForm");
    setWindowTitle("Options");
    platform::setFixedClientSize(this, 339, 202);
    m_pages->setObjectName("OptionPage");
    m_pages->setGeometry(0, 0, 339, 202);

    QWidget* logic = addPage("Logic Analyzer", "TabSheet1");
    QGroupBox* window = addGroup(logic, "WindowGroup", " Window", {8, 4, 150, 52});
    m_logicWindow = addBox(window, "LogicWindow", 7, {10, 20, 80, 22});
    addLabel(window, "LogicWindowUnit", "uS", {96, 23, 30, 16});
    // Radio buttons with the same parent exclude one another. Each choice therefore has a group
    // box of its own; without it, picking an edge would clear the trigger source.
    QGroupBox* trigger = addGroup(logic, "TriggerGroup", "Trigger", {8, 62, 150, 66});
    m_trigAuto = addRadio(trigger, "TrigAutoRB", "Auto", {10, 20, 120, 20});
    m_trigExt = addRadio(trigger, "TrigExtRB", "External", {10, 40, 120, 20});
    QGroupBox* edge = addGroup(logic, "TriggerEdgeGroup", "Trigger Edge", {170, 62, 150, 66});
    m_trigPos = addRadio(edge, "TrigPosRB", "Pos", {10, 20, 120, 20});
    m_trigNeg = addRadio(edge, "TrigNegRB", "Neg", {10, 40, 120, 20});

    QWidget* sigGen = addPage("Sig Gen", "TabSheet2");
    addLabel(sigGen, "MarkLabel", "Mark", {10, 14, 46, 16});
    m_mark = addBox(sigGen, "MarkEdit", 7, {60, 10, 80, 22});
    addLabel(sigGen, "MarkUnit", "uS", {146, 14, 30, 16});
    addLabel(sigGen, "SpaceLabel", "Space", {10, 44, 46, 16});
    m_space = addBox(sigGen, "SpaceEdit", 7, {60, 40, 80, 22});
    addLabel(sigGen, "SpaceUnit", "uS", {146, 44, 30, 16});
    QGroupBox* gate = addGroup(sigGen, "GateGroup", "Gate", {190, 4, 130, 86});
    m_noGate = addRadio(gate, "NoGateRB", "None", {10, 20, 100, 20});
    m_hiGate = addRadio(gate, "HiGateRB", "High", {10, 40, 100, 20});
    m_loGate = addRadio(gate, "LoGateRB", "Low", {10, 60, 100, 20});

    QWidget* general = addPage("General", "TabSheet3");
    m_compDel = addCheck(general, "CompdelCB", "Component delete warn", {10, 4, 240, 20});
    m_compMove = addCheck(general, "CompMoveCB", "Component move warn", {10, 24, 240, 20});
    m_cmDir = addCheck(general, "CmDirCB", "Ignore compiler directives", {10, 44, 240, 20});
    m_saveOptions = addCheck(general, "SaveOptionsCB", "Save Options with circuit", {10, 64, 240, 20});
    m_wdt = addCheck(general, "WDTCB", "Enable WDT", {10, 84, 240, 20});
    m_initEep = addCheck(general, "IniteepCB", "Initialise EEPROM on Run", {10, 104, 240, 20});
    addLabel(general, "StepLabel", "Stepper delay (uS)", {10, 132, 130, 16});
    m_step = addBox(general, "StepEdit", 5, {140, 128, 70, 22});

    // The page gets the cells themselves and not a copy, so a change there counts at once and does
    // not wait for store().
    m_serialEeprom = new SerialEepromPage(options.serialEepromCells);
    m_serialEeprom->setObjectName("TabSheet4");
    m_pages->addTab(m_serialEeprom, "Serial Eeprom");
    // This box sits on the EEPROM page but belongs to the dialog, which loads and stores it with
    // the other settings.
    m_eepRandom = addCheck(m_serialEeprom, "EepRandom", "Randomise", {190, 80, 130, 20});

    QWidget* async = addPage("Async", "TabSheet5");
    QGroupBox* data = addGroup(async, "DataGroup", "Data", {8, 4, 120, 66});
    m_bits7 = addRadio(data, "Bits7RB", "7 Bits", {10, 20, 100, 20});
    m_bits8 = addRadio(data, "Bits8RB", "8 Bits", {10, 40, 100, 20});
    QGroupBox* parity = addGroup(async, "ParityGroup", "Parity", {140, 4, 120, 86});
    m_parNone = addRadio(parity, "ParNoneRB", "None", {10, 20, 100, 20});
    m_parOdd = addRadio(parity, "ParOddRB", "Odd", {10, 40, 100, 20});
    m_parEven = addRadio(parity, "ParEvenRB", "Even", {10, 60, 100, 20});
    m_error = addCheck(async, "ErrorCB", "Stop RX on errors", {10, 100, 200, 20});

    // Two rows of tabs, as the pages' captions do not fit one row of the dialog's width.
    new TabRows(m_pages, {3, 2});
    // Works only after the pages have been added, since it searches the tabs.
    showPage("General");
}

// The page starts without a parent and passes to the tab widget in addTab(). The order of the
// calls is the order of the tabs.
QWidget* OptionsDialog::addPage(const QString& caption, const QString& name)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    m_pages->addTab(page, caption);
    return page;
}

QGroupBox* OptionsDialog::addGroup(QWidget* page, const char* name, const QString& caption, QRect geometry)
{
    auto* group = new QGroupBox(caption, page);
    group->setObjectName(name);
    group->setGeometry(geometry);
    return group;
}

QLabel* OptionsDialog::addLabel(QWidget* page, const char* name, const QString& caption, QRect geometry)
{
    auto* label = new QLabel(caption, page);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

// Makes a number box. Its length limit also bounds the value: seven digits reach 9999999, five
// reach 99999.
QLineEdit* OptionsDialog::addBox(QWidget* page, const char* name, int maxLength, QRect geometry)
{
    auto* box = new QLineEdit(page);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    box->setGeometry(geometry);
    // Sends the box's key presses through eventFilter(), which holds back typed characters other
    // than digits.
    box->installEventFilter(this);
    return box;
}

QCheckBox* OptionsDialog::addCheck(QWidget* page, const char* name, const QString& caption, QRect geometry)
{
    auto* check = new QCheckBox(caption, page);
    check->setObjectName(name);
    check->setGeometry(geometry);
    return check;
}

QRadioButton* OptionsDialog::addRadio(QWidget* page, const char* name, const QString& caption, QRect geometry)
{
    auto* radio = new QRadioButton(caption, page);
    radio->setObjectName(name);
    radio->setGeometry(geometry);
    return radio;
}

// The caption must match exactly, capitals included. If no tab has it, the current page stays in
// front.
void OptionsDialog::showPage(const QString& caption)
{
    for (int i = 0; i < m_pages->count(); ++i) {
        if (m_pages->tabText(i) == caption) {
            m_pages->setCurrentIndex(i);
        }
    }
}

// Copies the options into the controls. In each radio group only the chosen button is set, because
// checking it clears the others.
void OptionsDialog::load()
{
    const BenchOptions& o = m_options;
    m_logicWindow->setText(QString::fromStdString(o.logicWindow));
    (o.triggerAuto ? m_trigAuto : m_trigExt)->setChecked(true);
    (o.triggerPositive ? m_trigPos : m_trigNeg)->setChecked(true);
    m_mark->setText(QString::fromStdString(o.mark));
    m_space->setText(QString::fromStdString(o.space));
    (o.gate == BenchOptions::Gate::None   ? m_noGate
     : o.gate == BenchOptions::Gate::High ? m_hiGate
                                          : m_loGate)
        ->setChecked(true);
    m_compDel->setChecked(o.componentDeleteWarn);
    m_compMove->setChecked(o.componentMoveWarn);
    m_cmDir->setChecked(o.ignoreCompilerDirectives);
    m_saveOptions->setChecked(o.saveOptions);
    m_wdt->setChecked(o.enableWdt);
    m_initEep->setChecked(o.initialiseEeprom);
    m_step->setText(QString::fromStdString(o.stepDelay));
    m_eepRandom->setChecked(o.randomiseSerialEeprom);
    // The cells may have changed since the page was last shown, for instance by loading a
    // schematic that carries its options.
    m_serialEeprom->UpdateEep46Labels();
    (o.sevenBits ? m_bits7 : m_bits8)->setChecked(true);
    (o.parity == BenchOptions::Parity::None  ? m_parNone
     : o.parity == BenchOptions::Parity::Odd ? m_parOdd
                                             : m_parEven)
        ->setChecked(true);
    m_error->setChecked(o.stopRxOnErrors);
}

// The reverse of load(). The number boxes are stored as text, just as they were shown.
void OptionsDialog::store()
{
    BenchOptions& o = m_options;
    o.logicWindow = m_logicWindow->text().toStdString();
    o.triggerAuto = m_trigAuto->isChecked();
    o.triggerPositive = m_trigPos->isChecked();
    o.mark = m_mark->text().toStdString();
    o.space = m_space->text().toStdString();
    // None is what remains when neither of the other two is checked; for the parity below, Even
    // plays that part.
    o.gate = m_hiGate->isChecked()   ? BenchOptions::Gate::High
             : m_loGate->isChecked() ? BenchOptions::Gate::Low
                                     : BenchOptions::Gate::None;
    o.componentDeleteWarn = m_compDel->isChecked();
    o.componentMoveWarn = m_compMove->isChecked();
    o.ignoreCompilerDirectives = m_cmDir->isChecked();
    o.saveOptions = m_saveOptions->isChecked();
    o.enableWdt = m_wdt->isChecked();
    o.initialiseEeprom = m_initEep->isChecked();
    o.stepDelay = m_step->text().toStdString();
    o.randomiseSerialEeprom = m_eepRandom->isChecked();
    o.sevenBits = m_bits7->isChecked();
    o.parity = m_parNone->isChecked()  ? BenchOptions::Parity::None
               : m_parOdd->isChecked() ? BenchOptions::Parity::Odd
                                       : BenchOptions::Parity::Even;
    o.stopRxOnErrors = m_error->isChecked();
    // Comes last because it works on the texts just copied. The controls keep what was typed, and
    // the raised values appear when load() next runs.
    raiseToMinimums(o);
}

void OptionsDialog::showEvent(QShowEvent* event)
{
    // Filling the controls at each showing, not once in the constructor, picks up options changed
    // elsewhere in the meantime.
    load();
    QDialog::showEvent(event);
}

void OptionsDialog::closeEvent(QCloseEvent* event)
{
    // One closing may pass through here and through done(). The second store() reads the same
    // controls, so it changes nothing.
    store();
    QDialog::closeEvent(event);
}

void OptionsDialog::done(int result)
{
    store(); // Escape closes the dialog as its close box does
    QDialog::done(result);
}

// Returning true swallows the key, so the box never sees it. "5" goes through and "a" or "-" is
// dropped, while Backspace and Return go on because their text is not printable.
bool OptionsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only typed characters are filtered: Escape, Tab and the editing shortcuts (Ctrl+A, C, V, X) go on.
        const QString text = key->text();
        const bool typed = text.size() == 1 && text[0].isPrint() &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        // Compared with '0' to '9' because a general digit test would also let in the digits of
        // other scripts.
        if (typed && !(text[0] >= '0' && text[0] <= '9')) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kivobench
