#pragma once

#include "classroom/core/ScribblePad.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace kivoclass {

// The Scribble Pad (EntryForm): numbers A and B typed in binary before a lesson.
class EntryDialog final : public QDialog {
    Q_OBJECT
public:
    explicit EntryDialog(ScribblePad& pad, QWidget* parent = nullptr);

    // Shows the pad as set up for the lesson; true when closed with OK, the pad then holding the padded boxes.
    bool run();
    // Sets the widgets from the pad without showing the dialog (what run() shows).
    void load();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void okClicked();

    ScribblePad& m_pad;
    QLineEdit* m_entry1;
    QLineEdit* m_entry2;
    QLabel* m_label2;
    QCheckBox* m_previousAnswer;
};

} // namespace kivoclass
