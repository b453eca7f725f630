#pragma once

#include "tutors/hardware/core/HardwareTutor.h"

#include "tutors/engine/ui/TutorWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kivohardware {

// KivoHardware's one window: the lesson view with this tutor's lesson buttons and entry box.
class HardwareWindow : public tutors::TutorWindow {
    Q_OBJECT
public:
    HardwareWindow();

    HardwareTutor& tutor() { return m_tutor; }
    void refresh() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildEepromView();
    void refreshEepromView();

    HardwareTutor m_tutor;
    QPushButton* m_stopButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QLineEdit* m_eepEdit = nullptr;
    QTableWidget* m_eepGrid = nullptr;
    QLabel* m_eepPan = nullptr;
    QLabel* m_fly = nullptr;
};

} // namespace kivohardware
