#pragma once

#include "platform/qt/SideWindow.h"

class QLineEdit;
class QPushButton;

namespace platform {
class StringGrid;
} // namespace platform

namespace kivosim {

// The 64 bytes of data EEPROM in decimal, with an entry box to change the selected byte.
class EepromWindow : public platform::SideWindow {
    Q_OBJECT
public:
    static constexpr int kBytes = 64;

    explicit EepromWindow(QWidget* mainWindow);

    platform::StringGrid* EEPROMGrid() const { return m_grid; }
    QLineEdit* EepEdit() const { return m_edit; }
    int selectedRow() const { return m_selectedRow; }

    void setHeader();
    // Row address + 1 holds that byte: the grid is the simulated data EEPROM.
    void showByte(int address, int value);
    int byte(int address) const;

    void EEPROMGridSelectCell(int row);
    void BitBtn1Click();

signals:
    // The user entered a byte.
    void byteEntered(int address, int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool EepEditKeyPress(QKeyEvent* key);

    platform::StringGrid* m_grid;
    QLineEdit* m_edit;
    QPushButton* m_ok;
    int m_selectedRow = 0;
};

} // namespace kivosim
