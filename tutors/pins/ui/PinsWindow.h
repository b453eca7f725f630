#pragma once

#include "tutors/pins/core/PinsTutor.h"

#include "tutors/engine/ui/TutorWindow.h"

class QFrame;
class QLineEdit;
class QPushButton;

namespace kivopins {

// KivoPins's one window: the lesson view with the port-value controls of the Write Example lesson.
class PinsWindow : public tutors::TutorWindow {
    Q_OBJECT
public:
    PinsWindow();

    PinsTutor& tutor() { return m_tutor; }
    void refresh() override;

private:
    void buildControlPanel();

    PinsTutor m_tutor;
    QFrame* m_controlPanel = nullptr;
    QLineEdit* m_portEdit = nullptr;
};

} // namespace kivopins
