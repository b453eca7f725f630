#pragma once

#include "bench/core/SerialEepromModel.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kivobench {

// The Options dialog's "Serial Eeprom" page: the serial EEPROM's eight cells, one label each; clicking a label
// picks its cell for the value box, OK writes it, "Clear All" sets every cell to 255.
class SerialEepromPage : public QWidget {
    Q_OBJECT
public:
    explicit SerialEepromPage(SerialEepromModel::Cells& cells);

    // The labels show the cells' values again.
    void UpdateEep46Labels();
    void Label12Click(int cell);
    void MemButClick();
    void BitBtn2Click();

    QLabel* label(int cell) const { return m_labels[static_cast<std::size_t>(cell)]; }
    QLineEdit* MemEdit() const { return m_memEdit; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SerialEepromModel::Cells& m_cells;
    std::array<QLabel*, 8> m_labels{};
    QLineEdit* m_memEdit;
    QPushButton* m_memBut;
    int m_selectedCell = 0;
};

} // namespace kivobench
