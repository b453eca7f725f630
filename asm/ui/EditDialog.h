#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

class QLineEdit;

namespace kivoasm {

// The Find Text dialog, which also asks for a new name of a pasted label ("New Label name.").
class EditDialog final : public QDialog {
    Q_OBJECT
public:
    explicit EditDialog(QWidget* parent);

    // The search text on OK; nothing on Cancel, Escape or the close box.
    std::optional<std::string> askFindText();
    // OK is put to `accept` and closes the dialog only for an accepted name.
    std::optional<std::string> askNewLabelName(const std::function<bool(const std::string&)>& accept);

    // Tests answer the dialog here instead of a blocking exec(): set the text, press OK or Cancel.
    static void setExecHook(std::function<void(EditDialog&)> hook);

private:
    void okClicked();
    void show();

    QLineEdit* m_findEdit;
    bool m_renaming = false;
    bool m_renameAccepted = false;
    std::function<bool(const std::string&)> m_accept;
};

} // namespace kivoasm
