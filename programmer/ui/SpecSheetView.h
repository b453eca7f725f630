#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kivoburner {

class ProgrammerScreen;
class IconDialog;

// The Spec Sheet page: the device-table editor's boxes over the whole window. The boxes show the editor's fields
// and write every change back; the commands are the editor's.
class SpecSheetView : public QWidget {
    Q_OBJECT
public:
    SpecSheetView(QWidget* parent, ProgrammerScreen& screen, IconDialog& iconDialog);
    // Shows the editor's fields and modes.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void fromBoxes();
    void afterCommand();
    QPoint bitPlace(int bit) const;

    ProgrammerScreen& m_screen;
    IconDialog& m_iconDialog;
    bool m_refreshing = false;
    QComboBox* m_name = nullptr;
    QComboBox* m_mode = nullptr;
    QComboBox* m_pins = nullptr;
    QComboBox* m_package = nullptr;
    QComboBox* m_factor = nullptr;
    QComboBox* m_vpp = nullptr;
    QLineEdit* m_rom = nullptr;
    QLineEdit* m_eeprom = nullptr;
    QLineEdit* m_cycles = nullptr;
    QLineEdit* m_extra = nullptr;
    QCheckBox* m_calibration = nullptr;
    QCheckBox* m_cpWarning = nullptr;
    QCheckBox* m_adapter = nullptr;
    std::array<QLineEdit*, 16> m_fuses{};
    std::array<QLineEdit*, 8> m_osc{};
    std::array<QLineEdit*, 4> m_cp{};
    std::array<QCheckBox*, 8> m_onBoxes{};
    std::array<QLabel*, 8> m_markers{};
    QPushButton* m_new = nullptr;
    QWidget* m_pages = nullptr;
};

} // namespace kivoburner
