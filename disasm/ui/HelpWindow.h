#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace kivodisasm {

// The disassembler's own help: one read-only text on how to use the program and extend chipdat.txt.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    static QString helpText();

private:
    QPlainTextEdit* m_text;
};

} // namespace kivodisasm
