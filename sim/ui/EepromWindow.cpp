#include "EepromWindow.h"

#include "platform/core/Messages.h"
#include "platform/qt/StringGrid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kivosim {

EepromWindow::EepromWindow(QWidget* mainWindow) : platform::SideWindow(mainWindow, "TEepForm", "EEPROM")
{
    m_edit = new QLineEdit("255", this);
    m_edit->setObjectName("EepEdit");
    m_edit->setMaxLength(3);
    m_edit->installEventFilter(this);
    // Keys are filtered one by one below; this keeps pasted text to digits as well.
    m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), m_edit));
    m_ok = new QPushButton("OK", this);
    m_ok->setObjectName("BitBtn1");
    m_ok->setFixedWidth(36); // the entry box takes the rest of the row, room for "255"
    connect(m_ok, &QPushButton::clicked, this, &EepromWindow::BitBtn1Click);

    m_grid = new platform::StringGrid(this, "EEPROMGrid", kBytes + 1, {37, 45}, 16);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* entry = new QHBoxLayout;
    entry->setContentsMargins(2, 2, 2, 0);
    entry->addWidget(m_edit);
    entry->addWidget(m_ok);
    layout->addLayout(entry);
    layout->addWidget(m_grid);
    setHeader();
    for (int a = 0; a < kBytes; ++a) {
        m_grid->setCellText(a + 1, 0, QString::number(a));
    }
    connect(m_grid, &platform::StringGrid::cellSelected, this, [this](int row, int) { EEPROMGridSelectCell(row); });

    // The client width stays at 96; the height is at least 58 (entry box and the grid's header).
    setFixedWidth(96);
    setMinimumHeight(58);
    resize(96, 226);
}

void EepromWindow::setHeader()
{
    m_grid->setCellText(0, 0, "Addr");
    m_grid->setCellText(0, 1, "Data");
}

void EepromWindow::showByte(int address, int value)
{
    if (address >= 0 && address < kBytes) {
        m_grid->setCellText(address + 1, 1, QString::number(value));
    }
}

int EepromWindow::byte(int address) const
{
    return m_grid->cellText(address + 1, 1).toInt();
}

void EepromWindow::EEPROMGridSelectCell(int row)
{
    if (row < 1 || row > kBytes) {
        return;
    }
    m_selectedRow = row;
    m_edit->setText(m_grid->cellText(row, 1));
}

void EepromWindow::BitBtn1Click()
{
    // Only digits get into the box, so its text is a decimal number of up to three digits.
    const QString text = m_edit->text();
    int value = text.isEmpty() ? 0 : text.toInt();
    if (value >= 256) {
        value = 255;
    }
    m_edit->setText(QString::number(value));
    const int row = m_selectedRow == 0 ? 1 : m_selectedRow;
    showByte(row - 1, value);
    emit byteEntered(row - 1, value);
}

bool EepromWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        return !EepEditKeyPress(static_cast<QKeyEvent*>(event));
    }
    return platform::SideWindow::eventFilter(watched, event);
}

// Accepts digits, backspace and Enter; anything else that types a character is refused.
bool EepromWindow::EepEditKeyPress(QKeyEvent* key)
{
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        return true;
    }
    const QString text = key->text();
    if (text.isEmpty()) {
        return true; // cursor keys and the like type nothing
    }
    if (text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9')) {
        return true;
    }
    platform::messageBeep(platform::BeepKind::Information);
    platform::showMessage("Use 0..9 only!", platform::MessageType::Information);
    return false;
}

} // namespace kivosim
