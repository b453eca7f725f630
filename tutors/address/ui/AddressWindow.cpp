/*
 * Builds the Qt buttons and entry boxes laid over the lesson view and ties each one to a
 * ParkedControl in the tutor. The constructor fills m_placed, and refresh walks that list to copy
 * place, visibility, enabled state and box text from control to widget. Input goes the other way:
 * a click runs the tutor's handler through act, which then refreshes, while typing is written
 * straight into the control's text.
 */
#include "AddressWindow.h"

#include "AddressArtwork.h"

#include "tutors/engine/ui/FilteredEdit.h"

#include <QLineEdit>
#include <QPushButton>

namespace kivoaddress {
AddressWindow::AddressWindow()
    : TutorWindow("PostFm", "KivoAddress PIC16F84 Address Mode Tutor", addAddressPictures, "house"), m_tutor(ports())
{
    addView(m_tutor.engine(), "SkipSB");

    const auto button = [this](const char* name, const char* caption, ParkedControl& control, int width) {
        auto* b = new QPushButton(caption, view());
        b->setObjectName(name);
        // Without focus the button leaves the keyboard with the entry box when it is clicked.
        b->setFocusPolicy(Qt::NoFocus);
        // The list holds the control's address, so the control must stay where it is for as long
        // as refresh can run.
        m_placed.push_back({b, &control, width, 25, {}});
        return b;
    };
    connect(button("LButt", "<", m_tutor.LButt, 25), &QPushButton::clicked, this,
            [this] { act([this] { m_tutor.LButtClick(); }); });
    connect(button("RButt", ">", m_tutor.RButt, 25), &QPushButton::clicked, this,
            [this] { act([this] { m_tutor.RButtClick(); }); });
    m_ok = button("OKButt", "OK", m_tutor.OKButt, 61);
    connect(m_ok, &QPushButton::clicked, this, [this] { act([this] { m_tutor.OKButtClick(); }); });
    entryBox("StatEdit", m_tutor.StatEdit, 1, "aqua");
    entryBox("InsEdit", m_tutor.InsEdit, 7, "white");
    entryBox("FSREdit", m_tutor.FSREdit, 8, "aqua");
    entryBox("PCLAEdit", m_tutor.PCLAEdit, 8, "red");
    startEngine();
}

QLineEdit* AddressWindow::entryBox(const char* name, ParkedControl& control, int maxLength, const char* colour)
{
    auto* edit = new tutors::FilteredEdit(view(), AddressTutor::InsEditAccepts, maxLength);
    edit->setObjectName(name);
    // Enter presses OK while it is in sight and enabled.
    connect(edit, &QLineEdit::returnPressed, this, [this] {
        if (m_ok->isVisible() && m_ok->isEnabled()) {
            // Goes through the clicked signal, so Enter takes the same path through act as the
            // mouse.
            m_ok->click();
        }
    });
    edit->setFrame(false);
    edit->setStyleSheet(
        QString("QLineEdit { background: black; color: %1; font-weight: bold; padding: 0px; }").arg(colour));
    // The box reaches a pixel past the lesson's place on every side the line edit's own margins need, so that
    // its bold digits show whole: the one-digit box widens too.
    const int width = maxLength == 1 ? 9 : maxLength == 7 ? 57 : 65;
    const QMargins outset(maxLength == 1 ? 1 : 0, 1, maxLength == 1 ? 1 : 0, 1);
    // The one-digit box is 9 by 13 and grows to 11 by 15 with its outset; the eight-character box
    // goes from 65 by 14 to 65 by 16.
    m_placed.push_back({edit, &control, width, maxLength == 8 ? 14 : 13, outset});
    // Qt sends textEdited for the user's typing only, so the setText in refresh does not come back
    // here.
    connect(edit, &QLineEdit::textEdited, this, [&control](const QString& text) { control.text = text.toStdString(); });
    return edit;
}

void AddressWindow::act(const std::function<void()>& action)
{
    action();
    refresh();
}

void AddressWindow::refresh()
{
    for (const Placed& placed : m_placed) {
        placed.widget->setGeometry(
            QRect(placed.control->left, placed.control->top, placed.width, placed.height).marginsAdded(placed.outset));
        placed.widget->setVisible(placed.control->shown());
        placed.widget->setEnabled(placed.control->enabled);
        if (auto* edit = qobject_cast<QLineEdit*>(placed.widget)) {
            const QString text = QString::fromStdString(placed.control->text);
            // An equal text is left alone because setText would move the cursor to the end while
            // the user types.
            if (edit->text() != text) {
                edit->setText(text);
            }
        }
    }
    view()->refresh();
}

} // namespace kivoaddress
