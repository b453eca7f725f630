#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;
class QRadioButton;
class QPushButton;

namespace kivosim {

// The modal "Enter Data" dialog for one register's value or label. It is opened through ChangeData,
// which has already chosen the row and set the caption.
class EnterDataDialog : public QDialog {
    Q_OBJECT
public:
    enum Radix { Decimal = 1, Hex = 2, Binary = 3 };

    explicit EnterDataDialog(QWidget* mainWindow);

    QLineEdit* Edit1() const { return m_edit; }
    QRadioButton* DatRB() const { return m_data; }
    QRadioButton* TexRB() const { return m_label; }

    int radix() const { return m_radix; }
    void setRadix(int radix);
    // The program itself checks a radix button now and then; the click that causes is ignored once.
    void setIgnoreRadixClickOnce(bool ignore) { m_ignoreRadixClickOnce = ignore; }
    bool ignoreRadixClickOnce() const { return m_ignoreRadixClickOnce; }

    void SetDataMode();
    void SetTextMode();

    // Shows the dialog modally. Tests replace how it is shown so that nothing waits for a user.
    int showModal();
    void setShowModal(std::function<int(EnterDataDialog&)> show) { m_show = std::move(show); }

    // OK or Cancel: the next opening starts from the caption "RAM Data".
    void done(int result) override;

private:
    QLineEdit* m_edit;
    QRadioButton* m_data;
    QRadioButton* m_label;
    QRadioButton* m_decimal;
    QRadioButton* m_hex;
    QRadioButton* m_binary;
    int m_radix = Decimal;
    bool m_ignoreRadixClickOnce = false;
    std::function<int(EnterDataDialog&)> m_show;
};

} // namespace kivosim
