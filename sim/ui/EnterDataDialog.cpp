#include "EnterDataDialog.h"

#include "platform/qt/Widgets.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kivosim {
namespace {

QRadioButton* radioButton(QGroupBox* group, const QString& objectName, const QString& caption, bool checked)
{
    auto* button = new QRadioButton(caption, group);
    button->setObjectName(objectName);
    button->setChecked(checked);
    group->layout()->addWidget(button);
    return button;
}

QPushButton* pushButton(QWidget* parent, const QString& objectName, const QString& caption, QRect geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setGeometry(geometry);
    return button;
}

} // namespace

EnterDataDialog::EnterDataDialog(QWidget* mainWindow)
    : QDialog(mainWindow), m_ownRegisters(std::make_unique<RegisterFile>()),
      m_ownLabels(std::make_unique<RegisterLabels>()),
      m_data(std::make_unique<EnterData>(*m_ownRegisters, *m_ownLabels))
{
    setObjectName("TInputForm");
    setModal(true);
    platform::makeStayOnTop(this);
    platform::setFixedClientSize(this, 208, 224);
    platform::centreOnScreen(this);

    m_edit = new QLineEdit(this);
    m_edit->setObjectName("Edit1");
    m_edit->setGeometry(16, 12, 176, 24);
    QFont font = m_edit->font();
    font.setPixelSize(13);
    font.setBold(true);
    m_edit->setFont(font);
    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::textEdited, this, &EnterDataDialog::textEdited);
    // Edited signals come before changed ones, so this still holds the text before an edit when it is judged.
    connect(m_edit, &QLineEdit::textChanged, this, [this] {
        if (!m_syncing) {
            m_lastGood = m_edit->text();
        }
    });

    auto* mode = new QGroupBox("Mode", this);
    mode->setObjectName("ModeGroup");
    mode->setGeometry(8, 44, 92, 72);
    mode->setLayout(new QVBoxLayout);
    m_dataButton = radioButton(mode, "DatRB", "Data", true);
    m_labelButton = radioButton(mode, "TexRB", "Label", false);
    connect(m_dataButton, &QRadioButton::clicked, this, &EnterDataDialog::SetDataMode);
    connect(m_labelButton, &QRadioButton::clicked, this, &EnterDataDialog::SetTextMode);

    auto* radix = new QGroupBox("Radix", this);
    radix->setObjectName("RadixGroup");
    radix->setGeometry(108, 44, 92, 96);
    radix->setLayout(new QVBoxLayout);
    m_decimal = radioButton(radix, "DecRB", "Decimal", true);
    m_hex = radioButton(radix, "HexRB", "Hex", false);
    m_binary = radioButton(radix, "BinRB", "Binary", false);
    connect(m_decimal, &QRadioButton::clicked, this, [this] { radixClicked(Decimal); });
    connect(m_hex, &QRadioButton::clicked, this, [this] { radixClicked(Hex); });
    connect(m_binary, &QRadioButton::clicked, this, [this] { radixClicked(Binary); });

    m_ok = pushButton(this, "OkButt", "OK", {16, 184, 80, 28});
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &EnterDataDialog::OkButtClick);
    m_cancel = pushButton(this, "CanBut", "Cancel", {112, 184, 80, 28});
    connect(m_cancel, &QPushButton::clicked, this, &EnterDataDialog::CanButClick);

    push();
    m_edit->setMaxLength(kNoLimit);
    setWindowTitle("Enter Data");
}

EnterDataDialog::~EnterDataDialog() = default;

void EnterDataDialog::attach(RegisterFile& registers, RegisterLabels& labels, std::function<int()> selectedRow,
                             EnterDataListener* listener, ModulePortA* portA)
{
    const int radix = m_data->radix();
    m_data = std::make_unique<EnterData>(registers, labels, listener, portA);
    m_data->setRadix(radix);
    m_ownRegisters.reset();
    m_ownLabels.reset();
    m_selectedRow = std::move(selectedRow);
}

// The widgets are what a caller may have set directly: read them before each step.
void EnterDataDialog::pull()
{
    m_data->setCaption(windowTitle().toStdString());
    m_data->setEntry(m_edit->text().toStdString());
    m_data->setModeState(m_dataButton->isChecked(), m_dataButton->isEnabled(), m_labelButton->isEnabled());
    if (m_selectedRow) {
        m_data->setSelectedRow(m_selectedRow());
    }
}

