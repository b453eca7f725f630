/*
 * Shows eight memory cells as labels and lets the user change one at a time. A click on a label
 * selects its cell and copies the value into the box, and OK or Return writes the box back to the
 * selected cell. The cells belong to the caller and are changed in place, so the labels have to be
 * refreshed after each change.
 */
#include "SerialEepromPage.h"

#include "platform/core/Messages.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace kivobench {

SerialEepromPage::SerialEepromPage(SerialEepromModel::Cells& cells)
    : m_cells(cells), m_memEdit(new QLineEdit(this)), m_memBut(new QPushButton("OK", this))
{
    for (int cell = 0; cell < 8; ++cell) {
        auto* label = new QLabel(this);
        // The names run from Label12 for cell 0 to Label19 for cell 7.
        label->setObjectName(QString("Label%1").arg(12 + cell));
        label->setGeometry(10, 6 + 17 * cell, 170, 16);
        // A QLabel has no clicked signal, so its mouse presses are caught in eventFilter().
        label->installEventFilter(this);
        m_labels[static_cast<std::size_t>(cell)] = label;
    }
    m_memEdit->setObjectName("MemEdit");
    m_memEdit->setGeometry(190, 8, 50, 22);
    m_memEdit->setMaxLength(3);
    // Digits only, pasted text included.
    m_memEdit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), m_memEdit));
    connect(m_memEdit, &QLineEdit::returnPressed, this, &SerialEepromPage::MemButClick);
    m_memBut->setObjectName("MemBut");
    m_memBut->setGeometry(250, 7, 60, 24);
    // In a dialog, Return would also press an auto-default button, on top of the returnPressed
    // connection above.
    m_memBut->setAutoDefault(false);
    connect(m_memBut, &QPushButton::clicked, this, &SerialEepromPage::MemButClick);
    auto* clearAll = new QPushButton("Clear All", this);
    clearAll->setObjectName("BitBtn2");
    clearAll->setGeometry(190, 42, 120, 25);
    clearAll->setAutoDefault(false);
    connect(clearAll, &QPushButton::clicked, this, &SerialEepromPage::BitBtn2Click);
    UpdateEep46Labels();
}

void SerialEepromPage::UpdateEep46Labels()
{
    for (int cell = 0; cell < 8; ++cell) {
        label(cell)->setText(QString::fromStdString(serialEepromLabel(cell, m_cells[static_cast<std::size_t>(cell)])));
    }
}

void SerialEepromPage::Label12Click(int cell)
{
    // Stays selected until another label is clicked, also after the value has been written.
    m_selectedCell = cell;
    m_memEdit->setText(QString::number(m_cells[static_cast<std::size_t>(cell)]));
}

void SerialEepromPage::MemButClick()
{
    // The box is emptied after each write, so a second OK ends here and does not write again.
    if (m_memEdit->text().isEmpty()) {
        return;
    }
    // The validator lets through at most three digits, so the conversion can neither fail nor
    // overflow.
    const int value = m_memEdit->text().toInt();
    if (value >= 256) {
        platform::showMessage("Value must be less than 255", platform::MessageType::Error);
        return;
    }
    m_cells[static_cast<std::size_t>(m_selectedCell)] = value;
    UpdateEep46Labels();
    m_memEdit->clear();
}

void SerialEepromPage::BitBtn2Click()
{
    // Sets all eight bits in each cell at once, without asking; the selection and the box stay as
    // they are.
    m_cells.fill(255);
    UpdateEep46Labels();
}

bool SerialEepromPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // Looks for the label that was pressed; its position is the cell number. Other events go
        // on to the base class.
        for (int cell = 0; cell < 8; ++cell) {
            if (watched == label(cell)) {
                Label12Click(cell);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kivobench
