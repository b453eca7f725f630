#pragma once

#include "tutors/pins/core/PinsTutor.h"

#include "tutors/engine/ui/LessonView.h"
#include "tutors/engine/ui/PictureBook.h"
#include "tutors/engine/ui/QtSoundPort.h"
#include "tutors/engine/ui/QtTextPainter.h"

#include <QWidget>

class QFrame;
class QLineEdit;
class QPushButton;

namespace kivopins {

// KivoPins's one window: the lesson view with the port-value controls of the Write Example lesson.
class PinsWindow : public QWidget {
    Q_OBJECT
public:
    PinsWindow();

    PinsTutor& tutor() { return m_tutor; }
    tutors::LessonView* view() const { return m_view; }
    const tutors::PictureBook& pictures() const { return m_pictures; }
    void refresh();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControlPanel();

    tutors::QtTextPainter m_text;
    tutors::PictureBook m_pictures;
    tutors::QtSoundPort m_sound;
    PinsTutor m_tutor;
    tutors::LessonView* m_view = nullptr;
    QFrame* m_controlPanel = nullptr;
    QLineEdit* m_portEdit = nullptr;
};

} // namespace kivopins
