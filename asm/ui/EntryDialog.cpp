/*
 * Builds a modal form with a value field, a label field and four radio buttons, and runs it on one
 * EntryFields at a time. run() copies the fields into the controls, waits for OK or Cancel, and
 * reads the controls back into a copy of the input. While the form is open, each key press aimed
 * at the value field first goes through the filter given to the constructor, and edited text is
 * turned to upper case. The controls are reused between runs, so run() has to set them afresh each
 * time.
 */
#include "EntryDialog.h"

#include "platform/qt/Widgets.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kivoasm {
namespace {

std::function<void(EntryDialog&)> g_execHook;
// Indexed like m_watchButtons: No, Dec, Bin and Hex stand for ' ', 'D', 'B' and 'H'. Both loops in
// run() rely on this order, as do the name and caption arrays in the constructor.
constexpr char kWatchLetters[] = {' ', 'D', 'B', 'H'};

} // namespace

void EntryDialog::setExecHook(std::function<void(EntryDialog&)> hook)
{
    g_execHook = std::move(hook);
}

EntryDialog::EntryDialog(QWidget* parent, std::function<bool(char)> keyFilter)
    : QDialog(parent), m_keyFilter(std::move(keyFilter))
{
    setObjectName("EntryForm");
    setWindowTitle("Entry Form");
    setModal(true);
    platform::setFixedClientSize(this, 250, 150);
    platform::makeStayOnTop(this);

    m_dataCaption = new QLabel("Data", this);
    m_dataCaption->setObjectName("DataLab");
    m_dataCaption->setGeometry(10, 8, 100, 16);
    m_data = new QLineEdit(this);
    m_data->setObjectName("DataEdit");
    m_data->setGeometry(10, 26, 100, 22);
    // Key presses for the value field now reach eventFilter() before the field itself sees them.
    m_data->installEventFilter(this);
    // Only user edits emit textEdited, so the setText() below does not re-enter this handler.
    connect(m_data, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toUpper()) {
            m_data->setText(text.toUpper());
        }
    });
    auto* labelCaption = new QLabel("Label", this);
    labelCaption->setObjectName("LabelCaption");
    labelCaption->setGeometry(10, 54, 100, 16);
    m_label = new QLineEdit(this);
    m_label->setObjectName("LabelEdit");
    m_label->setGeometry(10, 72, 100, 22);
    m_label->setMaxLength(10);

    m_watch = new QGroupBox("RAM", this);
    m_watch->setObjectName("WatchGB");
    m_watch->setGeometry(130, 8, 110, 100);
    const char* names[] = {"NoRB", "DecRB", "BinRB", "HexRB"};
    const char* captions[] = {"No", "Dec", "Bin", "Hex"};
    // The buttons share m_watch as parent, which makes them exclusive: checking one unchecks the
    // others. They are stacked 20 pixels apart, so the third (i = 2) sits at y = 18 + 40 = 58.
    for (int i = 0; i < 4; ++i) {
        m_watchButtons[i] = new QRadioButton(captions[i], m_watch);
        m_watchButtons[i]->setObjectName(names[i]);
        m_watchButtons[i]->setGeometry(10, 18 + 20 * i, 90, 18);
    }
    m_watchButtons[0]->setChecked(true);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("EdOk");
    ok->setGeometry(30, 115, 80, 26);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("EdCan");
    cancel->setGeometry(140, 115, 80, 26);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Returning true swallows the key, so a refused character never reaches the field.
bool EntryDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_data && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Keys without text, such as the arrows, skip the filter. Backspace and Enter normally
        // carry a control character as text, so the filter is asked about them too.
        if (!text.isEmpty() && m_keyFilter) {
            const QChar key = text.at(0);
            // The filter takes a plain char, so anything outside ASCII is put to it as '?' instead
            // of being cut down to some unrelated character.
            const char c = key.unicode() < 128 ? static_cast<char>(key.unicode()) : '?';
            if (!m_keyFilter(c)) {
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<EntryFields> EntryDialog::run(const EntryFields& fields)
{
    setWindowTitle(QString::fromStdString(fields.caption));
    m_dataCaption->setText(QString::fromStdString(fields.dataCaption));
    m_data->setText(QString::fromStdString(fields.data));
    // Zero or a negative length means no special limit; 32767 is QLineEdit's own default.
    m_data->setMaxLength(fields.dataMaxLength > 0 ? fields.dataMaxLength : 32767);
    m_data->setEnabled(fields.dataEnabled);
    m_label->setText(QString::fromStdString(fields.label));
    m_watch->setEnabled(fields.watchEnabled);
    for (int i = 0; i < 4; ++i) {
        if (kWatchLetters[i] == fields.watch) {
            m_watchButtons[i]->setChecked(true);
        }
    }
    // Clears the result of the previous run, so a hook that presses neither button counts as
    // Cancel.
    setResult(QDialog::Rejected);
    if (g_execHook) {
        g_execHook(*this);
    } else {
        exec();
    }
    if (result() != QDialog::Accepted) {
        return std::nullopt;
    }
    // Starting from the input keeps the members the form does not edit, such as the caption and
    // the enabled flags.
    EntryFields edited = fields;
    edited.data = m_data->text().toStdString();
    edited.label = m_label->text().toStdString();
    for (int i = 0; i < 4; ++i) {
        if (m_watchButtons[i]->isChecked()) {
            edited.watch = kWatchLetters[i];
        }
    }
    return edited;
}

} // namespace kivoasm
