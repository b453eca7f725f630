#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kivobench {

// "PIC EEPROM": the 64 data EEPROM bytes in decimal and an entry box that changes the selected one while the
// run is idle. The Data column stays empty until a byte is shown.
class EepromWindow : public QWidget {
    Q_OBJECT
public:
    using MayEdit = std::function<bool()>;
    using Bytes = std::array<std::uint8_t, 64>;

    EepromWindow(QWidget* mainWindow, Bytes& eeprom, MayEdit mayEdit);

    QTableWidget* EepGrid() const { return m_grid; }
    QLineEdit* EepEdit() const { return m_edit; }
    int selectedRow() const { return m_selectedRow; }

    // Shows every byte (a run start with the start values, a completed write).
    void showBytes();
    void EepGridSelectCell(int row);
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_mainWindow;
    Bytes& m_eeprom;
    MayEdit m_mayEdit;
    QTableWidget* m_grid;
    QLineEdit* m_edit;
    QPushButton* m_ok;
    int m_selectedRow = 1;
};

} // namespace kivobench
