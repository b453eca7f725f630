/*
 * Declares a widget that holds the assembler and its timer by value and keeps plain pointers to
 * the models, views, buttons and edit boxes it shows. Code outside the window reaches the
 * assembler and the timer through reference accessors and hands in the two dialogs through
 * setters. The private helpers take a name, a caption, a rectangle and a callback, so button rows,
 * tables and keypad are described by data and actions rather than by one slot per control.
 */
#pragma once

#include "asm/core/Assembler.h"
#include "platform/core/Timer.h"

#include <QWidget>
#include <map>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QScrollBar;
class QPrinter;
class QTableView;

namespace platform {
class Panel;
}

namespace kivoasm {

class CodeGridModel;
class EditDialog;
class EntryDialog;
class LabelTableModel;

// The assembler's one window: it shows the Assembler's state and forwards every click to it.
class AssemblerWindow final : public QWidget {
    Q_OBJECT
public:
    AssemblerWindow();
    ~AssemblerWindow() override;

    // The reference is to a member, so it must not outlive the window.
    Assembler& assembler() { return m_asm; }
    platform::Timer& startTimer() { return m_timer1; }
    void setEntryDialog(EntryDialog* dialog) { m_entryDialog = dialog; }
    void setEditDialog(EditDialog* dialog) { m_editDialog = dialog; }
    void refresh();

    // Tests set up the printer here instead of the modal print dialog; false cancels the print.
    using PrintDialogHook = std::function<bool(QPrinter&)>;
    // Static, so a test can set the hook before any window exists.
    static void setPrintDialogHook(PrintDialogHook hook);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractButton* addButton(const QString& name, const QString& caption, QRect geometry,
                               const std::function<void()>& action, bool speed = false);
    QTableView* addTable(const QString& name, LabelTableModel* model, QRect geometry, TableId table,
                         const std::vector<int>& widths);
    QLabel* addCaption(const QString& name, const QString& text, QRect geometry);
    void act(const std::function<void()>& action);
    void buildButtonRows();
    void buildConstructionRow();
    void buildTables();
    void buildKeypad();
    void PrintButtClick();

    // Declared before the timer, so it is constructed first and destroyed after it.
    Assembler m_asm;
    platform::Timer m_timer1{100};
    // Both dialogs stay null until their setters are called.
    EntryDialog* m_entryDialog = nullptr;
    EditDialog* m_editDialog = nullptr;
    QAbstractButton* m_convButton = nullptr;
    CodeGridModel* m_codeModel;
    LabelTableModel* m_jumpModel;
    LabelTableModel* m_ramModel;
    LabelTableModel* m_constantModel;
    QTableView* m_codeGrid;
    QScrollBar* m_gridScroll;
    std::map<Caption, QWidget*> m_captions;
    std::map<std::string, platform::Panel*> m_panels;
    QAbstractButton* m_keys[16];
    QAbstractButton* m_radix[4];
    QLabel* m_expect;
    QLineEdit* m_comment;
    QLineEdit* m_calc;
    QLineEdit* m_edit1;
    QLineEdit* m_edit2;
    bool m_refreshing = false;
};

} // namespace kivoasm
