#pragma once

#include "sim/core/EnterData.h"

#include <QDialog>
#include <functional>
#include <memory>

class QKeyEvent;
class QLineEdit;
class QRadioButton;
class QPushButton;

namespace kivosim {

class ModulePortA;

// The modal "Enter Data" dialog for one register's value or label, over the EnterData logic. The window that opens
// it chooses the row, may set the mode buttons and the caption, and calls SetDataMode or SetTextMode; the dialog
// reads those widgets back before every step, so either way of opening it works.
class EnterDataDialog : public QDialog {
    Q_OBJECT
public:
    enum Radix { Decimal = 1, Hex = 2, Binary = 3 };

    explicit EnterDataDialog(QWidget* mainWindow);
    ~EnterDataDialog() override;

    // The register file written, where the selected row comes from, and who hears of writes. Until attached, the
    // dialog works on a register file of its own.
    void attach(RegisterFile& registers, RegisterLabels& labels, std::function<int()> selectedRow,
                EnterDataListener* listener = nullptr, ModulePortA* portA = nullptr);
    EnterData& data() { return *m_data; }

    QLineEdit* Edit1() const { return m_edit; }
    QRadioButton* DatRB() const { return m_dataButton; }
    QRadioButton* TexRB() const { return m_labelButton; }
    QRadioButton* DecRB() const { return m_decimal; }
    QRadioButton* HexRB() const { return m_hex; }
    QRadioButton* BinRB() const { return m_binary; }
    QPushButton* OkButt() const { return m_ok; }
    QPushButton* CanBut() const { return m_cancel; }

    int radix() const { return m_data->radix(); }
    void setRadix(int radix);
    // Our radio buttons report only the user's clicks, so nothing sets this flag but a caller.
    void setIgnoreRadixClickOnce(bool ignore) { m_ignoreRadixClickOnce = ignore; }
    bool ignoreRadixClickOnce() const { return m_ignoreRadixClickOnce; }

    void SetDataMode();
    void SetTextMode();
    // Opens the dialog on a row as the RAM grid and the panels do: false for an unimplemented location.
    bool prepare(int row);
    // The W panel's entry.
    void prepareForW(const QString& wText);

    // Shows the dialog modally. Tests replace how it is shown so that nothing waits for a user.
    int showModal();
    void setShowModal(std::function<int(EnterDataDialog&)> show) { m_show = std::move(show); }

    void OkButtClick();
    void CanButClick();
    // Enter, Escape and the close box take the OK and Cancel paths, so what the dialog paused always restarts.
    void accept() override { OkButtClick(); }
    void reject() override { CanButClick(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pull();
    void push();
    void radixClicked(int radix);
    void textEdited(const QString& text);
    bool keyPress(QKeyEvent* event);
    void finish(int result);

    static constexpr int kNoLimit = 32767;

    std::unique_ptr<RegisterFile> m_ownRegisters;
    std::unique_ptr<RegisterLabels> m_ownLabels;
    std::unique_ptr<EnterData> m_data;
    std::function<int()> m_selectedRow;
    QLineEdit* m_edit;
    QRadioButton* m_dataButton;
    QRadioButton* m_labelButton;
    QRadioButton* m_decimal;
    QRadioButton* m_hex;
    QRadioButton* m_binary;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QString m_lastGood;
    bool m_syncing = false;
    bool m_ignoreRadixClickOnce = false;
    std::function<int(EnterDataDialog&)> m_show;
};

} // namespace kivosim
