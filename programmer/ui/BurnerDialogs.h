#pragma once

#include "programmer/core/DeviceTable.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLineEdit;
class QListWidget;
class QRadioButton;
class QLabel;

namespace kivoburner {

// "Chip": the device names of the table in memory, from picps.ini (PIC) or the built-in serial EEPROMs (EEPROM).
class ChipDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChipDialog(QWidget* parent = nullptr);
    // Lists the table and sets the radio choice before the dialog is shown.
    void prepare(DeviceTable& table, bool eepromChoice, const std::filesystem::path& tableFile);
    bool eepromChoice() const;
    std::optional<int> chosen() const;

private:
    void fill();
    DeviceTable* m_table = nullptr;
    std::filesystem::path m_tableFile;
    QListWidget* m_list;
    QRadioButton* m_pic;
    QRadioButton* m_eeprom;
};

// "Save Range": From and To as four hex digits each.
class SaveRangeDialog : public QDialog {
    Q_OBJECT
public:
    explicit SaveRangeDialog(QWidget* parent = nullptr);
    void prepare(int from, int to, const ChipRecord* device);
    int from() const { return m_from; }
    int to() const { return m_to; }

private:
    void ok();
    QLineEdit* m_fromEdit;
    QLineEdit* m_toEdit;
    const ChipRecord* m_device = nullptr;
    int m_from = 0;
    int m_to = 0;
};

// "ICON": one icon picture with its text, shown by the device-table editor.
class IconDialog : public QDialog {
    Q_OBJECT
public:
    explicit IconDialog(QWidget* parent = nullptr);
    // The icon file (from the program's folder, or the default icon) and its name, shown modally over the window.
    void showIcon(const std::string& file);

private:
    QLabel* m_image;
    QLabel* m_text;
};

// "OSCAL VALUE": the calibration word to write.
class CalDialog : public QDialog {
    Q_OBJECT
public:
    explicit CalDialog(QWidget* parent = nullptr);
    // The fixed first two digits, and the two the field starts with.
    void prepare(const std::string& prefix, const std::string& value);
    std::string value() const;
    void done(int result) override;

private:
    QLabel* m_prefix;
    QLineEdit* m_value;
};

} // namespace kivoburner
