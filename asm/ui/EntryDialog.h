#pragma once

#include "asm/core/EntryFields.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QGroupBox;
class QRadioButton;

namespace kivoasm {

// The table entry dialog: one row of a label table, label and value (or address), and a RAM row's watch radix.
class EntryDialog final : public QDialog {
    Q_OBJECT
public:
    // keyFilter decides whether a key typed into the value field is taken.
    EntryDialog(QWidget* parent, std::function<bool(char)> keyFilter);

    // Shows the dialog modally on these fields; the edited fields on OK, nothing on Cancel.
    std::optional<EntryFields> run(const EntryFields& fields);

    // Tests answer the dialog here instead of a blocking exec(); the hook presses OK or Cancel.
    static void setExecHook(std::function<void(EntryDialog&)> hook);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool(char)> m_keyFilter;
    QLabel* m_dataCaption;
    QLineEdit* m_data;
    QLineEdit* m_label;
    QGroupBox* m_watch;
    QRadioButton* m_watchButtons[4];
};

} // namespace kivoasm
