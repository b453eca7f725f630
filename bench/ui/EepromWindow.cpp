/*
 * Shows a 64-byte array as a table under a heading row and writes single bytes back from an entry
 * box. A click on a row copies its text to the box, and the OK button stores the box's number in
 * both the grid and the array. The array is held by reference, so an edit reaches its owner at
 * once, while a change made elsewhere appears only after showBytes. The mayEdit callback guards
 * typing as well as storing.
 */
#include "EepromWindow.h"

#include "platform/qt/Widgets.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace kivobench {

EepromWindow::EepromWindow(QWidget* mainWindow, Bytes& eeprom, MayEdit mayEdit)
    : QWidget(mainWindow, Qt::Tool), m_mainWindow(mainWindow), m_eeprom(eeprom), m_mayEdit(std::move(mayEdit)),
      m_grid(new QTableWidget(65, 2, this)), m_edit(new QLineEdit("255", this)), m_ok(new QPushButton("OK", this))
{
    setObjectName("EepFm");
    setWindowTitle("PIC EEPROM");
    platform::makeStayOnTop(this);
    resize(168, 202);

    m_grid->setObjectName("EepGrid");
    m_grid->setGeometry(0, 0, 168, 170);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setColumnWidth(0, 60);
    m_grid->setColumnWidth(1, 63);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row 0 is the heading, so address a sits in row a + 1: address 0 in row 1, address 63 in row
    // 64.
    for (int row = 0; row < 65; ++row) {
        m_grid->setRowHeight(row, 16);
        m_grid->setItem(row, 0, new QTableWidgetItem(row == 0 ? "Address" : QString::number(row - 1)));
        m_grid->setItem(row, 1, new QTableWidgetItem(row == 0 ? "Data" : ""));
    }
    m_grid->setCurrentCell(1, 1);
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { EepGridSelectCell(row); });

    m_edit->setObjectName("EepEdit");
    m_edit->setGeometry(4, 174, 60, 22);
    m_edit->setMaxLength(3);
    m_edit->installEventFilter(this);
    m_ok->setObjectName("BitBtn1");
    m_ok->setGeometry(80, 174, 60, 22);
    connect(m_ok, &QPushButton::clicked, this, &EepromWindow::BitBtn1Click);
}

void EepromWindow::showBytes()
{
    for (int address = 0; address < 64; ++address) {
        m_grid->item(address + 1, 1)->setText(QString::number(m_eeprom[static_cast<std::size_t>(address)]));
    }
}

void EepromWindow::EepGridSelectCell(int row)
{
    // A click on the heading leaves the selection alone, so m_selectedRow - 1 stays a valid index
    // into the array.
    if (row < 1) {
        return;
    }
    m_selectedRow = row;
    m_edit->setText(m_grid->item(row, 1)->text());
}

void EepromWindow::BitBtn1Click()
{
    // Empty text would convert to 0 and overwrite the byte, so it is refused.
    if (!m_mayEdit() || m_edit->text().isEmpty()) {
        return;
    }
    // Three digits allow up to 999. An entry of 300 becomes 255, where the cast to a byte alone
    // would keep 44.
    if (m_edit->text().toInt() > 255) {
        m_edit->setText("255");
    }
    m_grid->item(m_selectedRow, 1)->setText(m_edit->text());
    m_eeprom[static_cast<std::size_t>(m_selectedRow - 1)] = static_cast<std::uint8_t>(m_edit->text().toInt());
}

void EepromWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window the user dragged away returns to this offset from the main window when it is shown
    // again.
    move(m_mainWindow->pos() + QPoint(465, 213));
}

bool EepromWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        const bool allowed = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return ||
                             key->key() == Qt::Key_Enter || (text.size() == 1 && text[0] >= '0' && text[0] <= '9');
        if (!m_mayEdit() || !allowed) {
            // Returning true swallows the key before the box sees it. Arrow keys carry no text and
            // are swallowed too; with mayEdit false even digits are.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kivobench
