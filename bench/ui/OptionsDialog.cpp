#include "OptionsDialog.h"

#include "SerialEepromPage.h"
#include "bench/core/BenchOptions.h"
#include "platform/qt/Widgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace kivobench {

OptionsDialog::OptionsDialog(QWidget* mainWindow, BenchOptions& options)
    : QDialog(mainWindow, Qt::Tool), m_options(options), m_pages(new QTabWidget(this))
{
    setObjectName("PictForm");
    setWindowTitle("Options");
    platform::setFixedClientSize(this, 339, 202);
    m_pages->setObjectName("OptionPage");
    m_pages->setGeometry(0, 0, 339, 202);

    QWidget* logic = addPage("Logic Analyzer", "TabSheet1");
    new QLabel(" Window", logic);
    m_logicWindow = addBox(logic, "LogicWindow", 7, {10, 20, 80, 22});
    (new QLabel("uS", logic))->move(95, 24);
    auto* trigger = new QButtonGroup(logic);
    m_trigAuto = addRadio(logic, "TrigAutoRB", "Auto", {10, 60, 90, 20});
    m_trigExt = addRadio(logic, "TrigExtRB", "External", {10, 82, 90, 20});
    trigger->addButton(m_trigAuto);
    trigger->addButton(m_trigExt);
    auto* edge = new QButtonGroup(logic);
    m_trigPos = addRadio(logic, "TrigPosRB", "Pos", {150, 60, 90, 20});
    m_trigNeg = addRadio(logic, "TrigNegRB", "Neg", {150, 82, 90, 20});
    edge->addButton(m_trigPos);
    edge->addButton(m_trigNeg);

    QWidget* sigGen = addPage("Sig Gen", "TabSheet2");
    (new QLabel("Mark", sigGen))->move(10, 14);
    m_mark = addBox(sigGen, "MarkEdit", 7, {60, 10, 80, 22});
    (new QLabel("Space", sigGen))->move(10, 44);
    m_space = addBox(sigGen, "SpaceEdit", 7, {60, 40, 80, 22});
    (new QLabel("uS", sigGen))->move(145, 14);
    auto* gate = new QButtonGroup(sigGen);
    m_noGate = addRadio(sigGen, "NoGateRB", "None", {200, 10, 80, 20});
    m_hiGate = addRadio(sigGen, "HiGateRB", "High", {200, 32, 80, 20});
    m_loGate = addRadio(sigGen, "LoGateRB", "Low", {200, 54, 80, 20});
    for (QRadioButton* b : {m_noGate, m_hiGate, m_loGate}) {
        gate->addButton(b);
    }

    QWidget* general = addPage("General", "TabSheet3");
    m_compDel = addCheck(general, "CompdelCB", "Component delete warn", {10, 6, 200, 20});
    m_compMove = addCheck(general, "CompMoveCB", "Component move warn", {10, 28, 200, 20});
    m_cmDir = addCheck(general, "CmDirCB", "Ignore compiler directives", {10, 50, 200, 20});
    m_saveOptions = addCheck(general, "SaveOptionsCB", "Save Options with circuit", {10, 72, 200, 20});
    m_wdt = addCheck(general, "WDTCB", "Enable WDT", {10, 94, 200, 20});
    m_initEep = addCheck(general, "IniteepCB", "Initialise EEPROM on Run", {10, 116, 200, 20});
    (new QLabel("Stepper delay (uS)", general))->move(10, 144);
    m_step = addBox(general, "StepEdit", 5, {130, 140, 70, 22});

    m_serialEeprom = new SerialEepromPage(options.serialEepromCells);
    m_serialEeprom->setObjectName("TabSheet4");
    m_pages->addTab(m_serialEeprom, "Serial Eeprom");
    m_eepRandom = addCheck(m_serialEeprom, "EepRandom", "Randomise", {10, 10, 120, 20});

    QWidget* async = addPage("Async", "TabSheet5");
    auto* bits = new QButtonGroup(async);
    m_bits7 = addRadio(async, "Bits7RB", "7 Bits", {10, 10, 80, 20});
    m_bits8 = addRadio(async, "Bits8RB", "8 Bits", {10, 32, 80, 20});
    bits->addButton(m_bits7);
    bits->addButton(m_bits8);
    auto* parity = new QButtonGroup(async);
    m_parNone = addRadio(async, "ParNoneRB", "None", {120, 10, 80, 20});
    m_parOdd = addRadio(async, "ParOddRB", "Odd", {120, 32, 80, 20});
    m_parEven = addRadio(async, "ParEvenRB", "Even", {120, 54, 80, 20});
    for (QRadioButton* b : {m_parNone, m_parOdd, m_parEven}) {
        parity->addButton(b);
    }
    m_error = addCheck(async, "ErrorCB", "Stop RX on errors", {10, 80, 160, 20});

    showPage("General");
}

QWidget* OptionsDialog::addPage(const QString& caption, const QString& name)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    m_pages->addTab(page, caption);
    return page;
}

QLineEdit* OptionsDialog::addBox(QWidget* page, const char* name, int maxLength, QRect geometry)
{
    auto* box = new QLineEdit(page);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    box->setGeometry(geometry);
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

void OptionsDialog::showPage(const QString& caption)
{
    for (int i = 0; i < m_pages->count(); ++i) {
        if (m_pages->tabText(i) == caption) {
            m_pages->setCurrentIndex(i);
        }
    }
}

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
    m_serialEeprom->UpdateEep46Labels();
    (o.sevenBits ? m_bits7 : m_bits8)->setChecked(true);
    (o.parity == BenchOptions::Parity::None  ? m_parNone
     : o.parity == BenchOptions::Parity::Odd ? m_parOdd
                                             : m_parEven)
        ->setChecked(true);
    m_error->setChecked(o.stopRxOnErrors);
}

void OptionsDialog::store()
{
    BenchOptions& o = m_options;
    o.logicWindow = m_logicWindow->text().toStdString();
    o.triggerAuto = m_trigAuto->isChecked();
    o.triggerPositive = m_trigPos->isChecked();
    o.mark = m_mark->text().toStdString();
    o.space = m_space->text().toStdString();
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
    raiseToMinimums(o);
}

void OptionsDialog::showEvent(QShowEvent* event)
{
    load();
    QDialog::showEvent(event);
}

void OptionsDialog::closeEvent(QCloseEvent* event)
{
    store();
    QDialog::closeEvent(event);
}

void OptionsDialog::done(int result)
{
    store(); // Escape closes the dialog as its close box does
    QDialog::done(result);
}

bool OptionsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        const bool digit = text.size() == 1 && text[0] >= '0' && text[0] <= '9';
        const bool passes =
            digit || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!passes && !text.isEmpty()) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kivobench
