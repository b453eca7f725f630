#pragma once

#include "tutors/hardware/core/HardwareTutor.h"

#include "tutors/engine/ui/LessonView.h"
#include "tutors/engine/ui/PictureBook.h"
#include "tutors/engine/ui/QtSoundPort.h"
#include "tutors/engine/ui/QtTextPainter.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kivohardware {

// KivoHardware's one window: the lesson view with this tutor's lesson buttons and entry box.
class HardwareWindow : public QWidget {
    Q_OBJECT
public:
    HardwareWindow();

    HardwareTutor& tutor() { return m_tutor; }
    tutors::LessonView* view() const { return m_view; }
    const tutors::PictureBook& pictures() const { return m_pictures; }
    void refresh();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildEepromView();
    void refreshEepromView();

    tutors::QtTextPainter m_text;
    tutors::PictureBook m_pictures;
    tutors::QtSoundPort m_sound;
    HardwareTutor m_tutor;
    tutors::LessonView* m_view = nullptr;
    QPushButton* m_stopButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QLineEdit* m_eepEdit = nullptr;
    QTableWidget* m_eepGrid = nullptr;
    QLabel* m_eepPan = nullptr;
    QLabel* m_fly = nullptr;
};

} // namespace kivohardware
