#include "InstructionsWindow.h"

#include "platform/qt/Widgets.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace kivolingo {
namespace {

// The forms the compiler takes. The serial statements name no pins: SetUpSerial sets them once for every Serout
// and Serin of the program.
const char* const kSyntaxList[] = {
    "Branch\t\toffset, (address, ...)",
    "Button\t\tport pin, downstate, delay, rate, bytevar, address",
    "DebugMode",
    "End",
    "For\t\tvariable = start to limit [step [-] step]",
    "Gosub\t\taddress",
    "Goto\t\taddress",
    "High\t\tport pin",
    "If\t\tvariable ?? value [and/or variable ?? value ...] then address",
    "Input\t\tport pin",
    "Let\t\tvariable = value [operator value ...]",
    "Lookdown\ttarget, (value, ...), bytevar",
    "Lookup\t\toffset, (value, ...), variable",
    "Low\t\tport pin",
    "Next\t\t[variable]",
    "Output\t\tport pin",
    "Pause\t\tmilliseconds",
    "Pulsin\t\tport pin, level, variable",
    "Pulsout\t\tport pin, time",
    "Pwm\t\tport pin, duty, cycles",
    "Random\t\tvariable",
    "Read\t\tlocation, variable",
    "Return",
    "Reverse\t\tport pin",
    "Serin\t\t(qualifier, ...)",
    "\t\tvariable, ...",
    "\t\t(qualifier, ...), variable, ...",
    "Serout\t\t(data, ...)",
    "SetUpSerial\t[out] port pin, [in] port pin, mode",
    "Sleep\t\tvalue",
    "Sound\t\tport pin, (note, duration, ...)",
    "Symbol\t\tname = value",
    "Toggle\t\tport pin",
    "Write\t\tlocation, data",
};

// Keywords written with two tabs are narrower than one stop, those with one wider: one stop just past the widest
// two-tab keyword puts every form at the second stop.
qreal formTabStop(const QFontMetrics& metrics, const QStringList& lines)
{
    int widest = 0;
    for (const QString& line : lines) {
        if (line.contains("\t\t") && !line.startsWith('\t')) {
            widest = std::max(widest, metrics.horizontalAdvance(line.section('\t', 0, 0)));
        }
    }
    return widest + metrics.averageCharWidth();
}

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
    QStringList lines;
    for (const char* line : kSyntaxList) {
        lines << line;
    }
    memo->setTabStopDistance(formTabStop(memo->fontMetrics(), lines));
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
