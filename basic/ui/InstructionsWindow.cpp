#include "InstructionsWindow.h"

#include "platform/qt/Widgets.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kivolingo {
namespace {

const char* const kSyntaxList[] = {
    "Branch\t\toffset, (addr0, ...)\t\t",
    "Button\t\tport pin, downstate, delay, rate, variable, address",
    "DebugMode",
    "End",
    "For\t\tvariable = variable to variable step variable",
    "Gosub\t\taddress",
    "Goto\t\taddress",
    "High\t\tport pin",
    "If\t\tvariable ?? value AND/OR variable ?? value ...",
    "Input\t\tport pin",
    "Let\t\tvariable = value (?"
    "?) value",
    "Lookdown\ttarget, (val0, ... valN), variable",
    "Lookup\t\toffset, (val0, ... valN), variable",
    "Low\t\tport pin",
    "Next",
    "Output\t\tport pin",
    "Pause\t\tmilliseconds",
    "Pulsin\t\tport pin, time, variable",
    "Pulsout\t\tport pin, time",
    "Pwm\t\tport pin, duty, cycles",
    "Random\t\tvariable",
    "Read\t\tlocation, variable",
    "Return",
    "Reverse\t\tport pin",
    "Serin\t\tport pin, (qualifier, ...)",
    "\t\tport pin, variable, ...",
    "\t\tport pin, (qualifier, ..), variable, ...",
    "Serout\t\tport pin, (data, ...)",
    "SetUpSerial\t[out] port pin, [in] port pin, mode",
    "Sleep",
    "Sound\t\tport pin,(note, duration, ...)",
    "Symbol\t\tvariable = value",
    "Toggle\t\tport pin",
    "Write\t\tlocation, data",
};

} // namespace

InstructionsWindow::InstructionsWindow(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName("InsForm");
    setWindowTitle("Instructions");
    platform::setFixedClientSize(this, 520, 420);
    platform::makeStayOnTop(this);
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName("Memo1");
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setTabStopDistance(40);
    QStringList lines;
    for (const char* line : kSyntaxList) {
        lines << line;
    }
    memo->setPlainText(lines.join('\n'));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memo);
}

void InstructionsWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit closed();
}

} // namespace kivolingo
