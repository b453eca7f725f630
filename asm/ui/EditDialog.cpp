/*
 * Runs one modal dialog for two questions, a text to search for and a new label name, with the
 * mode held in m_renaming. Each ask method sets the mode and title, calls show() and then turns
 * the outcome into an optional string. Search text comes back in upper case and closes on any OK;
 * a name is kept in lower case and must pass the caller's check before OK closes the dialog.
 */
#include "EditDialog.h"

#include "platform/qt/Widgets.h"

#include <QLineEdit>
#include <QPushButton>

namespace kivoasm {
namespace {

// One hook for the whole program; while it is empty the dialog really blocks in exec().
std::function<void(EditDialog&)> g_execHook;

} // namespace

void EditDialog::setExecHook(std::function<void(EditDialog&)> hook)
{
    g_execHook = std::move(hook);
}

EditDialog::EditDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("EditForm");
    setWindowTitle("Find Text");
    platform::setFixedClientSize(this, 234, 104);
    m_findEdit = new QLineEdit(this);
    m_findEdit->setObjectName("FindEdit");
    m_findEdit->setGeometry(16, 16, 202, 22);
    m_findEdit->setMaxLength(19);
    // textEdited fires for the user's edits only, not for setText(), so rewriting the text here
    // does not call this handler again.
    connect(m_findEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_renaming && text != text.toLower()) {
            m_findEdit->setText(text.toLower());
        }
    });
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("BitBtn1");
    ok->setGeometry(30, 62, 80, 26);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &EditDialog::okClicked);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("BitBtn2");
    cancel->setGeometry(124, 62, 80, 26);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void EditDialog::okClicked()
{
    if (!m_renaming) {
        accept();
        return;
    }
    // Cleared on each attempt, so only the name accepted last counts; a refused name leaves the
    // dialog open for another try.
    m_renameAccepted = false;
    const std::string name = m_findEdit->text().toLower().toStdString();
    if (m_accept && m_accept(name)) {
        m_findEdit->setText(QString::fromStdString(name));
        m_renameAccepted = true;
        accept();
    }
}

void EditDialog::show()
{
    // The dialog object is reused, so an Accepted left from an earlier run would otherwise count
    // as the answer when a hook presses nothing.
    setResult(QDialog::Rejected);
    if (g_execHook) {
        g_execHook(*this);
    } else {
        exec();
    }
}

std::optional<std::string> EditDialog::askFindText()
{
    m_renaming = false;
    setWindowTitle("Find Text");
    show();
    if (result() != QDialog::Accepted) {
        return std::nullopt;
    }
    return m_findEdit->text().toUpper().toStdString();
}

std::optional<std::string> EditDialog::askNewLabelName(const std::function<bool(const std::string&)>& accept)
{
    m_renaming = true;
    m_renameAccepted = false;
    m_accept = accept;
    setWindowTitle("New Label name.");
    // The field still holds its previous text, perhaps a mixed-case search, and setText() does not
    // trigger the lower-casing handler, so it is converted here.
    m_findEdit->setText(m_findEdit->text().toLower());
    show();
    m_renaming = false;
    // Drops the caller's check as soon as the dialog is done, since it may refer to things that
    // live only during this call.
    m_accept = nullptr;
    setWindowTitle("Find Text");
    if (!m_renameAccepted) {
        return std::nullopt;
    }
    return m_findEdit->text().toStdString();
}

} // namespace kivoasm
