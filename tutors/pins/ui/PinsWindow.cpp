/*
 * Passes mouse presses and releases on the lesson view, and clicks on the panel's two buttons, to
 * the tutor, then refreshes to show the result. Window and tutor share the tutor's controls, which
 * hold the port text and the panel's visibility: typing updates that text, and refresh() copies it
 * back into the field.
 */
#include "PinsWindow.h"

#include "PinsArtwork.h"

#include "tutors/engine/ui/FilteredEdit.h"

#include "platform/qt/Fonts.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

namespace kivopins {
PinsWindow::PinsWindow()
    : TutorWindow("TPortFm", "KivoPins PIC16F84 I/O Port Tutor", addPinsPictures, "pic"), m_tutor(ports())
{
    addView(m_tutor.engine(), "SkipSB");
    // The panel is a child of view() and refresh() dereferences it, so it is built after addView
    // and before the engine starts.
    buildControlPanel();

    connect(view(), &tutors::LessonView::bgMouseDown, this, [this](int x, int y) {
        m_tutor.BgMouseDown(x, y);
        refresh();
    });
    connect(view(), &tutors::LessonView::bgMouseUp, this, [this](int x, int y) {
        m_tutor.BgMouseUp(x, y);
        refresh();
    });
    startEngine();
}

void PinsWindow::buildControlPanel()
{
    m_controlPanel = new QFrame(view());
    m_controlPanel->setObjectName("ControlPanel");
    m_controlPanel->setGeometry(20, 280, 146, 33);
    m_controlPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_controlPanel->setAutoFillBackground(true);
    m_portEdit = new tutors::FilteredEdit(m_controlPanel, PinsTutor::PortEditAccepts, 3);
    m_portEdit->setObjectName("PortEdit");
    m_portEdit->setGeometry(5, 5, 33, 23);
    m_portEdit->setFont(platform::fonts::arial(14, true));
    // textEdited fires for the user's typing but not for setText, so refresh() can fill the field
    // without triggering this handler.
    connect(m_portEdit, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_tutor.controls.PortEdit = text.toStdString(); });
    auto* write = new QPushButton("Write to port", m_controlPanel);
    write->setObjectName("WriteSB");
    write->setGeometry(41, 1, 103, 16);
    connect(write, &QPushButton::clicked, this, [this] {
        m_tutor.WriteSBClick();
        refresh();
    });
    auto* stop = new QPushButton("Stop interactive", m_controlPanel);
    stop->setObjectName("ExWriteSB");
    stop->setGeometry(41, 17, 103, 15);
    connect(stop, &QPushButton::clicked, this, [this] {
        m_tutor.ExWriteSBClick();
        refresh();
    });
    m_controlPanel->hide();
}

void PinsWindow::refresh()
{
    m_controlPanel->setVisible(m_tutor.controls.visible);
    // setText moves the cursor to the end and clears the undo history, so matching text is left
    // alone.
    if (m_portEdit->text().toStdString() != m_tutor.controls.PortEdit) {
        m_portEdit->setText(QString::fromStdString(m_tutor.controls.PortEdit));
    }
    view()->refresh();
}

} // namespace kivopins