void EnterDataDialog::push()
{
    m_syncing = true;
    setWindowTitle(QString::fromStdString(m_data->caption()));
    m_dataButton->setEnabled(m_data->dataEnabled());
    m_labelButton->setEnabled(m_data->labelEnabled());
    (m_data->dataMode() ? m_dataButton : m_labelButton)->setChecked(true);
    QRadioButton* checked = m_data->radix() == Hex ? m_hex : (m_data->radix() == Binary ? m_binary : m_decimal);
    checked->setChecked(true);
    for (QRadioButton* button : {m_decimal, m_hex, m_binary}) {
        button->setEnabled(m_data->radixEnabled());
    }
    // The limit is for typing: an edit box would cut a longer text that the program puts in it.
    const QString entry = QString::fromStdString(m_data->entry());
    m_edit->setMaxLength(std::max<int>(m_data->maxLength(), static_cast<int>(entry.size())));
    m_edit->setText(entry);
    m_lastGood = m_edit->text();
    m_syncing = false;
}

void EnterDataDialog::setRadix(int radix)
{
    pull();
    m_data->setRadix(radix);
    push();
}

void EnterDataDialog::SetDataMode()
{
    pull();
    m_data->SetDataMode();
    push();
}

void EnterDataDialog::SetTextMode()
{
    pull();
    m_data->SetTextMode();
    push();
}

bool EnterDataDialog::prepare(int row)
{
    pull();
    const bool ok = m_data->openFor(row);
    push();
    return ok;
}

void EnterDataDialog::prepareForW(const QString& wText)
{
    pull();
    m_data->openForW(wText.toStdString());
    push();
}

void EnterDataDialog::radixClicked(int radix)
{
    if (m_ignoreRadixClickOnce) {
        m_ignoreRadixClickOnce = false;
        return;
    }
    pull();
    m_data->changeRadix(radix);
    push();
}

// A user's edit (typed, pasted, dropped): a data entry stays a number in the radix. Text that the program sets is
// taken as it is; OK and the radix buttons check it again.
void EnterDataDialog::textEdited(const QString& text)
{
    if (m_syncing) {
        return;
    }
    m_syncing = true;
    if (!m_data->editText(text.toStdString())) {
        m_edit->setText(m_lastGood);
    } else {
        const QString taken = QString::fromStdString(m_data->entry());
        if (taken != text) {
            const int cursor = m_edit->cursorPosition();
            m_edit->setText(taken);
            m_edit->setCursorPosition(cursor);
        }
    }
    m_syncing = false;
    m_lastGood = m_edit->text();
}

bool EnterDataDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        return keyPress(static_cast<QKeyEvent*>(event));
    }
    return QDialog::eventFilter(watched, event);
}

// True when the key is dropped.
bool EnterDataDialog::keyPress(QKeyEvent* event)
{
    char key = 0;
    if (event->key() == Qt::Key_Backspace) {
        key = '\b';
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        key = '\r';
    } else if (event->text().size() == 1 && event->text()[0].unicode() >= 0x20 &&
               !(event->modifiers() & Qt::ControlModifier)) {
        const char16_t c = event->text()[0].unicode();
        key = c < 0x7F ? static_cast<char>(c) : '?';
    } else {
        return false; // cursor keys and shortcuts such as paste: the text they leave is checked on its own
    }
    pull();
    const std::string before = m_data->entry();
    if (!m_data->Edit1KeyPress(key)) {
        return true;
    }
    if (m_data->entry() != before) {
        push();
    }
    // A character beyond the entry's length is dropped without a word, also while a longer text stands there.
    const bool character = key != '\b' && key != '\r';
    return character && m_edit->text().size() - m_edit->selectedText().size() >= m_data->maxLength();
}

void EnterDataDialog::OkButtClick()
{
    pull();
    const bool closes = m_data->OkButtClick();
    push();
    if (closes) {
        finish(Accepted);
    }
}

void EnterDataDialog::CanButClick()
{
    pull();
    m_data->CanButClick();
    push();
    finish(Rejected);
}

// The next opening may start with a text the window puts in the entry (the W panel's, in W's radix): no limit
// may cut it before the dialog has set the limit of that radix.
void EnterDataDialog::finish(int result)
{
    m_edit->setMaxLength(kNoLimit);
    QDialog::done(result);
}

int EnterDataDialog::showModal()
{
    return m_show ? m_show(*this) : exec();
}

} // namespace kivosim
